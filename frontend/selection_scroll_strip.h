#pragma once
#include <string>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"

namespace tn {

// On the touch area of a horizontal strip of UI elements: while a finger that pressed on the
// area's collider is held, the strip follows it sideways, within `leftmost` .. `rightmost`
// (anchored x). Whenever the strip has moved, by the finger or otherwise, `changeMethod` is
// called on `changeTarget` once at the end of the frame.
class ScrollStrip : public Behaviour {
    TN_BEHAVIOUR_CLASS(ScrollStrip)
public:
    Ref<Object> strip;
    float leftmost = -1260, rightmost = 0;
    Ref<Object> changeTarget;
    std::string changeMethod;

    void start() override;
    void lateUpdate() override;
    void onPointerDown() override;
    void onPointerDrag() override;

private:
    float stripX() const;
    float fingerX() const;  // canvas units

    float pressFingerX_ = 0, pressStripX_ = 0, lastX_ = 0;
};

}  // namespace tn
