/*
 * Translates SDL events one at a time into calls on the engine's Input, and returns a Request for
 * what the caller has to do itself. Mouse and touch both end in setFinger() with a point mapped
 * through the stored view, so setView() has to run before the first event and again after each
 * change of size. Between events it remembers which fingers and steering keys are down, because
 * SDL reports only the changes.
 */
#include "platform/sdl/sdl_input.h"

#include <algorithm>

namespace tn {
void SdlInput::setView(const PixelRect& view, int windowWidth, int windowHeight) {
    view_ = view;
    windowWidth_ = windowWidth;
    windowHeight_ = windowHeight;
}

// A finger keeps its slot until it lifts, and a new one takes the lowest free. With slots 1 and 2
// in use, lifting the first and touching again gives 1, while the other stays 2.
int SdlInput::fingerSlot(SDL_FingerID id) {
    if (auto it = fingers_.find(id); it != fingers_.end()) return it->second;
    int slot = 1;  // 0 is the mouse
    auto taken = [this](int s) {
        return std::any_of(fingers_.begin(), fingers_.end(),
                           [s](auto& kv) { return kv.second == s; });
    };
    while (taken(slot)) ++slot;
    return fingers_[id] = slot;
}

void SdlInput::finger(const SDL_TouchFingerEvent& e, Phase phase) {
    if (phase != Phase::Down && !fingers_.count(e.fingerId)) return;  // went down before we looked
    int slot = fingerSlot(e.fingerId);
    // SDL gives touch positions as fractions of the window, unlike the mouse's window points: 0.5
    // across a 1200-wide window is 600.
    Vec2 at{e.x * static_cast<float>(windowWidth_), e.y * static_cast<float>(windowHeight_)};
    input_.setFinger(slot, phase, toViewPoint(view_, at));
    // The slot is freed only after the lift has been reported under it.
    if (phase == Phase::Up) fingers_.erase(e.fingerId);
}

// Opposite directions cancel out: left alone gives -1, right alone 1, both or neither 0.
void SdlInput::steer() {
    input_.setAxis("Horizontal", (right_ ? 1.0f : 0.0f) - (left_ ? 1.0f : 0.0f));
}

SdlInput::Request SdlInput::handle(const SDL_Event& e) {
    auto mouseAt = [this](int x, int y) {
        return toViewPoint(view_, {static_cast<float>(x), static_cast<float>(y)});
    };
    switch (e.type) {
        case SDL_QUIT:
            return Request::Quit;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) return Request::Quit;
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            mouseDown_ = true;
            input_.setFinger(0, Phase::Down, mouseAt(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            // Movement counts only as a drag; a pointer moving with no button held is not passed
            // on.
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            input_.setFinger(0, Phase::Move, mouseAt(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            // A release whose press was not taken here is dropped, so the engine gets no Up
            // without a Down.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT ||
                !mouseDown_)
                break;
            mouseDown_ = false;
            input_.setFinger(0, Phase::Up, mouseAt(e.button.x, e.button.y));
            break;
        case SDL_FINGERDOWN:
            finger(e.tfinger, Phase::Down);
            break;
        case SDL_FINGERMOTION:
            finger(e.tfinger, Phase::Move);
            break;
        case SDL_FINGERUP:
            finger(e.tfinger, Phase::Up);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            bool down = e.type == SDL_KEYDOWN;
            switch (e.key.keysym.scancode) {
                case SDL_SCANCODE_ESCAPE:
                case SDL_SCANCODE_AC_BACK:
                    // Press and release are both passed on, but not the repeats of a held key.
                    if (!e.key.repeat) input_.setBackKey(down);
                    break;
                case SDL_SCANCODE_LEFT:
                case SDL_SCANCODE_A:
                    left_ = down;
                    steer();
                    break;
                case SDL_SCANCODE_RIGHT:
                case SDL_SCANCODE_D:
                    right_ = down;
                    steer();
                    break;
                case SDL_SCANCODE_SPACE:
                    if (down && !e.key.repeat) input_.pressButton("Jump");
                    break;
                case SDL_SCANCODE_F11:
                    if (down && !e.key.repeat) return Request::ToggleFullscreen;
                    break;
                default:
                    break;
            }
            break;
        }
        default:
            break;
    }
    return Request::None;
}

}  // namespace tn
