#pragma once
#include "rooms/core/door_cupboard.h"

namespace tn {

// A cupboard with a hinged door and a sliding door on the right. Its hinged door tells the room
// its scene is named after (nobody elsewhere); only the bedroom listens to its sliding door.
class doorScript : public CupboardDoor {
    TN_BEHAVIOUR_CLASS(doorScript)
protected:
    CupboardKind kind() const override { return CupboardKind::TwoDoors; }
};

}  // namespace tn
