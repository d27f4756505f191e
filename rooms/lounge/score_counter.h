#pragma once
#include "engine/core/assets.h"
#include "engine/core/registry.h"

namespace tn {

// The trigger in a hurdle's gap: whatever passes through it scores a point of the run.
class ScoreCounter : public Behaviour {
    TN_BEHAVIOUR_CLASS(ScoreCounter)
public:
    ClipRef pointScoreSound;

    void onTriggerEnter(Collider2D& other) override;
};

}  // namespace tn
