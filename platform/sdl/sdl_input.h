#pragma once
#include <SDL.h>

#include <cstdint>
#include <map>

#include "engine/input/input.h"
#include "platform/sdl/letterbox.h"

// SDL's events as the engine's input: the mouse is finger 0, touch fingers are 1 and up; a
// touch is counted once although SDL also reports it as a mouse event. Points are mapped
// through the letterbox into game-view points. Escape and the Android back key are the back
// key; arrows / A and D the "Horizontal" axis; Space the "Jump" button.
namespace tn {

class SdlInput {
public:
    // What the app has to do about an event besides feeding the input (the app's own life:
    // AppLifecycle).
    enum class Request { None, Quit, ToggleFullscreen };

    explicit SdlInput(Input& input) : input_(input) {}

    // The game view in window points (SDL's event coordinates).
    void setView(const PixelRect& view, int windowWidth, int windowHeight);
    Request handle(const SDL_Event& e);

private:
    void finger(const SDL_TouchFingerEvent& e, Phase phase);
    int fingerSlot(SDL_FingerID id);
    void steer();

    Input& input_;
    PixelRect view_;
    int windowWidth_ = 0, windowHeight_ = 0;
    bool mouseDown_ = false;
    std::map<SDL_FingerID, int> fingers_;  // touch finger -> engine finger
    bool left_ = false, right_ = false;
};

}  // namespace tn
