#pragma once
#include "engine/content/build.h"
#include "engine/content/yaml_node.h"

namespace tn {

// Reads an `assets:` mapping (sprites, clips, animations by name) into the build's tables.
void loadAssets(Build& b, const yaml::Node& assets);

}  // namespace tn
