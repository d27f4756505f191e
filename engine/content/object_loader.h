#pragma once
#include <yaml-cpp/yaml.h>

#include "engine/content/build.h"

namespace tn {

// Builds one object tree under `parent` (null: as a root of the scene).
Object& loadObject(Build& b, const YAML::Node& n, Object* parent);
// Builds the list of object trees `list` under `parent` (null: as roots of the scene).
void loadObjects(Build& b, const YAML::Node& list, Object* parent);

}  // namespace tn
