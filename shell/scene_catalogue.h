#pragma once
#include <array>
#include <optional>
#include <string_view>

// The scenes of the game by number (0 main menu, 1 selection, then the rooms in room order) and
// the loading screen that sits between any two of them. The names must match the scene files.
namespace tn {

inline constexpr std::string_view kLoadingSceneName = "LoadingScene";

// A room of the game. Its room number is its place in `kRooms` counted from 1 (the value a
// finished room saves), its scene number that plus one.
struct RoomEntry {
    std::string_view scene;  // its scene's name
    std::string_view label;  // the name of its label picture on the selection screen
    // The loading screen before it marks the interstitial point on its way.
    bool interstitialPoint;
};

// Every room, in room order: the one list a new room is added to.
inline constexpr std::array kRooms = {
    RoomEntry{"3. Lounge Scene", "lounge", true},
    RoomEntry{"4. Bedroom Scene", "bedroom", false},
    RoomEntry{"5. Kitchen Scene", "kitchen", true},
    RoomEntry{"6. Washroom Scene", "washroom", false},
};
inline constexpr int kRoomCount = static_cast<int>(kRooms.size());

// The scene with that number; none for a number that names no scene.
std::optional<std::string_view> sceneName(int sceneNumber);

// A room's place in the room order (lounge 1 .. washroom 4), the value a finished room saves.
constexpr int roomNumber(int sceneNumber) {
    return sceneNumber - 1;
}
// The scene number of a room.
constexpr int roomScene(int roomNumber) {
    return roomNumber + 1;
}
// The scene numbers of the rooms, in room order.
inline constexpr std::array<int, kRoomCount> kRoomScenes = [] {
    std::array<int, kRoomCount> scenes{};
    for (int room = 1; room <= kRoomCount; ++room)
        scenes[static_cast<size_t>(room - 1)] = roomScene(room);
    return scenes;
}();
// The room of a scene number; none for the menu, the selection and numbers past the rooms.
constexpr const RoomEntry* roomOfScene(int sceneNumber) {
    if (sceneNumber < roomScene(1) || sceneNumber > roomScene(kRoomCount)) return nullptr;
    return &kRooms[static_cast<size_t>(roomNumber(sceneNumber) - 1)];
}

}  // namespace tn
