#include "engine/content/values.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "engine/content/content_error.h"

namespace tn {

void checkKeys(const YAML::Node& map, std::initializer_list<std::string_view> allowed,
               std::string_view what) {
    if (map.IsNull()) return;
    if (!map.IsMap()) fail(map, std::string(what) + " must be a mapping of keys");
    for (const auto& kv : map) {
        std::string key = kv.first.Scalar();
        bool known = false;
        for (auto a : allowed) known = known || a == key;
        if (!known) fail(kv.first, "unknown key '" + key + "' in " + std::string(what));
    }
}

YAML::Node required(const YAML::Node& map, const char* key, std::string_view what) {
    YAML::Node n = map[key];
    if (!n || n.IsNull()) fail(map, std::string(what) + " needs '" + key + "'");
    return n;
}

void expectSequence(const YAML::Node& n, std::string_view what) {
    if (!n.IsSequence()) fail(n, std::string(what) + " must be a list");
}

namespace {
template <class T>
T scalar(const YAML::Node& n, const char* expected) {
    T out{};
    if (!n.IsScalar() || !YAML::convert<T>::decode(n, out))
        fail(n, std::string("expected ") + expected);
    return out;
}

// A list of `min`..`max` numbers.
std::vector<float> numbers(const YAML::Node& n, size_t min, size_t max, const char* expected) {
    if (!n.IsSequence() || n.size() < min || n.size() > max)
        fail(n, std::string("expected ") + expected);
    std::vector<float> out;
    for (const auto& e : n) out.push_back(readFloat(e));
    return out;
}
}  // namespace

bool readBool(const YAML::Node& n) {
    return scalar<bool>(n, "true or false");
}
int readInt(const YAML::Node& n) {
    return scalar<int>(n, "a whole number");
}

float readFloat(const YAML::Node& n) {
    float f = scalar<float>(n, "a number");
    if (!std::isfinite(f)) fail(n, "expected a number");
    return f;
}

std::string readText(const YAML::Node& n) {
    if (!n.IsScalar()) fail(n, "expected text");
    return n.Scalar();
}

Vec2 readVec2(const YAML::Node& n) {
    auto v = numbers(n, 2, 2, "[x, y]");
    return {v[0], v[1]};
}

Vec3 readVec3(const YAML::Node& n, float z) {
    auto v = numbers(n, 2, 3, "[x, y] or [x, y, z]");
    return {v[0], v[1], v.size() == 3 ? v[2] : z};
}

Color readColor(const YAML::Node& n) {
    const char* expected = "a colour: [r, g, b], [r, g, b, a] or \"#rrggbb\"";
    if (n.IsScalar()) {
        const std::string& s = n.Scalar();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#')
            fail(n, std::string("expected ") + expected);
        if (!std::all_of(s.begin() + 1, s.end(), [](unsigned char c) { return std::isxdigit(c); }))
            fail(n, std::string("expected ") + expected);
        unsigned long bits = std::strtoul(s.c_str() + 1, nullptr, 16);
        if (s.size() == 7) bits = bits << 8 | 0xff;
        auto channel = [&](int shift) { return float((bits >> shift) & 0xff) / 255.0f; };
        return {channel(24), channel(16), channel(8), channel(0)};
    }
    auto v = numbers(n, 3, 4, expected);
    return {v[0], v[1], v[2], v.size() == 4 ? v[3] : 1.0f};
}

}  // namespace tn
