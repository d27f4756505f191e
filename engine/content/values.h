#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/content/content_error.h"
#include "engine/content/yaml_node.h"
#include "engine/core/math.h"

// Plain values of the content files, each read or rejected with a ContentError at its node.
namespace tn {

// A mapping (null reads as an empty one) holding no key outside `allowed`.
void checkKeys(const yaml::Node& map, std::initializer_list<std::string_view> allowed,
               std::string_view what);
// A key `what` must have; null when absent is not allowed.
yaml::Node required(const yaml::Node& map, const char* key, std::string_view what);
void expectSequence(const yaml::Node& n, std::string_view what);

bool readBool(const yaml::Node& n);
int readInt(const yaml::Node& n);
// A whole number from `min` to `max`.
int readInt(const yaml::Node& n, int min, int max);
float readFloat(const yaml::Node& n);
// A number from `min` to `max`.
float readFloat(const yaml::Node& n, float min, float max);
// Seconds of something timed (an animation, an emission cycle): at least kShortestDuration, so
// that a slip like 1e-10 for 1e-1 is an error rather than a clip no clock can step through.
constexpr float kShortestDuration = 0.001f;
float readDuration(const yaml::Node& n);
std::string readText(const yaml::Node& n);
Vec2 readVec2(const yaml::Node& n);
// [x, y] or [x, y, z]; a missing z is `z`.
Vec3 readVec3(const yaml::Node& n, float z = 0);
// [r, g, b] or [r, g, b, a] from 0 to 1, or "#rrggbb" / "#rrggbbaa".
Color readColor(const yaml::Node& n);

// One of a few names, each standing for a value.
template <class E>
E readEnum(const yaml::Node& n, std::initializer_list<std::pair<std::string_view, E>> names) {
    std::string known;
    for (auto& [name, value] : names) {
        if (n.isScalar() && n.scalar() == name) return value;
        known += (known.empty() ? "" : ", ") + std::string(name);
    }
    fail(n, "expected one of: " + known);
}

}  // namespace tn
