#pragma once
#include "engine/core/registry.h"

namespace tn {

// On the ball: touching anything but the ground ("base") ends the run; the controller's watch
// sees it on the next frame.
class CollisionScript : public Behaviour {
    TN_BEHAVIOUR_CLASS(CollisionScript)
public:
    static constexpr const char* kGround = "base";

    void onCollisionEnter(Collider2D& other) override;
};

}  // namespace tn
