#pragma once
#include <SDL.h>

#include "platform/sdl/focus_pause.h"

// The events of the app's life, as a phone sends them (and a desktop, for focus):
// - without focus or in the background the game stands still and silent, and is as it was
//   on return;
// - from "will enter background" until "did enter foreground" nothing is drawn: the phone
//   may have taken the drawing surface away;
// - after a render-target or device reset the renderer's textures are gone, and on low memory
//   they are let go: pictures and texts are made again as they are next drawn.
// Progress needs nothing here: every preference is written when it is set.
namespace tn {

class Engine;
class SdlRenderer;

class AppLifecycle {
public:
    AppLifecycle(Engine& engine, SdlRenderer& drawer) : engine_(engine), drawer_(drawer) {}

    // True when `e` was one of these events, acted on here; it means nothing to the input
    // (and an advert on screen never swallows it).
    bool handle(const SDL_Event& e);
    bool drawing() const { return !background_; }
    bool paused() const { return pause_.paused(); }

private:
    void pause();
    void resume();

    Engine& engine_;
    SdlRenderer& drawer_;
    FocusPause pause_;
    bool background_ = false;
};

}  // namespace tn
