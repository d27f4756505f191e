/*
 * Checks command arguments before any handler uses them, throwing BadCommand with a message for
 * the answer line. The typed readers go through need() for presence, then test the JSON type,
 * because the library's get() converts between number kinds silently and would turn 2.7 into 2.
 * Range checks come last, and coordinates share toFloat() for theirs.
 */
#include "platform/headless/driver_args.h"

#include <cmath>
#include <limits>
#include <set>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/camera.h"

namespace tn::driver {

// The reference points into `cmd`, so it is valid only while that object lives unchanged.
const json& need(const json& cmd, const char* key) {
    auto it = cmd.find(key);
    if (it == cmd.end()) throw BadCommand(std::string("missing argument \"") + key + "\"");
    return *it;
}

std::string needString(const json& cmd, const char* key) {
    const json& v = need(cmd, key);
    if (!v.is_string()) throw BadCommand(std::string("\"") + key + "\" must be a string");
    return v.get<std::string>();
}

double needNumber(const json& cmd, const char* key) {
    const json& v = need(cmd, key);
    if (!v.is_number()) throw BadCommand(std::string("\"") + key + "\" must be a number");
    double d = v.get<double>();
    if (!std::isfinite(d)) throw BadCommand(std::string("\"") + key + "\" must be finite");
    return d;
}

int needInt(const json& cmd, const char* key, int min, int max) {
    const json& v = need(cmd, key);
    if (!v.is_number_integer()) throw BadCommand(std::string("\"") + key + "\" must be an integer");
    // Large unsigned values are compared as unsigned: 18446744073709551615 read as int64_t would
    // turn into -1 and slip under the upper limit.
    bool fits = v.is_number_unsigned() ? v.get<uint64_t>() <= uint64_t(max)
                                       : v.get<int64_t>() >= min && v.get<int64_t>() <= max;
    if (!fits)
        throw BadCommand(std::string("\"") + key + "\" must be " + std::to_string(min) + ".." +
                         std::to_string(max));
    return int(v.get<int64_t>());
}

int needCount(const json& cmd, const char* key) {
    return needInt(cmd, key, 0, 1000000);
}

namespace {

// A number that a float holds (a world or screen coordinate).
float toFloat(const json& v, const std::string& what) {
    double d = v.get<double>();
    // 1e39 is a finite double but beyond a float's largest value, about 3.4e38, and converting it
    // would be undefined.
    if (!std::isfinite(d) || std::abs(d) > std::numeric_limits<float>::max())
        throw BadCommand(what + " must be a finite number a float holds");
    return float(d);
}

}  // namespace

float needFloat(const json& cmd, const char* key) {
    const json& v = need(cmd, key);
    if (!v.is_number()) throw BadCommand(std::string("\"") + key + "\" must be a number");
    return toFloat(v, std::string("\"") + key + "\"");
}

Vec2 needPoint(const json& cmd, const char* key) {
    const json& v = need(cmd, key);
    // Type and size are tested first because indexing a const JSON array past its end is
    // undefined.
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
        throw BadCommand(std::string("\"") + key + "\" must be [x, y]");
    std::string what = std::string("\"") + key + "\"";
    return {toFloat(v[0], what), toFloat(v[1], what)};
}

Object& needObject(const json& cmd, const char* key) {
    std::string path = needString(cmd, key);
    Object* o = Engine::current().find(path);
    if (!o) throw BadCommand("no object at path \"" + path + "\"");
    return *o;
}

Vec2 toScreen(Vec2 p, const json& cmd) {
    // Without "space" the point counts as world. A value that is not a string makes value() throw
    // a JSON exception.
    std::string space = cmd.value("space", std::string("world"));
    // Returns before the camera lookup, so screen points work in a scene without a camera.
    if (space == "screen") return p;
    if (space != "world") throw BadCommand("\"space\" must be \"world\" or \"screen\"");
    Camera* cam = Camera::main();
    if (!cam) throw BadCommand("no camera in the scene for world points");
    return cam->worldToScreen(Vec3(p));
}

Phase needPhase(const json& cmd) {
    std::string p = needString(cmd, "phase");
    if (p == "down") return Phase::Down;
    if (p == "move") return Phase::Move;
    if (p == "up") return Phase::Up;
    throw BadCommand("\"phase\" must be \"down\", \"move\" or \"up\"");
}

Behaviour& needBehaviour(Object& o, const std::string& component) {
    // With several behaviours of the same type, the first in the object's list is taken.
    for (auto* b : o.getAll<Behaviour>())
        if (b->typeName() == component) return *b;
    throw BadCommand(o.name + " has no behaviour " + component);
}

json parseCommand(const std::string& line) {
    // One set per open object lets nested or neighbouring objects reuse a key, while {"x":1,"x":2}
    // is refused. The plain parser would accept that line and silently keep a single value.
    std::vector<std::set<std::string>> keys;  // of each object being read, outermost first
    auto noRepeats = [&](int, json::parse_event_t event, json& parsed) {
        if (event == json::parse_event_t::object_start) keys.emplace_back();
        if (event == json::parse_event_t::object_end) keys.pop_back();
        if (event == json::parse_event_t::key &&
            !keys.back().insert(parsed.get<std::string>()).second)
            throw BadCommand("the key \"" + parsed.get<std::string>() + "\" is given twice");
        // True keeps the parsed value; the callback checks and filters nothing out.
        return true;
    };
    return json::parse(line, noRepeats);
}

}  // namespace tn::driver
