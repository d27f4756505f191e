#pragma once
#include "rooms/core/door_cupboard.h"

namespace tn {

// A cupboard with a hinged door and two sliding doors, of which at most one is open at a time.
// Only the kitchen listens to it.
class DoorScript1 : public CupboardDoor {
    TN_BEHAVIOUR_CLASS(DoorScript1)
protected:
    CupboardKind kind() const override { return CupboardKind::ThreeDoors; }
};

}  // namespace tn
