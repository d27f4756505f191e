#pragma once
#include "engine/content/build.h"
#include "engine/content/yaml_node.h"
#include "engine/core/registry.h"

namespace tn {

// Adds a behaviour of class `info` to `o` and fills its designer fields from `props`, a mapping
// of field names (plus `enabled: false` to start it switched off). Fields are set once the
// whole scene stands, so references may point anywhere in it.
void loadBehaviour(Build& b, Object& o, const ClassInfo& info, const yaml::Node& props);

}  // namespace tn
