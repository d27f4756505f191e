// The kitchen's cupboards: an upper one with a hinged door ("close upper 1"/"open upper 1"),
// and the three-door cupboard whose hinged door serves the first area and whose right sliding
// door serves the second.
#include "rooms/kitchen/kitchen_script.h"

namespace tn {

namespace {

DoorAnswer upperCupboard(const DoorReport& report, DoorRoom& room) {
    if (report.move == DoorMove::HingedOpened) {
        if (report.doorName == "close upper 1") room.set(0, true);
    } else if (report.move == DoorMove::HingedClosed) {
        if (room.count() == 0) return DoorAnswer::Locks;
        if (report.doorName == "open upper 1") room.set(0, false);
    }
    return DoorAnswer::Stays;
}

DoorAnswer threeDoorCupboard(DoorMove move, DoorRoom& room) {
    switch (move) {
        case DoorMove::HingedOpened:
            room.set(0, true);
            return DoorAnswer::Stays;
        case DoorMove::HingedClosed:
            if (room.count() > 0) room.set(0, false);
            return room.count() == 0 || !room.indicatorNamed(0, "Indicator (8)")
                       ? DoorAnswer::Locks
                       : DoorAnswer::Stays;
        case DoorMove::SlidingOpened:
            room.set(room.count() == 1 ? 0 : 1, true);
            return DoorAnswer::Stays;
        case DoorMove::SlidingClosed:
            if (room.count() >= 2) {
                room.set(1, false);
                return DoorAnswer::Stays;
            }
            return room.count() == 0 || !room.indicatorNamed(0, "Indicator (10)")
                       ? DoorAnswer::Locks
                       : DoorAnswer::Stays;
    }
    return DoorAnswer::Stays;
}

}  // namespace

DoorAnswer KitchenScript::doorMoved(const DoorReport& report, DoorRoom& room) {
    if (report.cupboard == CupboardKind::ThreeDoors) return threeDoorCupboard(report.move, room);
    return upperCupboard(report, room);
}

}  // namespace tn
