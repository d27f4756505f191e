#pragma once
#include "engine/core/assets.h"
#include "engine/core/registry.h"

namespace tn {

// On a stain (puddle "water", cobweb "web", dirt "dirt") whose collider is a
// trigger: plays the matching cleaning loop while the right tool touches it,
// and stops the loop when anything leaves.
class playSound : public Behaviour {
    TN_BEHAVIOUR_CLASS(playSound)
public:
    ClipRef mopping;
    ClipRef brushing;
    ClipRef sponging;
    bool doOnce = false;  // this stain has started the loop

    void onTriggerEnter(Collider2D& other) override;
    void onTriggerExit(Collider2D& other) override;

private:
    // The loop for `tool` on this stain; null when that tool does not clean this
    // kind.
    const ClipRef* loopFor(const Object& tool) const;
};

}  // namespace tn
