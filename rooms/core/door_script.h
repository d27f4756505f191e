#pragma once
#include "rooms/core/door_cupboard.h"

namespace tn {

// A cupboard with a hinged door and a sliding door on the right.
class doorScript : public CupboardDoor {
    TN_BEHAVIOUR_CLASS(doorScript)
protected:
    bool hasLeftDoor() const override { return false; }
};

}  // namespace tn
