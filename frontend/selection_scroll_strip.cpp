/*
 * Places the strip from two positions stored at the press, the finger's and the strip's own, while
 * lateUpdate() compares anchored x with the last value reported. Because it looks at the position
 * and not at the drag, movement from other code is reported too.
 */
#include "frontend/selection_scroll_strip.h"

#include <algorithm>

#include "engine/core/binding.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"

namespace tn {

void ScrollStrip::describe(ClassBuilder<ScrollStrip>& c) {
    c.field("strip", &ScrollStrip::strip)
        .field("leftmost", &ScrollStrip::leftmost)
        .field("rightmost", &ScrollStrip::rightmost)
        .field("changeTarget", &ScrollStrip::changeTarget)
        .field("changeMethod", &ScrollStrip::changeMethod);
}
TN_REGISTER_BEHAVIOUR(ScrollStrip);

void ScrollStrip::start() {
    lastX_ = stripX();
    // Lets the target set itself up for the initial position, before anything has moved.
    if (changeTarget && !changeMethod.empty()) invokeMethod(*changeTarget, "", changeMethod);
}

void ScrollStrip::lateUpdate() {
    const float x = stripX();
    if (x == lastX_) return;
    lastX_ = x;
    if (changeTarget && !changeMethod.empty()) invokeMethod(*changeTarget, "", changeMethod);
}

void ScrollStrip::onPointerDown() {
    pressFingerX_ = fingerX();
    pressStripX_ = stripX();
}

void ScrollStrip::onPointerDrag() {
    auto* rect = strip ? strip->get<UiRect>() : nullptr;
    if (!rect) return;
    Vec2 at = rect->anchoredPosition();
    // Pressed at finger 100 with the strip at -420, a finger at 40 gives -480. std::clamp needs
    // ordered bounds, hence min and max.
    at.x = std::clamp(pressStripX_ + fingerX() - pressFingerX_, std::min(leftmost, rightmost),
                      std::max(leftmost, rightmost));
    rect->setAnchoredPosition(at);
}

float ScrollStrip::stripX() const {
    auto* rect = strip ? strip->get<UiRect>() : nullptr;
    return rect ? rect->anchoredPosition().x : 0;
}

float ScrollStrip::fingerX() const {
    return screenToCanvas(engine().system<Input>().pointerPosition()).x;
}

}  // namespace tn
