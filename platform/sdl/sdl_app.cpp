#include "platform/sdl/sdl_app.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/render_system.h"
#include "platform/sdl/app_lifecycle.h"
#include "platform/sdl/frame_stats.h"
#include "platform/sdl/fullscreen_toggle.h"
#include "platform/sdl/scene_preload.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_libraries.h"
#include "platform/sdl/sdl_owners.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/test_ad_overlay.h"

namespace tn {
namespace {

// Hands a link to the system's opener (never to a shell); only web and store links go out.
void openLink(const std::string& url) {
    bool allowed = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0 ||
                   url.rfind("market://", 0) == 0;
    if (!allowed || url.find_first_of(" \n\r\t") != std::string::npos) {
        Log::line("link refused: " + url);
        return;
    }
    if (SDL_OpenURL(url.c_str()) != 0) Log::line(std::string("link not opened: ") + SDL_GetError());
}

using Clock = std::chrono::steady_clock;

constexpr int kBackgroundWaitMs = 100;

int fail(const std::string& line, int status) {
    std::fprintf(stderr, "%s\n", line.c_str());
    return status;
}

// One window with its renderer and the game running in it.
class Window {
public:
    Window(GameHost& host, SDL_Window* window, SDL_Renderer* renderer)
        : host_(host),
          window_(window),
          drawer_(renderer, host.font()),
          input_(host.engine().system<Input>()),
          testAds_(host.ads(), window, renderer, drawer_.texts()),
          lifecycle_(host.engine(), drawer_) {
        drawer_.loadInTheBackground();
        host_.engine().system<ScenePreload>().attach(&host_.engine(), &drawer_);
    }
    // The window goes at once; the pictures' workers are waited for behind it.
    ~Window() {
        SDL_HideWindow(window_);
        host_.engine().system<ScenePreload>().attach(nullptr, nullptr);
    }

    // Sizes of the window and its output: the view, the input mapping, the pixel density. Run
    // every frame, so every change of size (a resize, full screen and back) takes hold at once.
    void fit() {
        int ww = 0, wh = 0, pw = 0, ph = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        SDL_GetRendererOutputSize(SDL_GetRenderer(window_), &pw, &ph);
        PixelRect view = letterbox(ww, wh);
        input_.setView(view, ww, wh);
        if (view.w > 0) host_.engine().system<RenderSystem>().setViewSize(view.w, view.h);
        if (ww > 0) drawer_.textures().setDensity(static_cast<float>(pw) / ww);
        drawer_.textures().setScreenPixels(double(pw) * ph);
    }

    // A content error of the scenes loaded so far, as one line.
    std::string error() {
        const std::string& picture = host_.engine().system<ScenePreload>().error();
        return picture.empty() ? host_.lastError() : picture;
    }

    // False when the window is to close.
    bool handleEvents() {
        SDL_Event e;
        bool open = true;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_WINDOWEVENT) redraw_ = true;
            if (lifecycle_.handle(e)) {
                redraw_ = true;  // back from the background, or the textures were let go
                continue;
            }
            if (testAds_.handle(e)) continue;  // the game does not see through an ad
            switch (input_.handle(e)) {
                case SdlInput::Request::Quit:
                    open = false;
                    break;
                case SdlInput::Request::ToggleFullscreen:
                    fullscreen_.toggle(window_);
                    break;
                case SdlInput::Request::None:
                    break;
            }
        }
        return open;
    }

    // The game's frame of `seconds` real time; the engine caps it.
    void step(double seconds) {
        host_.runFrame(seconds);
        // The recorded events of a window are acted on here and dropped, and so is the log
        // (the quit request is kept by the host).
        for (const auto& e : host_.takeEvents())
            if (e.contains("url")) openLink(e["url"].get<std::string>());
        host_.takeLog();
    }

    // The textures' bytes now and at most so far, and the canvas's, as one line.
    std::string textureLine() const {
        const TextureCache& t = drawer_.textures();
        char line[128];
        std::snprintf(line, sizeof line, "textures %.1f MiB, at most %.1f MiB, canvas %.1f MiB",
                      t.textureBytes() / 1048576.0, t.peakTextureBytes() / 1048576.0,
                      drawer_.canvasBytes() / 1048576.0);
        return line;
    }

    std::string lastDrawn() const { return drawer_.lastDrawn(); }

    // Whether the child sees the scene: no cover over it at half opacity or more.
    bool seen() {
        const auto& overlays = host_.engine().system<RenderSystem>().lastDrawList().overlays;
        return overlays.empty() || overlays.back().tint.a < 0.5f;
    }

    // Draws and presents the frame, unless it is the one on screen already (and `always` is
    // not set): a scene where nothing moves (a pop-up waiting for a tap) then costs next to
    // nothing. Nothing is drawn in the background; the loop waits for events there.
    void present(bool always) {
        if (!lifecycle_.drawing()) {
            SDL_WaitEventTimeout(nullptr, kBackgroundWaitMs);
            return;
        }
        Engine& engine = host_.engine();
        if (drawer_.takeFinished()) redraw_ = true;  // a sharper picture than the one shown
        const DrawList& list = engine.system<RenderSystem>().lastDrawList();
        Bounds camera = cameraView(engine);
        std::string ads = testAds_.state();
        // Under a full-screen ad only the ad shows.
        bool same = ads == shownAds_ &&
                    (testAds_.coversGame() || (list == shown_ && camera.min == shownCamera_.min &&
                                               camera.max == shownCamera_.max));
        if (same && !redraw_ && !always) return;
        // Only what changed is drawn again (a window that does not keep its pixels is drawn
        // through a canvas that does), unless the window was shown, resized or reset, or an
        // advert over the game came, went or covers it (it is drawn over the game's frame).
        bool whole = redraw_ || ads != shownAds_ || testAds_.coversGame();
        if (drawer_.draw(list, camera, whole)) {
            testAds_.draw();
            SDL_RenderPresent(SDL_GetRenderer(window_));
        }
        shown_ = list;
        shownAds_ = std::move(ads);
        shownCamera_ = camera;
        redraw_ = false;
    }

private:
    GameHost& host_;
    SDL_Window* window_;
    SdlRenderer drawer_;
    SdlInput input_;
    TestAdOverlay testAds_;
    AppLifecycle lifecycle_;
    FullscreenToggle fullscreen_;
    // What is on screen, to tell a frame that need not be drawn again.
    DrawList shown_;
    std::string shownAds_;
    Bounds shownCamera_;
    bool redraw_ = true;
};

// The display's frame time: without vsync (a CPU renderer, a virtual display) a frame sleeps out
// the rest of it rather than draw again at once.
double displayFrameMs(SDL_Window* window) {
    SDL_DisplayMode mode{};
    int index = SDL_GetWindowDisplayIndex(window);
    int hz = index >= 0 && SDL_GetCurrentDisplayMode(index, &mode) == 0 ? mode.refresh_rate : 0;
    return 1000.0 / (hz >= 30 ? hz : 60);
}

void openSound(AudioSystem& audio) {
    if (!audio.backend())
        if (auto device = SdlAudio::open()) audio.setBackend(std::move(device));
}

}  // namespace

int runWindowed(GameHost& host, const WindowOptions& options) {
    SdlLibraries libraries(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (!libraries.ok()) return fail(libraries.error(), 1);

    WindowPtr window(SDL_CreateWindow(
        "Tidy Nest", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width, options.height,
        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN));
    if (!window) return fail(std::string("window: ") + SDL_GetError(), 1);
    Uint32 vsync = options.frames ? 0 : SDL_RENDERER_PRESENTVSYNC;
    RendererPtr renderer(SDL_CreateRenderer(window.get(), -1, vsync));
    if (!renderer) renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!renderer) return fail(std::string("renderer: ") + SDL_GetError(), 1);

    Window game(host, window.get(), renderer.get());
    game.fit();
    std::string error;
    const auto loadStart = Clock::now();  // from reading the scene file to its first frame
    if (!host.start(error)) return fail(error, 2);
    if (error = game.error(); !error.empty()) return fail(error, 2);
    SDL_ShowWindow(window.get());

    std::optional<FrameStats> stats;  // kept for a measured run only
    if (options.frames) stats.emplace();
    const double frameMs = displayFrameMs(window.get());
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
