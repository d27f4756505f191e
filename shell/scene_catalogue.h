#pragma once
#include <optional>
#include <string_view>

// The scenes of the game by number (0 main menu, 1 selection, 2..5 the four rooms) and the
// loading screen that sits between any two of them. The names must match the scene files.
namespace tn {

inline constexpr std::string_view kLoadingSceneName = "LoadingScene";

// The scene with that number; none for a number outside 0..5.
std::optional<std::string_view> sceneName(int sceneNumber);

// A room's place in the room order (lounge 1 .. washroom 4), the value a finished room saves.
constexpr int roomNumber(int sceneNumber) {
    return sceneNumber - 1;
}

}  // namespace tn
