#include "rooms/core/door_script.h"

#include <string>

#include "engine/core/engine.h"
#include "rooms/bedroom/bedroom_script.h"
#include "rooms/core/door_room.h"
#include "rooms/kitchen/kitchen_script.h"
#include "rooms/lounge/lounge_script.h"

namespace tn {

void doorScript::describe(ClassBuilder<doorScript>& c) {
    describeBase(c);
}
TN_REGISTER_BEHAVIOUR(doorScript);

namespace {

enum class Room { Other, Lounge, Bedroom, Kitchen };

Room activeRoom() {
    const std::string& scene = Engine::current().activeSceneName();
    if (scene == "3. Lounge Scene") return Room::Lounge;
    if (scene == "4. Bedroom Scene") return Room::Bedroom;
    if (scene == "5. Kitchen Scene") return Room::Kitchen;
    return Room::Other;
}

// The controller the hinged door tells, after the scene's name.
std::optional<DoorRoom> hingedDoorRoom(Room room) {
    switch (room) {
        case Room::Lounge:
            return findDoorRoom<LoungeScript>("LoungeScript");
        case Room::Bedroom:
            return findDoorRoom<BedroomScript>("BedroomScript");
        case Room::Kitchen:
            return findDoorRoom<KitchenScript>("KitchenScript");
        case Room::Other:
            break;
    }
    return std::nullopt;
}

}  // namespace

void doorScript::reportHingedOpened() {
    const Room room = activeRoom();
    std::optional<DoorRoom> r = hingedDoorRoom(room);
    if (!r) return;
    const std::string& name = doorClose->name;
    const int count = r->count();
    switch (room) {
        case Room::Lounge:
            r->set(0, true);
            break;
        case Room::Bedroom:
            if (name == "new") {
                r->set(0, true);
            } else if (name == "new 1" && count >= 1 && count <= 3) {
                if (auto p = r->findIndicator(count - 1, 0, "Indicator (10)")) r->set(*p, true);
            }
            break;
        case Room::Kitchen:
            if (name == "close upper 1") r->set(0, true);
            break;
        case Room::Other:
            break;
    }
}

void doorScript::reportHingedClosed() {
    const Room room = activeRoom();
    std::optional<DoorRoom> r = hingedDoorRoom(room);
    if (!r) return;
    const std::string& name = doorOpen->name;
    const int count = r->count();
    switch (room) {
        case Room::Lounge:
        case Room::Kitchen:
            if (count == 0) {
                lockHingedDoor();
            } else if (name == (room == Room::Lounge ? "open" : "open upper 1")) {
                r->set(0, false);
            }
            break;
        case Room::Bedroom:
            if (name != "open" && name != "open 1") break;
            if (count == 0) {
                lockHingedDoor();
            } else if (name == "open") {
                if (r->indicatorNamed(0, "Indicator (8)")) {
                    r->set(0, false);
                } else {
                    lockHingedDoor();
                }
            } else if (count <= 3) {
                if (auto p = r->findIndicator(0, count - 1, "Indicator (10)")) {
                    r->set(*p, false);
                } else {
                    lockHingedDoor();
                }
            }
            break;
        case Room::Other:
            break;
    }
}

void doorScript::reportSlidingOpened() {
    std::optional<DoorRoom> r = findDoorRoom<BedroomScript>("BedroomScript");
    if (!r) return;
    const int count = r->count();
    r->set(count == 3 ? 2 : count == 2 ? 1 : 0, true);
}

void doorScript::reportSlidingClosed() {
    std::optional<DoorRoom> r = findDoorRoom<BedroomScript>("BedroomScript");
    if (!r) return;
    switch (r->count()) {
        case 3:
            r->set(2, false);
            break;
        // The entry stays open while its hint says the area still waits behind this door.
        case 2:
            if (!r->indicatorNamed(1, "Indicator (10)a")) lockSlidingDoor();
            break;
        case 1:
            if (!r->indicatorNamed(0, "Indicator (10)a")) lockSlidingDoor();
            break;
        default:
            lockSlidingDoor();
            break;
    }
}

}  // namespace tn
