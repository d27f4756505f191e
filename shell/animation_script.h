#pragma once
#include "engine/core/registry.h"

namespace tn {

// Turns a character to face left or right; called by its animation events.
class AnimationScript : public Behaviour {
    TN_BEHAVIOUR_CLASS(AnimationScript)
public:
    // Back to no rotation at all.
    void changeDirectionToLeft();
    // Half a turn about the vertical axis from where it faces now; a second call turns it back.
    void changeDirectionToRight();
};

}  // namespace tn
