/*
 * Turns a scene number into its scene's name: 0 and 1 are fixed, 2 to 5 come from kRooms.
 */
#include "shell/scene_catalogue.h"

namespace tn {

std::optional<std::string_view> sceneName(int sceneNumber) {
    if (sceneNumber == 0) return "1. MainMenu Scene";
    if (sceneNumber == 1) return "2. Selection Scene";
    if (const RoomEntry* room = roomOfScene(sceneNumber)) return room->scene;
    return std::nullopt;
}

}  // namespace tn
