#pragma once
#include <yaml-cpp/yaml.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/content/content_error.h"
#include "engine/core/math.h"

// Plain values of the content files, each read or rejected with a ContentError at its node.
namespace tn {

// A mapping (null reads as an empty one) holding no key outside `allowed`.
void checkKeys(const YAML::Node& map, std::initializer_list<std::string_view> allowed,
               std::string_view what);
// A key `what` must have; null when absent is not allowed.
YAML::Node required(const YAML::Node& map, const char* key, std::string_view what);
void expectSequence(const YAML::Node& n, std::string_view what);

bool readBool(const YAML::Node& n);
int readInt(const YAML::Node& n);
float readFloat(const YAML::Node& n);
std::string readText(const YAML::Node& n);
Vec2 readVec2(const YAML::Node& n);
// [x, y] or [x, y, z]; a missing z is `z`.
Vec3 readVec3(const YAML::Node& n, float z = 0);
// [r, g, b] or [r, g, b, a] from 0 to 1, or "#rrggbb" / "#rrggbbaa".
Color readColor(const YAML::Node& n);

// One of a few names, each standing for a value.
template <class E>
E readEnum(const YAML::Node& n, std::initializer_list<std::pair<std::string_view, E>> names) {
    std::string known;
    for (auto& [name, value] : names) {
        if (n.IsScalar() && n.Scalar() == name) return value;
        known += (known.empty() ? "" : ", ") + std::string(name);
    }
    fail(n, "expected one of: " + known);
}

}  // namespace tn
