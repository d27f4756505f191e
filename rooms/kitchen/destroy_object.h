#pragma once
#include "engine/core/registry.h"

namespace tn {

// The catch floor under the kitchen's plate game: a food or bomb that falls onto it leaves the
// game, missed at no cost.
class DestroyObject : public Behaviour {
    TN_BEHAVIOUR_CLASS(DestroyObject)
public:
    void onTriggerEnter(Collider2D& other) override;
};

}  // namespace tn
