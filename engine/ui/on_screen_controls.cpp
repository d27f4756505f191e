/*
 * Turns touches into axis values and button presses for the on-screen joysticks and buttons. Once
 * per call, updateOnScreenControls() copies the touches, gathers the controls of active objects
 * and updates them, those already holding a finger first. A control keeps the finger it claimed
 * until that finger lifts or the control stops answering, even if it slides outside the rectangle.
 * The list of taken fingers is shared by all controls during the call, so one finger drives one
 * control.
 */
#include "engine/ui/on_screen_controls.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"

namespace tn {

namespace {

// The control answers while its object is shown and, with a Button beside it, interactable.
bool answers(const Component& control) {
    if (!control.isLive() || !control.object().get<UiRect>()) return false;
    const auto* button = control.object().get<Button>();
    return !button || button->interactable();
}

// The touch of that finger, when it is still down.
const Touch* findFinger(const std::vector<Touch>& touches, int finger) {
    for (const Touch& t : touches)
        if (t.finger == finger && t.phase != TouchPhase::Ended) return &t;
    return nullptr;
}

// Built anew for each update, so a control that still holds a finger has to enter it in `taken`
// again before others may claim.
struct Fingers {
    std::vector<Touch> touches;
    std::vector<int> taken;  // fingers a control holds

    bool free(int finger) const {
        return std::find(taken.begin(), taken.end(), finger) == taken.end();
    }
    // The first finger that went down this frame inside `rect`, not held by another control.
    std::optional<Vec2> claim(const Bounds& rect, std::optional<int>& holder) {
        for (const Touch& t : touches) {
            Vec2 at = screenToCanvas(t.position);
            if (t.phase != TouchPhase::Began || !free(t.finger) || !rect.contains(at)) continue;
            holder = t.finger;
            taken.push_back(t.finger);
            return at;
        }
        return std::nullopt;
    }
};

void placeKnob(Joystick& stick, Vec2 offset) {
    Object& o = stick.object();
    // The first child is the knob. A stick without one, or whose child has no UiRect, still drives
    // its axis.
    if (o.childCount() == 0) return;
    if (auto* knob = o.child(0)->get<UiRect>()) knob->setAnchoredPosition(offset);
}

void moveStick(Joystick& stick, Input& input, Vec2 canvasPoint) {
    // Callers check answers() first, which guarantees the UiRect.
    const Bounds rect = stick.object().get<UiRect>()->rectInCanvas();
    const float radius = stick.radius > 0 ? stick.radius : rect.size().x / 2;
    Vec2 offset = canvasPoint - rect.center();
    const float length = std::hypot(offset.x, offset.y);
    // Pulls the offset back onto the circle, keeping its direction: with radius 50, (60, 80) has
    // length 100 and becomes (30, 40), so the axis reads 0.6. The second test avoids dividing by
    // zero when radius and length are both 0.
    if (length > radius && length > 0) offset = offset * (radius / length);
    placeKnob(stick, offset);
    float value = radius > 0 ? offset.x / radius : 0;
    // The knob has already moved, so it follows the finger inside the dead zone too. Values beyond
    // the zone are not rescaled and start at deadZone, not at 0.
    if (std::fabs(value) < stick.deadZone) value = 0;
    input.setAxis(stick.axis, value);
}

void updateStick(Joystick& stick, Input& input, Fingers& fingers) {
    if (!answers(stick)) {
        // Releasing writes 0 to the axis, so a stick that holds no finger must leave it alone.
        if (stick.finger) stick.release();
        return;
    }
    if (stick.finger) {
        const Touch* t = findFinger(fingers.touches, *stick.finger);
        if (!t) {
            stick.release();
            return;
        }
        fingers.taken.push_back(t->finger);
        moveStick(stick, input, screenToCanvas(t->position));
        return;
    }
    // claim() stores the finger in the stick, and the axis already moves on the frame of the
    // press.
    if (auto at = fingers.claim(stick.object().get<UiRect>()->rectInCanvas(), stick.finger))
        moveStick(stick, input, *at);
}

void updateButton(VirtualButton& button, Input& input, Fingers& fingers) {
    if (!answers(button)) {
        button.finger.reset();
        return;
    }
    if (button.finger) {
        if (findFinger(fingers.touches, *button.finger)) {
            // A held button just reserves its finger; the press was reported once, when the finger
            // was claimed.
            fingers.taken.push_back(*button.finger);
            return;
        }
        button.finger.reset();
    }
    if (fingers.claim(button.object().get<UiRect>()->rectInCanvas(), button.finger))
        input.pressButtonNow(button.button);
}

template <class C>
void eachControl(Object& o, std::vector<C*>& out) {
    // An inactive object hides its whole subtree. Parents come before their children, so where two
    // controls of one kind overlap and both are free, the parent gets the press.
    if (!o.activeSelf()) return;
    if (C* c = o.get<C>()) out.push_back(c);
    for (size_t i = 0; i < o.childCount(); ++i) eachControl(*o.child(i), out);
}

}  // namespace

void Joystick::release() {
    finger.reset();
    placeKnob(*this, {0, 0});
    Engine::current().system<Input>().setAxis(axis, 0);
}

void Joystick::onLiveChanged(bool live) {
    // eachControl() skips inactive objects, so updateStick() would not reach a hidden stick to put
    // its axis back to 0.
    if (!live && finger) release();
}

void Joystick::onDetach() {
    if (finger) release();
}

void updateOnScreenControls() {
    Engine& engine = Engine::current();
    Input& input = engine.system<Input>();
    Fingers fingers;
    for (int i = 0; i < input.touchCount(); ++i) fingers.touches.push_back(input.touch(i));
    std::vector<Joystick*> sticks;
    std::vector<VirtualButton*> buttons;
    for (Object* root : engine.roots()) {
        eachControl(*root, sticks);
        eachControl(*root, buttons);
    }
    // Fingers already held keep their control before new presses are handed out.
    for (Joystick* stick : sticks)
        if (stick->finger) updateStick(*stick, input, fingers);
    for (VirtualButton* button : buttons)
        if (button->finger) updateButton(*button, input, fingers);
    // Finger state is tested again here, so a stick that let go in the first pass can claim a new
    // press in the same frame.
    for (Joystick* stick : sticks)
        if (!stick->finger) updateStick(*stick, input, fingers);
    for (VirtualButton* button : buttons)
        if (!button->finger) updateButton(*button, input, fingers);
}

}  // namespace tn
