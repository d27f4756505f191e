#include "platform/sdl/sdl_app.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <optional>

#include "engine/audio/audio_system.h"
#include "engine/render/render_system.h"
#include "platform/sdl/frame_stats.h"
#include "platform/sdl/game_window.h"

namespace tn {
namespace {

using Clock = std::chrono::steady_clock;

int fail(const std::string& line, int status) {
    std::fprintf(stderr, "%s\n", line.c_str());
    return status;
}

}  // namespace

int runWindowed(GameHost& host, const WindowOptions& options) {
    WindowParts parts = openWindow(options.width, options.height, !options.frames);
    if (!parts.error.empty()) return fail(parts.error, 1);
    SDL_Window* window = parts.window.get();

    GameWindow game(host, window, parts.renderer.get());
    game.fit();
    std::string error;
    const auto loadStart = Clock::now();  // from reading the scene file to its first frame
    if (!host.start(error)) return fail(error, 2);
    if (error = game.error(); !error.empty()) return fail(error, 2);
    SDL_ShowWindow(window);

    std::optional<FrameStats> stats;  // kept for a measured run only
    if (options.frames) stats.emplace();
    const double frameMs = displayFrameMs(window);
    auto sinceLoad = [&] {
        return std::chrono::duration<double, std::milli>(Clock::now() - loadStart).count();
    };
    int frame = 0;
    auto last = Clock::now();
    while (true) {
        auto begin = Clock::now();
        double cpuBegin = threadCpuMilliseconds();
        // The sound device opens once the first picture is up (probing it can take a while);
        // the scene's first sounds start under the fade-in.
        if (frame == 1) openSound(host.engine().system<AudioSystem>());
        if (!game.handleEvents()) break;
        game.fit();
        game.step(frame == 0 ? GameHost::kFrame
                             : std::chrono::duration<double>(begin - last).count());
        last = begin;
        if (error = game.error(); !error.empty()) return fail(error, 2);
        if (host.quitRequested()) break;
        game.present(options.frames.has_value());
        ++frame;
        if (stats)
            stats->add(std::chrono::duration<double, std::milli>(Clock::now() - begin).count(),
                       threadCpuMilliseconds() - cpuBegin);
        if (options.firstFrame) {
            std::printf("first frame %.1f ms after reading the scene\n", sinceLoad());
            break;
        }
        if (options.untilSeen && game.seen()) {
            std::printf("seen %.1f ms after reading the scene (frame %d)\n", sinceLoad(), frame);
            break;
        }
        if (options.frames && frame >= *options.frames) {
            const DrawList& last = host.engine().system<RenderSystem>().lastDrawList();
            std::printf("%s\npictures %zu in the last frame\n%s\ndrawn %s\n", stats->line().c_str(),
                        last.world.size() + last.ui.size() + last.overlays.size(),
                        game.textureLine().c_str(), game.lastDrawn().c_str());
            break;
        }
        // Measured runs too: the scene moves on in its own time, and a frame where nothing
        // changed costs next to nothing.
        double spent = std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
        if (spent + 1 < frameMs) SDL_Delay(static_cast<Uint32>(frameMs - spent));
    }
    return 0;
}

}  // namespace tn
