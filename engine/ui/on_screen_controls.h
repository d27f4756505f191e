#pragma once
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace tn {

// An on-screen stick: a finger that goes down inside its UI rectangle takes it, and while that
// finger stays down the knob (the object's first child) follows it within `radius` canvas units
// of the centre. The horizontal offset, as a part of the radius, is the input axis `axis` (-1 to
// 1, with a small dead zone in the middle); lifting the finger puts the knob back and the axis to
// 0. Each control follows its own finger, so a stick and a button work at the same time. With a
// Button on the same object, the stick works only while that button is interactable.
class Joystick : public ComponentOf<Joystick> {
public:
    static constexpr const char* kTypeName = "Joystick";

    std::string axis = "Horizontal";
    float radius = 0;  // canvas units; 0 or less: half the rectangle's width
    float deadZone = 0.15f;

    std::optional<int> finger;  // the finger holding it

    // Lets go: the knob back in the middle, the axis at 0.
    void release();

protected:
    // Hidden or gone while held, it lets go, so the axis never stays pushed.
    void onLiveChanged(bool live) override;
    void onDetach() override;
};

// An on-screen button for the input's named buttons: a finger that goes down inside its UI
// rectangle presses `button` in that frame. Gated by a Button on the same object as the stick is.
class VirtualButton : public ComponentOf<VirtualButton> {
public:
    static constexpr const char* kTypeName = "VirtualButton";

    std::string button = "Jump";
    std::optional<int> finger;  // the finger holding it down
};

// Runs the frame's on-screen controls from the input's fingers (called by the UI system before
// the behaviours update).
void updateOnScreenControls();

}  // namespace tn
