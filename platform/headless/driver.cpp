#include "platform/headless/driver.h"

#include <cmath>
#include <iostream>
#include <limits>
#include <set>
#include <stdexcept>

#include "engine/core/registry.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/services/services.h"
#include "engine/ui/ui_system.h"
#include "platform/headless/object_view.h"

namespace tn {
namespace {

using nlohmann::json;

// What is wrong with a command. The text is kept whole: a NUL byte in the offending input
// does not cut it short.
struct BadCommand : std::exception {
    explicit BadCommand(std::string text) : message(std::move(text)) {}
    const char* what() const noexcept override { return message.c_str(); }
    std::string message;
};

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

// An integer from `min` to `max`; one outside answers an error rather than wrapping around.
int needInt(const json& cmd, const char* key, int min = std::numeric_limits<int>::min(),
            int max = std::numeric_limits<int>::max()) {
    const json& v = need(cmd, key);
    if (!v.is_number_integer()) throw BadCommand(std::string("\"") + key + "\" must be an integer");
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

// A number that a float holds (a world or screen coordinate).
float toFloat(const json& v, const std::string& what) {
    double d = v.get<double>();
    if (!std::isfinite(d) || std::abs(d) > std::numeric_limits<float>::max())
        throw BadCommand(what + " must be a finite number a float holds");
    return float(d);
}

float needFloat(const json& cmd, const char* key) {
    const json& v = need(cmd, key);
    if (!v.is_number()) throw BadCommand(std::string("\"") + key + "\" must be a number");
    return toFloat(v, std::string("\"") + key + "\"");
}

Vec2 needPoint(const json& cmd, const char* key) {
    const json& v = need(cmd, key);
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
        throw BadCommand(std::string("\"") + key + "\" must be [x, y]");
    std::string what = std::string("\"") + key + "\"";
    return {toFloat(v[0], what), toFloat(v[1], what)};
}

Object& needObject(const json& cmd, const char* key = "path") {
    std::string path = needString(cmd, key);
    Object* o = Engine::current().find(path);
    if (!o) throw BadCommand("no object at path \"" + path + "\"");
    return *o;
}

// A point of the command (x, y or a pair) in screen pixels.
Vec2 toScreen(Vec2 p, const json& cmd) {
    std::string space = cmd.value("space", std::string("world"));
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
    for (auto* b : o.getAll<Behaviour>())
        if (b->typeName() == component) return *b;
    throw BadCommand(o.name + " has no behaviour " + component);
}

// The line as JSON. A key given twice in one object is refused: the parser would keep the last
// and drop the first without a word.
json parseCommand(const std::string& line) {
    std::vector<std::set<std::string>> keys;  // of each object being read, outermost first
    auto noRepeats = [&](int, json::parse_event_t event, json& parsed) {
        if (event == json::parse_event_t::object_start) keys.emplace_back();
        if (event == json::parse_event_t::object_end) keys.pop_back();
        if (event == json::parse_event_t::key &&
            !keys.back().insert(parsed.get<std::string>()).second)
            throw BadCommand("the key \"" + parsed.get<std::string>() + "\" is given twice");
        return true;
    };
    return json::parse(line, noRepeats);
}

json allPaths(const std::function<bool(const Object&)>& keep) {
    json paths = json::array();
    for (Object* r : Engine::current().roots())
        r->visit([&](Object& o) {
            if (keep(o)) paths.push_back(driverPath(o));
        });
    return paths;
}

}  // namespace

Driver::Driver(GameHost& host, Screenshooter* shooter) : host_(host), shooter_(shooter) {}

int Driver::run(std::istream& in, std::ostream& out) {
    std::string line;
    while (!quitting_ && std::getline(in, line)) {
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        out << handleLine(line) << '\n' << std::flush;
    }
    return 0;
}

std::string Driver::handleLine(const std::string& line) {
    json answer;
    try {
        json cmd = parseCommand(line);
        if (!cmd.is_object()) throw BadCommand("a command is a JSON object");
        answer = handle(cmd);
        answer["ok"] = true;
    } catch (const json::parse_error&) {
        answer = {{"ok", false}, {"error", "not a JSON line"}};
    } catch (const BadCommand& e) {
        answer = {{"ok", false}, {"error", e.message}};
    } catch (const json::exception& e) {
        answer = {{"ok", false}, {"error", std::string("bad argument: ") + e.what()}};
    }
    return answer.dump(-1, ' ', false, json::error_handler_t::replace);
}

json Driver::handle(const json& cmd) {
    Engine& engine = host_.engine();
    Input& input = engine.system<Input>();
    std::string name = needString(cmd, "cmd");
    auto frameAnswer = [&] { return json{{"frame", engine.time.frameCount}}; };

    if (name == "load") {
        std::string scene = needString(cmd, "scene");
        if (!engine.loadSceneNow(scene)) throw BadCommand(engine.lastLoadError());
        host_.runFrame();
        return {{"scene", engine.activeSceneName()}};
    }
    if (name == "frames") {
        host_.runFrames(needCount(cmd, "n"));
        return frameAnswer();
    }
    if (name == "seconds") {
        double s = needNumber(cmd, "s");
        if (s < 0 || s > 100000) throw BadCommand("\"s\" must be 0..100000");
        host_.runFrames(int(std::ceil(s * 60 - 1e-9)));
        return frameAnswer();
    }
    if (name == "pointer") {
        Phase phase = needPhase(cmd);
        Vec2 p = toScreen({needFloat(cmd, "x"), needFloat(cmd, "y")}, cmd);
        int finger = cmd.contains("finger") ? needInt(cmd, "finger", 0, 9) : 0;
        input.setFinger(finger, phase, p);
        host_.runFrame();
        return frameAnswer();
    }
    if (name == "tap") {
        Vec2 p = toScreen({needFloat(cmd, "x"), needFloat(cmd, "y")}, cmd);
        input.setFinger(0, Phase::Down, p);
        host_.runFrame();
        input.setFinger(0, Phase::Up, p);
        host_.runFrame();
        return frameAnswer();
    }
    if (name == "drag") {
        Vec2 from = toScreen(needPoint(cmd, "from"), cmd);
        Vec2 to = toScreen(needPoint(cmd, "to"), cmd);
        int n = needCount(cmd, "frames");
        input.setFinger(0, Phase::Down, from);
        host_.runFrame();
        for (int i = 1; i <= n; ++i) {
            float t = float(i) / float(n);
            input.setFinger(0, Phase::Move, from + (to - from) * t);
            host_.runFrame();
        }
        input.setFinger(0, Phase::Up, to);
        host_.runFrame();
        return frameAnswer();
    }
    if (name == "key") {
        if (needString(cmd, "key") != "back") throw BadCommand("\"key\" must be \"back\"");
        Phase phase = needPhase(cmd);
        if (phase == Phase::Move) throw BadCommand("\"phase\" must be \"down\" or \"up\"");
        input.setBackKey(phase == Phase::Down);
        host_.runFrame();
        return frameAnswer();
    }
    if (name == "axis") {
        std::string axis = needString(cmd, "name");
        if (axis != "Horizontal") throw BadCommand("unknown axis \"" + axis + "\"");
        double v = needNumber(cmd, "value");
        if (v < -1 || v > 1) throw BadCommand("\"value\" must be -1..1");
        input.setAxis(axis, float(v));
        return json::object();
    }
    if (name == "button") {
        std::string button = needString(cmd, "name");
        if (button != "Jump") throw BadCommand("unknown button \"" + button + "\"");
        input.pressButton(button);
        host_.runFrame();
        return frameAnswer();
    }
    if (name == "click") {
        Object& o = needObject(cmd);
        if (!engine.system<UiSystem>().click(o)) throw BadCommand(o.name + " is not a UI element");
        host_.runFrames(2);
        return frameAnswer();
    }
    if (name == "get") return {{"object", describeObject(needObject(cmd))}};
    if (name == "find") {
        std::string n = needString(cmd, "name");
        return {{"paths", allPaths([&](const Object& o) { return o.name == n; })}};
    }
    if (name == "objects") {
        if (!cmd.contains("component"))
            return {{"paths", allPaths([](const Object&) { return true; })}};
        std::string kind = needString(cmd, "component");
        return {{"paths", allPaths([&](const Object& o) {
                     for (auto& c : o.components())
                         if (c->typeName() == kind) return true;
                     return false;
                 })}};
    }
    if (name == "field") {
        Object& o = needObject(cmd);
        Behaviour& b = needBehaviour(o, needString(cmd, "component"));
        std::string field = needString(cmd, "name");
        const FieldInfo* f = b.classInfo().field(field);
        if (!f) throw BadCommand(std::string(b.typeName()) + " has no field " + field);
        return {{"value", fieldToJson(f->get(b))}};
    }
    if (name == "call") {
        Object& o = needObject(cmd);
        Behaviour& b = needBehaviour(o, needString(cmd, "component"));
        std::string method = needString(cmd, "method");
        const MethodInfo* m = b.classInfo().method(method);
        if (!m) throw BadCommand(std::string(b.typeName()) + " has no method " + method);
        bool hasArg = cmd.contains("arg");
        if (hasArg != m->takesInt)
            throw BadCommand(method +
                             (m->takesInt ? " takes an int \"arg\"" : " takes no \"arg\""));
        m->call(b, hasArg ? needInt(cmd, "arg") : 0);
        host_.runFrame();
        return frameAnswer();
    }
    if (name == "prefs") {
        json p = json::object();
        for (auto& [k, v] : Services::get().prefs().all()) p[k] = v;
        return {{"prefs", p}};
    }
    if (name == "setpref") {
        std::string key = needString(cmd, "key");
        if (!Preferences::isValidKey(key)) throw BadCommand("bad preference key");
        Services::get().prefs().setInt(key, needInt(cmd, "value"));
        return json::object();
    }
    if (name == "delpref") {
        std::string key = needString(cmd, "key");
        if (!Preferences::isValidKey(key)) throw BadCommand("bad preference key");
        Services::get().prefs().deleteKey(key);
        return json::object();
    }
    if (name == "log") return {{"lines", host_.takeLog()}};
    if (name == "events") return {{"events", host_.takeEvents()}};
    if (name == "state") {
        const auto& overlays = engine.system<RenderSystem>().lastDrawList().overlays;
        float fader = 0;
        if (!overlays.empty()) fader = overlays.back().tint.a;  // the front-most, drawn last
        return {{"scene", engine.activeSceneName()}, {"frame", engine.time.frameCount},
                {"time", engine.time.time},          {"timeScale", engine.time.timeScale},
                {"multiTouch", input.multiTouch()},  {"fader", fader}};
    }
    if (name == "network") {
        const json& v = need(cmd, "online");
        if (!v.is_boolean()) throw BadCommand("\"online\" must be true or false");
        host_.platform().setNetworkReachable(v.get<bool>());
        return json::object();
    }
    if (name == "ads") {
        std::string fill = needString(cmd, "fill");
        if (fill != "always" && fill != "never")
            throw BadCommand("\"fill\" must be \"always\" or \"never\"");
        host_.ads().setFill(fill == "always" ? TestAdService::Fill::Always
                                             : TestAdService::Fill::Never);
        if (cmd.contains("latency")) host_.ads().setLatency(needCount(cmd, "latency"));
        return json::object();
    }
    if (name == "screenshot") {
        std::string file = needString(cmd, "file");
        if (!shooter_) throw BadCommand("screenshot needs --render");
        std::string why;
        if (!shooter_->save(file, why)) throw BadCommand(why);
        return {{"file", file}};
    }
    if (name == "quit") {
        quitting_ = true;
        return json::object();
    }
    throw BadCommand("unknown command \"" + name + "\"");
}

}  // namespace tn
