#pragma once
#include "rooms/core/door_cupboard.h"

namespace tn {

// A kitchen cupboard with a hinged door and two sliding doors, of which at most one is open at
// a time. Everything it tells goes to the kitchen's controller.
class DoorScript1 : public CupboardDoor {
    TN_BEHAVIOUR_CLASS(DoorScript1)
protected:
    void reportHingedOpened() override;
    void reportHingedClosed() override;
    void reportSlidingOpened() override;
    void reportSlidingClosed() override;
    bool hasLeftDoor() const override { return true; }
};

}  // namespace tn
