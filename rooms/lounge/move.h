#pragma once
#include "engine/core/registry.h"

namespace tn {

// On a hurdle: while switched on, slides its object to the left at `speed`.
class Move : public Behaviour {
    TN_BEHAVIOUR_CLASS(Move)
public:
    float speed = 0;  // world units per second

    void update() override;
};

}  // namespace tn
