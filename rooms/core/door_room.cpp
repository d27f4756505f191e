#include "rooms/core/door_room.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "rooms/core/room_controller.h"

namespace tn {

std::optional<DoorRoom> DoorRoom::find() {
    Camera* camera = Camera::main();
    RoomController* room = camera ? camera->object().get<RoomController>() : nullptr;
    if (!room) {
        Log::line("no room controller on the main camera");
        return std::nullopt;
    }
    if (!room->rules().hasCupboards) return std::nullopt;
    return DoorRoom(*room);
}

std::optional<size_t> DoorRoom::entryOf(std::string_view hint) const {
    const auto& hints = room_.placingIndicators;
    const size_t waiting = std::min(hints.size(), room_.openDoor.size());
    for (size_t i = 0; i < waiting; ++i)
        if (hints[i] && hints[i]->name == hint) return i;
    return std::nullopt;
}

void DoorRoom::set(size_t entry, bool open) {
    room_.openDoor.at(entry) = open;
}

}  // namespace tn
