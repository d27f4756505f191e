#include "platform/sdl/game_window.h"

#include <cstdio>

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/render_system.h"
#include "platform/sdl/scene_preload.h"
#include "platform/sdl/sdl_audio.h"

namespace tn {
namespace {

constexpr int kBackgroundWaitMs = 100;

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

}  // namespace

WindowParts openWindow(int width, int height, bool vsync) {
    WindowParts parts;
    parts.libraries = std::make_unique<SdlLibraries>(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (!parts.libraries->ok()) {
        parts.error = parts.libraries->error();
        return parts;
    }
    parts.window.reset(
        SDL_CreateWindow("Tidy Nest", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN));
    if (!parts.window) {
        parts.error = std::string("window: ") + SDL_GetError();
        return parts;
    }
    parts.renderer.reset(
        SDL_CreateRenderer(parts.window.get(), -1, vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
    if (!parts.renderer)
        parts.renderer.reset(SDL_CreateRenderer(parts.window.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!parts.renderer) parts.error = std::string("renderer: ") + SDL_GetError();
    return parts;
}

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

GameWindow::GameWindow(GameHost& host, SDL_Window* window, SDL_Renderer* renderer)
    : host_(host),
      window_(window),
      drawer_(renderer, host.font()),
      input_(host.engine().system<Input>()),
      testAds_(host.ads(), window, renderer, drawer_.texts()),
      lifecycle_(host.engine(), drawer_) {
    drawer_.loadInTheBackground();
    host_.engine().system<ScenePreload>().attach(&host_.engine(), &drawer_);
}
GameWindow::~GameWindow() {
    SDL_HideWindow(window_);
    host_.engine().system<ScenePreload>().attach(nullptr, nullptr);
}

void GameWindow::fit() {
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(SDL_GetRenderer(window_), &pw, &ph);
    PixelRect view = letterbox(ww, wh);
    input_.setView(view, ww, wh);
    if (view.w > 0) host_.engine().system<RenderSystem>().setViewSize(view.w, view.h);
    if (ww > 0) drawer_.textures().setDensity(static_cast<float>(pw) / ww);
    drawer_.textures().setScreenPixels(double(pw) * ph);
}

std::string GameWindow::error() {
    const std::string& picture = host_.engine().system<ScenePreload>().error();
    return picture.empty() ? host_.lastError() : picture;
}

bool GameWindow::handleEvents(bool touches) {
    SDL_Event e;
    bool open = true;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_WINDOWEVENT) redraw_ = true;
        // Someone else playing plays on when the window is not the one in front.
        const bool focus =
            e.type == SDL_WINDOWEVENT && (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                                          e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED);
        if (!touches && focus) continue;
        if (lifecycle_.handle(e)) {
            redraw_ = true;  // back from the background, or the textures were let go
            continue;
        }
        if (!touches) {  // someone else plays: only the window's own requests count
            if (e.type == SDL_QUIT ||
                (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE))
                open = false;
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

void GameWindow::step(double seconds) {
    host_.runFrame(seconds);
    // The recorded events of a window are acted on here and dropped, and so is the log
    // (the quit request is kept by the host).
    for (const auto& e : host_.takeEvents())
        if (e.contains("url")) openLink(e["url"].get<std::string>());
    host_.takeLog();
}

std::string GameWindow::textureLine() const {
    const TextureCache& t = drawer_.textures();
    char line[128];
    std::snprintf(line, sizeof line, "textures %.1f MiB, at most %.1f MiB, canvas %.1f MiB",
                  t.textureBytes() / 1048576.0, t.peakTextureBytes() / 1048576.0,
                  drawer_.canvasBytes() / 1048576.0);
    return line;
}

bool GameWindow::seen() {
    const auto& overlays = host_.engine().system<RenderSystem>().lastDrawList().overlays;
    return overlays.empty() || overlays.back().tint.a < 0.5f;
}

bool GameWindow::present(bool always, const std::function<void(SDL_Renderer*)>& drawn) {
    if (!lifecycle_.drawing()) {
        SDL_WaitEventTimeout(nullptr, kBackgroundWaitMs);
        return false;
    }
    Engine& engine = host_.engine();
    if (drawer_.takeFinished()) redraw_ = true;  // a sharper picture than the one shown
    const DrawList& list = engine.system<RenderSystem>().lastDrawList();
    Bounds camera = cameraView(engine);
    std::string ads = testAds_.state();
    // Under a full-screen ad only the ad shows.
    bool same =
        ads == shownAds_ && (testAds_.coversGame() ||
                             (list == shown_ && camera.min == shownCamera_.min &&
                              camera.max == shownCamera_.max && drawer_.above() == shownAbove_));
    if (same && !redraw_ && !always) return false;
    // Only what changed is drawn again (a window that does not keep its pixels is drawn
    // through a canvas that does), unless the window was shown, resized or reset, or an
    // advert over the game came, went or covers it (it is drawn over the game's frame).
    bool whole = redraw_ || ads != shownAds_ || testAds_.coversGame();
    const bool drawing = drawer_.draw(list, camera, whole);
    if (drawing) {
        testAds_.draw();
        if (drawn) drawn(SDL_GetRenderer(window_));
        SDL_RenderPresent(SDL_GetRenderer(window_));
    }
    shown_ = list;
    shownAds_ = std::move(ads);
    shownCamera_ = camera;
    shownAbove_ = drawer_.above();
    redraw_ = false;
    return drawing;
}

}  // namespace tn
