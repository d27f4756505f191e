// The lounge's one cupboard serves the one placing area: its hinged door opens entry 0.
#include "rooms/lounge/lounge_script.h"

namespace tn {

DoorAnswer LoungeScript::doorMoved(const DoorReport& report, DoorRoom& room) {
    if (report.cupboard != CupboardKind::TwoDoors) return DoorAnswer::Stays;
    if (report.move == DoorMove::HingedOpened) {
        room.set(0, true);
    } else if (report.move == DoorMove::HingedClosed) {
        if (room.count() == 0) return DoorAnswer::Locks;  // everything is put away
        if (report.doorName == "open") room.set(0, false);
    }
    return DoorAnswer::Stays;
}

}  // namespace tn
