// The bedroom's wardrobe: its hinged doors ("new"/"open" for the first area, "new 1"/"open 1"
// for the clothes area) and its sliding door, each finding its area by the hint's name.
#include "rooms/bedroom/bedroom_script.h"

namespace tn {

namespace {

constexpr int kMostAreas = 3;

DoorAnswer hingedOpened(std::string_view door, DoorRoom& room) {
    const int count = room.count();
    if (door == "new") {
        room.set(0, true);
    } else if (door == "new 1" && count >= 1 && count <= kMostAreas) {
        if (auto p = room.findIndicator(count - 1, 0, "Indicator (10)")) room.set(*p, true);
    }
    return DoorAnswer::Stays;
}

DoorAnswer hingedClosed(std::string_view door, DoorRoom& room) {
    const int count = room.count();
    if (door != "open" && door != "open 1") return DoorAnswer::Stays;
    if (count == 0) return DoorAnswer::Locks;
    if (door == "open") {
        if (!room.indicatorNamed(0, "Indicator (8)")) return DoorAnswer::Locks;
        room.set(0, false);
    } else if (count <= kMostAreas) {
        auto p = room.findIndicator(0, count - 1, "Indicator (10)");
        if (!p) return DoorAnswer::Locks;
        room.set(*p, false);
    }
    return DoorAnswer::Stays;
}

DoorAnswer slidingOpened(DoorRoom& room) {
    const int count = room.count();
    room.set(count == 3 ? 2 : count == 2 ? 1 : 0, true);
    return DoorAnswer::Stays;
}

// The entry stays open while its hint says the area still waits behind this door.
DoorAnswer slidingClosed(DoorRoom& room) {
    switch (room.count()) {
        case 3:
            room.set(2, false);
            return DoorAnswer::Stays;
        case 2:
            return room.indicatorNamed(1, "Indicator (10)a") ? DoorAnswer::Stays
                                                             : DoorAnswer::Locks;
        case 1:
            return room.indicatorNamed(0, "Indicator (10)a") ? DoorAnswer::Stays
                                                             : DoorAnswer::Locks;
        default:
            return DoorAnswer::Locks;
    }
}

}  // namespace

DoorAnswer BedroomScript::doorMoved(const DoorReport& report, DoorRoom& room) {
    if (report.cupboard != CupboardKind::TwoDoors) return DoorAnswer::Stays;
    switch (report.move) {
        case DoorMove::HingedOpened:
            return hingedOpened(report.doorName, room);
        case DoorMove::HingedClosed:
            return hingedClosed(report.doorName, room);
        case DoorMove::SlidingOpened:
            return slidingOpened(room);
        case DoorMove::SlidingClosed:
            return slidingClosed(room);
    }
    return DoorAnswer::Stays;
}

}  // namespace tn
