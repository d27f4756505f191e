#pragma once
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace tn {

// Sends the primary pointer's press, drag and release to the object whose own collider was
// pressed: its live behaviours' pointer hooks, then its PointerBindings.
class WorldPointer {
public:
    // Picks the topmost live collider containing the point: highest sorting layer, then sorting
    // order of the object's sprite renderer (none counts as the default layer, order 0), then the
    // latest created.
    void press(Vec2 worldPoint);
    // While held: every frame after the press.
    void drag();
    // To the pressed object, wherever the finger lifted.
    void release();
    void forget() { target_.reset(); }
    Object* target() const { return target_.get(); }

private:
    Ref<Object> target_;
};

}  // namespace tn
