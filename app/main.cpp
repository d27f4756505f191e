// Tidy Nest: one binary, three modes (windowed, headless, driven by a test).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "app/options.h"
#include "engine/core/log.h"
#include "platform/headless/driver.h"
#include "platform/headless/game_host.h"

namespace {

// The user's data folder for saved progress (XDG on the desktop).
std::string defaultPrefsPath() {
    namespace fs = std::filesystem;
    fs::path base;
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x)
        base = x;
    else if (const char* h = std::getenv("HOME"); h && *h)
        base = fs::path(h) / ".local/share";
    else
        return {};
    fs::path dir = base / "TidyNest";
    std::error_code ec;
    fs::create_directories(dir, ec);
    return ec ? std::string() : (dir / "prefs.txt").string();
}

int runHeadless(tn::Options& o) {
    if (o.host.prefsPath.empty()) o.host.prefsPath = defaultPrefsPath();
    tn::GameHost host(o.host);
    std::string error;
    if (!host.start(error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    for (int i = 0; !o.frames || i < *o.frames; ++i) {
        host.runFrame();
        if (host.quitRequested()) break;
        if (!host.lastError().empty()) return 2;
    }
    return 0;
}

int runDriver(tn::Options& o) {
    tn::GameHost host(o.host);
    std::string error;
    if (!host.start(error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    tn::Driver driver(host);
    return driver.run(std::cin, std::cout);
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto options = tn::parseOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "%s\n%s", error.c_str(), tn::usage());
        return 64;
    }
    switch (options->mode) {
        case tn::Mode::Drive:
            return runDriver(*options);
        case tn::Mode::Headless:
        case tn::Mode::Windowed:  // the window comes with the desktop build
            return runHeadless(*options);
    }
    return 0;
}
