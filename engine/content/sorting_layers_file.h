#pragma once
#include <string>
#include <vector>

#include "engine/core/file_source.h"

// The game's sorting layers are content: one file, `sorting_layers.yaml`, beside the scenes
// folder, names them bottom to top (docs/scene-format.md).
namespace tn {

inline constexpr const char* kSortingLayersFile = "sorting_layers.yaml";

// Sets the world's sorting layers from the file of the first content folder that has one. False
// with `error` set to one line `file:line:column: what` when none has it or it is wrong; the
// layers known before are then left as they were.
bool loadSortingLayers(const std::vector<std::string>& contentDirs, const FileSource& files,
                       std::string& error);

}  // namespace tn
