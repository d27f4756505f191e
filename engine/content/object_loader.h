#pragma once
#include "engine/content/build.h"
#include "engine/content/yaml_node.h"

namespace tn {

// Builds one object tree under `parent` (null: as a root of the scene).
Object& loadObject(Build& b, const yaml::Node& n, Object* parent);
// Builds the list of object trees `list` under `parent` (null: as roots of the scene).
void loadObjects(Build& b, const yaml::Node& list, Object* parent);

}  // namespace tn
