// tn_sfx: makes the game's sound clips from their recipes, and checks them.
//   tn_sfx DIR          renders every DIR/recipes/<name>.sfx into DIR/<name>.wav
//   tn_sfx --check DIR  measures every clip in DIR; prints one line per failing clip and
//                       exits with 1 when any fails
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>

#include "tools/sfx/check.h"
#include "tools/sfx/synth.h"
#include "tools/sfx/wav.h"

namespace {

int make(const std::filesystem::path& dir) {
    int failed = 0;
    for (const tn::sfx::Recipe& recipe : tn::sfx::loadRecipes(dir / "recipes")) {
        try {
            const std::string bytes = tn::sfx::encodeWav(tn::sfx::render(recipe));
            std::ofstream file(dir / (recipe.name + ".wav"), std::ios::binary);
            if (!(file << bytes)) throw std::runtime_error("cannot write the clip");
        } catch (const std::runtime_error& e) {
            std::fprintf(stderr, "%s: %s\n", recipe.name.c_str(), e.what());
            failed = 1;
        }
    }
    return failed;
}

int check(const std::filesystem::path& dir) {
    int failed = 0;
    std::printf("%-20s %7s %9s %9s %9s\n", "clip", "seconds", "peak dB", "rms dB", "loud dB");
    for (const tn::sfx::ClipReport& report : tn::sfx::checkDir(dir)) {
        if (report.measured)
            std::printf("%-20s %7.3f %9.1f %9.1f %9.1f\n", report.name.c_str(), report.seconds,
                        report.peakDb, report.rmsDb, report.loudnessDb);
        if (report.problems.empty()) continue;
        std::string line = report.name + ":";
        for (const std::string& problem : report.problems) line += " " + problem + ";";
        line.pop_back();
        std::fprintf(stderr, "%s\n", line.c_str());
        failed = 1;
    }
    return failed;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string first = argc > 1 ? argv[1] : "";
    try {
        if (argc == 2 && first != "--check") return make(first);
        if (argc == 3 && first == "--check") return check(argv[2]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tn_sfx: %s\n", e.what());
        return 2;
    }
    std::fprintf(stderr, "usage: tn_sfx DIR | tn_sfx --check DIR\n");
    return 2;
}
