// Many random tappers: `tn_tapper [--seeds N] [--first S] [--minutes M] [--scene NAME]` taps
// M minutes (default 10) from each of N seeds (default 100, from S = 1) on each scene with a
// way to a link (or only NAME), and prints every run and the totals: taps, how often the
// grown-ups' check came up and was answered, and every link opened. Exit 1 when one opened.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "tests/monkey/flags.h"
#include "tests/monkey/tapper.h"

int main(int argc, char** argv) {
    using namespace tn::monkey;
    long seeds = 100, first = 1, minutes = 10;
    std::vector<std::string> scenes = {"1. MainMenu Scene", "5. Kitchen Scene"};
    readFlags(argc, argv,
              {{"--seeds", positive(seeds)},
               {"--first", positive(first)},
               {"--minutes", positive(minutes)},
               {"--scene", [&](const char* name) { scenes = {name}; }}},
              "tn_tapper [--seeds N] [--first S] [--minutes M] [--scene NAME]");

    tn::Log::setEcho(false);  // the game's debug lines would drown the report
    const auto began = std::chrono::steady_clock::now();
    long runs = 0, taps = 0, checks = 0, answers = 0, links = 0, failed = 0;
    for (long seed = first; seed < first + seeds; ++seed)
        for (const std::string& scene : scenes) {
            std::printf("%-20s seed %-5ld ", scene.c_str(), seed);
            std::fflush(stdout);
            const TapperResult r =
                tapAtRandom(scene, uint64_t(seed), double(minutes) * 60, {TN_CONTENT_DIR});
            ++runs;
            if (!r.error.empty()) {
                std::printf("cannot start: %s\n", r.error.c_str());
                ++failed;
                continue;
            }
            taps += r.taps;
            checks += r.checksOpened;
            answers += r.answers;
            links += long(r.links.size());
            std::printf("%6ld taps, check up %3d times, %2d answers, back %3d times\n", r.taps,
                        r.checksOpened, r.answers, r.returns);
            for (const std::string& link : r.links)
                std::printf("  LINK OPENED: %s\n", link.c_str());
            std::fflush(stdout);
        }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::printf(
        "\n%ld runs of %ld min (%ld min in all), %ld taps; the check came up %ld times and was "
        "answered %ld times (%.2f answers per 10 min); %ld link(s) opened; %.1f s\n",
        runs, minutes, runs * minutes, taps, checks, answers,
        runs ? double(answers) * 10 / double(runs * minutes) : 0.0, links, seconds);
    return links == 0 && failed == 0 ? 0 : 1;
}
