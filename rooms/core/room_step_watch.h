#pragma once
#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "shell/step_in_hand.h"

namespace tn {

// Tells the rest that ends play time (shell/rest_time.h) when the room's child is in the middle
// of a step: a thing held, the repair or the mini-game open, a step still moving (`stop` with
// nothing held), the last task gone and the level's celebration before its button shows. It reads
// the controller of `room` through the names it shows the content and the driver.
class RoomStepWatch : public Behaviour, public StepInHand {
    TN_BEHAVIOUR_CLASS(RoomStepWatch)
public:
    Ref<Object> room;  // the object carrying the room's controller

    bool midStep() const override;
};

}  // namespace tn
