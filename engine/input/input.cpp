/*
 * Turns finger, key and button reports that arrive between frames into state that holds still for
 * one frame. Reports queue up until beginFrame replays them in arrival order through apply, which
 * keeps the touch list, the ignored fingers and the primary pointer in step. endFrame then clears
 * the edges, so the two must alternate, once each per frame. Axis values skip the queue and take
 * effect at once.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <cmath>

namespace tn {

void Input::setFinger(int finger, Phase phase, Vec2 screenPos) {
    reports_.push_back({finger, phase, screenPos});
}

void Input::setBackKey(bool down) {
    // Only a change from up to down counts as a press, and a release before the next frame does
    // not take it back.
    if (down && !backReported_) backPressReported_ = true;
    backReported_ = down;
}

void Input::setAxis(std::string_view name, float value) {
    // NaN is caught first because clamp would let it through: every comparison with it is false.
    axes_[std::string(name)] = std::isnan(value) ? 0.0f : std::clamp(value, -1.0f, 1.0f);
}

void Input::pressButton(std::string_view name) {
    buttonsReported_.emplace(name);
}

// Must come after beginFrame, whose swap would discard the name.
void Input::pressButtonNow(std::string_view name) {
    buttonsDown_.emplace(name);
}

void Input::beginFrame() {
    for (const Report& r : reports_) apply(r);
    reports_.clear();
    // Read after all reports are applied, so a tap within one batch gives down and up but not
    // held.
    pointerHeld_ = primary_.has_value();

    // A key pressed and let go since the last frame was down in between: this frame reads it
    // held too, or a quick tap would slip past every reader that asks whether it is held.
    backDown_ = backPressReported_;
    backHeld_ = backReported_ || backPressReported_;
    backPressReported_ = false;

    buttonsDown_.swap(buttonsReported_);
    buttonsReported_.clear();
}

void Input::endFrame() {
    pointerDown_ = pointerUp_ = false;
    backDown_ = false;
    buttonsDown_.clear();
    // Ended touches stay listed for the whole frame so that readers can see them.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    for (Touch& t : touches_) t.phase = TouchPhase::Stationary;
}

Touch* Input::findTouch(int finger) {
    auto it = std::find_if(touches_.begin(), touches_.end(),
                           [&](const Touch& t) { return t.finger == finger; });
    return it == touches_.end() ? nullptr : &*it;
}

void Input::apply(const Report& r) {
    // The release must lift the ignore, or later presses of this finger would be lost too.
    if (ignored_.count(r.finger)) {
        if (r.phase == Phase::Up) ignored_.erase(r.finger);
        return;
    }
    Touch* t = findTouch(r.finger);
    bool down = t && t->phase != TouchPhase::Ended;
    bool primary = down && r.finger == primary_;
    switch (r.phase) {
        case Phase::Down:
            if (down) break;  // a repeated press of a finger already down: just a move
            if (!multiTouch_ && std::any_of(touches_.begin(), touches_.end(), [](const Touch& o) {
                    return o.phase != TouchPhase::Ended;
                })) {
                ignored_.insert(r.finger);
                return;
            }
            if (t)
                *t = {r.finger, r.position, TouchPhase::Began};  // lifted earlier this frame
            else
                touches_.push_back({r.finger, r.position, TouchPhase::Began});
            // A finger already down is never promoted when the primary lifts; only a new press
            // takes the role.
            if (!primary_) {
                primary_ = r.finger;
                pointerDown_ = true;
                pointerPosition_ = r.position;
            }
            return;
        case Phase::Move:
            break;
        case Phase::Up:
            if (!down) return;
            t->phase = TouchPhase::Ended;
            t->position = r.position;
            if (primary) {
                primary_.reset();
                pointerUp_ = true;
                pointerPosition_ = r.position;
            }
            return;
    }
    // A move (or a repeated press) of a finger that is down.
    if (!down) return;
    // Began outlasts moves in the same frame, so the press stays visible.
    if (t->phase != TouchPhase::Began && !(t->position == r.position)) t->phase = TouchPhase::Moved;
    t->position = r.position;
    if (primary) pointerPosition_ = r.position;
}

Touch Input::touch(int index) const {
    if (index < 0 || index >= touchCount()) return {};
    return touches_[static_cast<size_t>(index)];
}

float Input::axis(std::string_view name) const {
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.0f : it->second;
}

bool Input::buttonDown(std::string_view name) const {
    return buttonsDown_.count(name) > 0;
}

}  // namespace tn
