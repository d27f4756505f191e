#pragma once
#include <SDL.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/render/draw_list.h"
#include "platform/host/game_host.h"
#include "platform/sdl/app_lifecycle.h"
#include "platform/sdl/fullscreen_toggle.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_libraries.h"
#include "platform/sdl/sdl_owners.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/test_ad_overlay.h"

namespace tn {

class AudioSystem;

// SDL with a hidden window of the given size and its renderer (vsync when asked); `error` says
// why when there is none.
struct WindowParts {
    std::unique_ptr<SdlLibraries> libraries;
    WindowPtr window;
    RendererPtr renderer;
    std::string error;
};
WindowParts openWindow(int width, int height, bool vsync);

// The display's frame time: without vsync (a CPU renderer, a virtual display) a frame sleeps out
// the rest of it rather than draw again at once.
double displayFrameMs(SDL_Window* window);
// The sound device, unless the engine has one.
void openSound(AudioSystem& audio);

// One window with its renderer and the game running in it.
class GameWindow {
public:
    GameWindow(GameHost& host, SDL_Window* window, SDL_Renderer* renderer);
    // The window goes at once; the pictures' workers are waited for behind it.
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Sizes of the window and its output: the view, the input mapping, the pixel density. Run
    // every frame, so every change of size (a resize, full screen and back) takes hold at once.
    void fit();
    // A content error of the scenes loaded so far, as one line.
    std::string error();
    // False when the window is to close. With `touches` unset the game hears none of the
    // mouse, touches and keys and does not pause when the window loses focus (someone else
    // plays), and the window still answers the system.
    bool handleEvents(bool touches = true);
    // The game's frame of `seconds` real time; the engine caps it.
    void step(double seconds);
    // The textures' bytes now and at most so far, and the canvas's, as one line.
    std::string textureLine() const;
    std::string lastDrawn() const { return drawer_.lastDrawn(); }
    // Whether the child sees the scene: no cover over it at half opacity or more.
    bool seen();
    // A picture drawn over everything of the game (none: nothing).
    void showAbove(std::optional<UiItem> item) { drawer_.setAbove(std::move(item)); }
    // Draws and presents the frame, unless it is the one on screen already (and `always` is
    // not set): a scene where nothing moves (a pop-up waiting for a tap) then costs next to
    // nothing. Nothing is drawn in the background; the loop waits for events there. True when
    // a frame was presented; `drawn`, when given, sees the output just before it is.
    bool present(bool always, const std::function<void(SDL_Renderer*)>& drawn = {});
    const TextureCache& textures() const { return drawer_.textures(); }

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
    std::optional<UiItem> shownAbove_;
    bool redraw_ = true;
};

}  // namespace tn
