#include "rooms/core/door_script1.h"

#include "rooms/core/door_room.h"
#include "rooms/kitchen/kitchen_script.h"

namespace tn {

void DoorScript1::describe(ClassBuilder<DoorScript1>& c) {
    describeBase(c);
}
TN_REGISTER_BEHAVIOUR(DoorScript1);

namespace {

std::optional<DoorRoom> kitchen() {
    return findDoorRoom<KitchenScript>("KitchenScript");
}

}  // namespace

void DoorScript1::reportHingedOpened() {
    if (auto r = kitchen()) r->set(0, true);
}

void DoorScript1::reportHingedClosed() {
    std::optional<DoorRoom> r = kitchen();
    if (!r) return;
    if (r->count() > 0) r->set(0, false);
    if (r->count() == 0 || !r->indicatorNamed(0, "Indicator (8)")) lockHingedDoor();
}

void DoorScript1::reportSlidingOpened() {
    if (auto r = kitchen()) r->set(r->count() == 1 ? 0 : 1, true);
}

void DoorScript1::reportSlidingClosed() {
    std::optional<DoorRoom> r = kitchen();
    if (!r) return;
    const int count = r->count();
    if (count >= 2) {
        r->set(1, false);
    } else if (count == 0 || !r->indicatorNamed(0, "Indicator (10)")) {
        lockSlidingDoor();
    }
}

}  // namespace tn
