// The room's side of its cupboard doors: the doors tell it what moved, the room keeps its
// `openDoor` list.
#include "engine/core/engine.h"
#include "rooms/core/room_controller.h"
#include "shell/scene_catalogue.h"

namespace tn {

DoorAnswer RoomController::cupboardMoved(const DoorReport& report) {
    if (!rules().hasCupboards) return DoorAnswer::Stays;
    DoorRoom room(openDoor, placingIndicators);
    return doorMoved(report, room);
}

bool RoomController::inOwnScene() const {
    const std::optional<std::string_view> own = sceneName(rules().roomNumber + 1);
    return own && *own == engine().activeSceneName();
}

}  // namespace tn
