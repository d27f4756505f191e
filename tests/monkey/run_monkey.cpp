// A long monkey run: `tn_monkey --events N [--seed S] [--chunk C] [--scene NAME]` plays N events
// in runs of C events, scene after scene of the game (or only NAME), a new seed for each round,
// and prints every run, every fault with its scene, seed and event, and the totals. Exit 1 when
// a rule broke.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "tests/monkey/flags.h"
#include "tests/monkey/monkey.h"

int main(int argc, char** argv) {
    using namespace tn::monkey;
    long events = 1000000, chunk = 5000;
    uint64_t seed = 1;
    std::vector<std::string> scenes = gameScenes();
    readFlags(argc, argv,
              {{"--events", positive(events)},
               {"--seed", positive(seed)},
               {"--chunk", positive(chunk)},
               {"--scene", [&](const char* name) { scenes = {name}; }}},
              "tn_monkey [--events N] [--seed S] [--chunk C] [--scene NAME]");

    tn::Log::setEcho(false);  // the game's debug lines would drown the report
    const auto began = std::chrono::steady_clock::now();
    long done = 0, frames = 0, runs = 0;
    double longestStop = 0;
    std::vector<Fault> faults;
    const uint64_t firstSeed = seed;
    for (; done < events; ++seed)
        for (const std::string& scene : scenes) {
            if (done >= events) break;
            const long n = std::min(chunk, events - done);
            // The start of the line names the run should it crash.
            std::printf("%-20s seed %-5llu ", scene.c_str(), (unsigned long long)seed);
            std::fflush(stdout);
            RunResult r = Monkey(scene, seed, {TN_CONTENT_DIR}).run(n);
            ++runs;
            done += r.events;
            frames += r.frames;
            longestStop = std::max(longestStop, r.longestStop);
            std::string seen;
            for (const auto& s : r.scenesSeen) seen += (seen.empty() ? "" : ", ") + s;
            std::printf("%6ld events %7ld frames  saw: %s\n", r.events, r.frames, seen.c_str());
            for (const Fault& f : r.faults) {
                std::printf("  FAULT at event %ld: %s\n", f.event, f.what.c_str());
                faults.push_back(f);
            }
            std::fflush(stdout);
        }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::printf(
        "\n%ld events, %ld frames (%.0f s of game) in %ld runs, seeds %llu..%llu, %.1f s; "
        "longest stop with nothing held %.2f s (limit %.0f s); %zu fault(s)\n",
        done, frames, double(frames) / 60, runs, (unsigned long long)firstSeed,
        (unsigned long long)(seed - 1), seconds, longestStop, kLongestSequence, faults.size());
    for (const Fault& f : faults)
        std::printf("  %s, seed %llu, event %ld: %s\n", f.scene.c_str(), (unsigned long long)f.seed,
                    f.event, f.what.c_str());
    return faults.empty() ? 0 : 1;
}
