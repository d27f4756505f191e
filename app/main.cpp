// Tidy Nest: one binary; the window by default, or headless, or driven by a test.
#include <cstdio>
#include <iostream>
#include <memory>

#include "app/options.h"
#include "engine/core/log.h"
#include "platform/autoplay/autoplay.h"
#include "platform/headless/driver.h"
#include "platform/host/game_host.h"
#include "platform/sdl/device_languages.h"
#include "platform/sdl/device_paths.h"
#include "platform/sdl/offscreen_renderer.h"
#include "platform/sdl/sdl_app.h"

namespace {

// Starts the first scene; with pixels, also loads its pictures. False after saying why.
bool start(tn::GameHost& host, tn::OffscreenRenderer* pixels) {
    std::string error;
    if (!host.start(error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    if (pixels && !pixels->error().empty()) {
        std::fprintf(stderr, "%s\n", pixels->error().c_str());
        return false;
    }
    return true;
}

int runHeadless(const tn::Options& o, tn::GameHost& host) {
    std::unique_ptr<tn::OffscreenRenderer> pixels;
    if (o.render) pixels = std::make_unique<tn::OffscreenRenderer>(host);
    if (!start(host, pixels.get())) return 2;
    for (int i = 0; !o.frames || i < *o.frames; ++i) {
        host.runFrame();
        if (host.quitRequested()) break;
        if (!host.lastError().empty()) {
            std::fprintf(stderr, "%s\n", host.lastError().c_str());
            return 2;
        }
        if (pixels) pixels->render();
    }
    return 0;
}

int runDriver(const tn::Options& o, tn::GameHost& host) {
    std::unique_ptr<tn::OffscreenRenderer> pixels;
    if (o.render) pixels = std::make_unique<tn::OffscreenRenderer>(host);
    if (!start(host, pixels.get())) return 2;
    tn::Driver driver(host, pixels.get());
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
    tn::Options& o = *options;
    if (o.help) {
        std::fputs(tn::usage(), stdout);
        return 0;
    }
    // The debug log (several lines a second on some screens) is for those who ask for it; the
    // driver's `log` command hears it either way.
    tn::Log::setEcho(o.verbose);
    // The driver and the game playing itself start from nothing, and never touch the child's
    // own progress.
    if (o.mode != tn::Mode::Drive && o.mode != tn::Mode::Autoplay && o.host.prefsPath.empty() &&
        o.screenshot.empty())
        o.host.prefsPath = tn::prefsPath();
    o.host.files = tn::contentFiles();
    // The window speaks the device's languages; the other modes repeat a run the same on any
    // machine, in English unless told.
    if (!o.languageGiven && o.mode == tn::Mode::Windowed && o.screenshot.empty())
        o.host.languages = tn::deviceLanguages();
    tn::GameHost host(o.host);
    if (!o.screenshot.empty())
        return tn::renderScreenshot(host, o.screenshot, o.frames.value_or(1));
    switch (o.mode) {
        case tn::Mode::Drive:
            return runDriver(o, host);
        case tn::Mode::Headless:
            return runHeadless(o, host);
        case tn::Mode::Autoplay:
            return tn::runAutoplay(host, {o.host.seed, o.windowWidth, o.windowHeight,
                                          o.recordFolder, o.recordEvery, o.frameStatsFile, o.fast});
        case tn::Mode::Windowed:
            return tn::runWindowed(
                host, {o.firstFrame, o.untilSeen, o.frames, o.windowWidth, o.windowHeight});
    }
    return 0;
}
