#pragma once
#include <string_view>

#include "engine/content/build.h"
#include "engine/content/yaml_node.h"

// The engine's built-in component kinds as scene files name them, each with the function that
// adds one to an object from its properties (keys: the property names in lower camel case).
// Adding a kind is one loader file and one entry in the table of component_kinds.cpp.
namespace tn {

using ComponentLoader = void (*)(Build& b, Object& o, const yaml::Node& props);

struct ComponentKind {
    std::string_view name;
    bool single;  // at most one on an object
    ComponentLoader load;
};

// Null for a name that is no built-in kind (it may still be a behaviour class).
const ComponentKind* findComponentKind(std::string_view name);

}  // namespace tn
