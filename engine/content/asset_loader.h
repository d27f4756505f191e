#pragma once
#include <yaml-cpp/yaml.h>

#include "engine/content/build.h"

namespace tn {

// Reads an `assets:` mapping (sprites, clips, animations by name) into the build's tables.
void loadAssets(Build& b, const YAML::Node& assets);

}  // namespace tn
