#pragma once
#include "rooms/core/door_cupboard.h"

namespace tn {

// A cupboard with a hinged door and two sliding doors, of which at most one is open at a time.
class DoorScript1 : public CupboardDoor {
    TN_BEHAVIOUR_CLASS(DoorScript1)
protected:
    bool hasLeftDoor() const override { return true; }
};

}  // namespace tn
