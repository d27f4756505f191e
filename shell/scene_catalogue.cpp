/*
 * Looks a scene's name up in a fixed table by its number, and gives nothing for a number outside
 * the table instead of reading past it.
 */
#include "shell/scene_catalogue.h"

#include <array>

namespace tn {

namespace {
constexpr std::array<std::string_view, 6> kSceneNames = {
    "1. MainMenu Scene", "2. Selection Scene", "3. Lounge Scene",
    "4. Bedroom Scene",  "5. Kitchen Scene",   "6. Washroom Scene",
};
}  // namespace

std::optional<std::string_view> sceneName(int sceneNumber) {
    if (sceneNumber < 0 || sceneNumber >= static_cast<int>(kSceneNames.size())) return std::nullopt;
    return kSceneNames[sceneNumber];
}

}  // namespace tn
