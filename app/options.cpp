/*
 * Turns the command line into an Options value for main. The arguments are read once from left to
 * right, and the first bad one ends parsing with a message in error and no result. Defaults that
 * depend on the whole line, the seed and the content folder, are filled in after the loop. When a
 * single-valued option is repeated, the last one wins.
 */
#include "app/options.h"

#include <charconv>
#include <chrono>
#include <cstdint>
#include <random>
#include <string_view>
#include <vector>

namespace tn {
namespace {

// Accepts the text only if all of it is a number: "12" passes, while "12x", an empty string, a
// leading space or plus sign, and a value too large for the type fail. After "12x" the output
// already holds 12, so callers must go by the result.
template <class T>
bool parseNumber(std::string_view s, T& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// "de,fr" as {"de", "fr"}; empty entries dropped.
std::vector<std::string> splitList(std::string_view list) {
    std::vector<std::string> out;
    while (!list.empty()) {
        size_t comma = list.find(',');
        // For "de,,fr" the items are "de", an empty one that is skipped, and "fr". Without a
        // comma, substr takes the whole rest and the list then becomes empty, which ends the loop.
        if (std::string_view item = list.substr(0, comma); !item.empty()) out.emplace_back(item);
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
    }
    return out;
}

// The random device fills the upper half and the clock is mixed in, because the standard allows a
// random_device that repeats its sequence.
uint64_t freshSeed() {
    std::random_device device;
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    return (uint64_t(device()) << 32) ^ uint64_t(now);
}

}  // namespace

// Written by hand apart from parseOptions, so a new option has to be added in both.
const char* usage() {
    return "usage: tidynest [--headless | --drive] [--scene NAME] [--seed N] [--prefs FILE]\n"
           "                [--offline] [--render] [--content DIR]... [--frames N] "
           "[--first-frame] [--seen] [--size WxH] [--language LIST] [--verbose]\n"
           "       tidynest --screenshot FILE --scene NAME [--frames N] [--language LIST]\n"
           "       tidynest --autoplay [--seed N] [--size WxH] [--record DIR] [--record-every N]\n"
           "                [--frame-stats FILE] [--fast] [--prefs FILE] [--content DIR]...\n"
           "       tidynest --help\n";
}

std::optional<Options> parseOptions(int argc, char** argv, std::string& error) {
    Options o;
    bool seeded = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        // Takes the next argument and moves i past it, so the loop does not read it as an option.
        // The argument is taken as it stands, even when it begins with dashes.
        auto value = [&]() -> std::optional<std::string_view> {
            if (i + 1 >= argc) {
                error = std::string(a) + " needs a value";
                return std::nullopt;
            }
            return std::string_view(argv[++i]);
        };
        if (a == "--headless") {
            o.mode = Mode::Headless;
        } else if (a == "--drive") {
            o.mode = Mode::Drive;
        } else if (a == "--autoplay") {
            o.mode = Mode::Autoplay;
        } else if (a == "--fast") {
            o.fast = true;
        } else if (a == "--offline") {
            o.host.offline = true;
        } else if (a == "--render") {
            o.render = true;
        } else if (a == "--first-frame") {
            o.firstFrame = true;
        } else if (a == "--seen") {
            o.untilSeen = true;
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so a bad option later in the line still gives an error
            // instead of the help.
            o.help = true;
        } else if (a == "--content") {
            auto v = value();
            if (!v) return std::nullopt;
            o.host.contentDirs.emplace_back(*v);
        } else if (a == "--scene" || a == "--prefs" || a == "--screenshot" || a == "--record" ||
                   a == "--frame-stats") {
            auto v = value();
            if (!v) return std::nullopt;
            // The last case stands for --screenshot. An option added to the condition above needs
            // its own case here, or its value would land in the screenshot path.
            std::string& target = a == "--scene"         ? o.host.scene
                                  : a == "--prefs"       ? o.host.prefsPath
                                  : a == "--record"      ? o.recordFolder
                                  : a == "--frame-stats" ? o.frameStatsFile
                                                         : o.screenshot;
            target = std::string(*v);
        } else if (a == "--language") {
            auto v = value();
            if (!v) return std::nullopt;
            o.host.languages = splitList(*v);
            // Set even if the list came out empty; main then does not ask for the device's
            // languages.
            o.languageGiven = true;
        } else if (a == "--seed") {
            auto v = value();
            if (!v) return std::nullopt;
            if (!parseNumber(*v, o.host.seed)) {
                error = "--seed needs a whole number";
                return std::nullopt;
            }
            seeded = true;
        } else if (a == "--size") {
            auto v = value();
            if (!v) return std::nullopt;
            auto x = v->find('x');
            int w = 0, h = 0;
            // The missing x is tested first, because the substr calls rely on its position.
            // "1200x800" gives 1200 and 800; "800x600x2" fails, since "600x2" is no number.
            if (x == std::string_view::npos || !parseNumber(v->substr(0, x), w) ||
                !parseNumber(v->substr(x + 1), h) || w < 120 || h < 80 || w > 8192 || h > 8192) {
                error = "--size needs WIDTHxHEIGHT, 120x80 to 8192x8192";
                return std::nullopt;
            }
            o.windowWidth = w;
            o.windowHeight = h;
        } else if (a == "--frames" || a == "--record-every") {
            auto v = value();
            if (!v) return std::nullopt;
            int n = 0;
            // Zero frames is a valid request, but a recording step must be at least 1.
            if (!parseNumber(*v, n) || n < (a == "--frames" ? 0 : 1)) {
                error = std::string(a) + (a == "--frames" ? " needs a whole number"
                                                          : " needs a whole number from 1");
                return std::nullopt;
            }
            if (a == "--frames")
                o.frames = n;
            else
                o.recordEvery = n;
        } else {
            error = "unknown option " + std::string(a);
            return std::nullopt;
        }
    }
    // Decided after the loop, since --drive may follow other options. The separate flag is needed
    // because a given seed may equal the default.
    if (!seeded && o.mode != Mode::Drive) o.host.seed = freshSeed();
    // Folders given with --content replace the built-in one; they are not added to it.
    if (o.host.contentDirs.empty()) o.host.contentDirs.push_back(TN_CONTENT_DIR);
    return o;
}

}  // namespace tn
