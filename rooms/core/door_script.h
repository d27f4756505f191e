#pragma once
#include "rooms/core/door_cupboard.h"

namespace tn {

// A cupboard with a hinged door and a sliding door on the right. The hinged door tells the
// controller of the room its scene is named after (lounge, bedroom, kitchen; nobody elsewhere);
// the sliding door always tells the bedroom's.
class doorScript : public CupboardDoor {
    TN_BEHAVIOUR_CLASS(doorScript)
protected:
    void reportHingedOpened() override;
    void reportHingedClosed() override;
    void reportSlidingOpened() override;
    void reportSlidingClosed() override;
    bool hasLeftDoor() const override { return false; }
};

}  // namespace tn
