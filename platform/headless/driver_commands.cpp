/*
 * Carries out the test driver's commands. A table maps each command's name to a function that
 * checks the arguments, acts on the game in the session and returns the fields its answer adds;
 * what is wrong with a command is thrown as BadCommand. Touches, the back key and buttons are set
 * on the input first and a frame is run after, so the game has met them by the time the answer
 * goes out. Commands that only read or set something, such as a preference or an axis, run no
 * frame: their effect on play waits for a later command that does.
 */
#include "platform/headless/driver_commands.h"

#include <cmath>
#include <functional>

#include "engine/content/languages.h"
#include "engine/core/registry.h"
#include "engine/input/input.h"
#include "engine/render/render_system.h"
#include "engine/services/services.h"
#include "engine/ui/ui_system.h"
#include "platform/headless/driver.h"
#include "platform/headless/driver_args.h"
#include "platform/headless/object_view.h"

namespace tn::driver {
namespace {

Engine& engineOf(Session& s) {
    return s.host.engine();
}

Input& inputOf(Session& s) {
    return s.host.engine().system<Input>();
}

// Called after a command's frames have run, so the number is that of the state the caller finds
// next.
json frameAnswer(Session& s) {
    return {{"frame", engineOf(s).time.frameCount}};
}

// Keeps the paths of the objects `keep` accepts, walking down from each root. It starts from an
// empty array, so no match answers [] and not null.
json allPaths(const std::function<bool(const Object&)>& keep) {
    json paths = json::array();
    for (Object* r : Engine::current().roots())
        r->visit([&](Object& o) {
            if (keep(o)) paths.push_back(driverPath(o));
        });
    return paths;
}

// ---- time and scenes ---------------------------------------------------------------------

json load(Session& s, const json& cmd) {
    std::string scene = needString(cmd, "scene");
    if (!engineOf(s).loadSceneNow(scene)) throw BadCommand(engineOf(s).lastLoadError());
    // The scene gets one frame before the answer, and the name is then read from the engine, not
    // repeated from the command.
    s.host.runFrame();
    return {{"scene", engineOf(s).activeSceneName()}};
}

json frames(Session& s, const json& cmd) {
    s.host.runFrames(needCount(cmd, "n"));
    return frameAnswer(s);
}

json seconds(Session& s, const json& cmd) {
    double seconds = needNumber(cmd, "s");
    if (seconds < 0 || seconds > 100000) throw BadCommand("\"s\" must be 0..100000");
    // Sixty frames make a second, and a part of a frame is rounded up: 0.06 s is 3.6 and runs 4
    // frames. Taking off 1e-9 first keeps a product that rounding left just above a whole number
    // from costing a frame more. The limit of 100000 s gives 6000000 frames, well within an int.
    s.host.runFrames(int(std::ceil(seconds * 60 - 1e-9)));
    return frameAnswer(s);
}

json quit(Session& s, const json&) {
    s.quitting = true;
    return json::object();
}

// ---- input -------------------------------------------------------------------------------

json pointer(Session& s, const json& cmd) {
    Phase phase = needPhase(cmd);
    Vec2 p = toScreen({needFloat(cmd, "x"), needFloat(cmd, "y")}, cmd);
    // Left out, the finger is 0. All the arguments are read before the input is touched, so a bad
    // one leaves the fingers as they were.
    int finger = cmd.contains("finger") ? needInt(cmd, "finger", 0, 9) : 0;
    inputOf(s).setFinger(finger, phase, p);
    s.host.runFrame();
    return frameAnswer(s);
}

json tap(Session& s, const json& cmd) {
    Vec2 p = toScreen({needFloat(cmd, "x"), needFloat(cmd, "y")}, cmd);
    // Down and up each get a frame of their own, so the game sees the finger pressed in one and
    // released in the next.
    inputOf(s).setFinger(0, Phase::Down, p);
    s.host.runFrame();
    inputOf(s).setFinger(0, Phase::Up, p);
    s.host.runFrame();
    return frameAnswer(s);
}

json drag(Session& s, const json& cmd) {
    Vec2 from = toScreen(needPoint(cmd, "from"), cmd);
    Vec2 to = toScreen(needPoint(cmd, "to"), cmd);
    int n = needCount(cmd, "frames");
    Input& input = inputOf(s);
    input.setFinger(0, Phase::Down, from);
    s.host.runFrame();
    // The moves are evenly spaced and the last has t = 1, so the finger is at `to` before it
    // lifts. From x 0 to 100 in 4 frames it goes to 25, 50, 75 and 100, and with the press and the
    // release 6 frames run. With n = 0 the loop is skipped, so nothing divides by zero and the
    // finger lifts at `to` without a move.
    for (int i = 1; i <= n; ++i) {
        float t = float(i) / float(n);
        input.setFinger(0, Phase::Move, from + (to - from) * t);
        s.host.runFrame();
    }
    input.setFinger(0, Phase::Up, to);
    s.host.runFrame();
    return frameAnswer(s);
}

json key(Session& s, const json& cmd) {
    if (needString(cmd, "key") != "back") throw BadCommand("\"key\" must be \"back\"");
    Phase phase = needPhase(cmd);
    // A move is a valid phase for a pointer but not for a key; without this check the comparison
    // below would take it for a release.
    if (phase == Phase::Move) throw BadCommand("\"phase\" must be \"down\" or \"up\"");
    inputOf(s).setBackKey(phase == Phase::Down);
    s.host.runFrame();
    return frameAnswer(s);
}

json axis(Session& s, const json& cmd) {
    std::string axis = needString(cmd, "name");
    if (axis != "Horizontal") throw BadCommand("unknown axis \"" + axis + "\"");
    double v = needNumber(cmd, "value");
    if (v < -1 || v > 1) throw BadCommand("\"value\" must be -1..1");
    // Runs no frame, so several inputs can be set up before the game sees them together.
    inputOf(s).setAxis(axis, float(v));
    return json::object();
}

json button(Session& s, const json& cmd) {
    std::string button = needString(cmd, "name");
    if (button != "Jump") throw BadCommand("unknown button \"" + button + "\"");
    inputOf(s).pressButton(button);
    s.host.runFrame();
    return frameAnswer(s);
}

json click(Session& s, const json& cmd) {
    Object& o = needObject(cmd);
    // The object goes straight to the UI system, with no finger and no screen point; a refusal
    // there becomes the command's error.
    if (!engineOf(s).system<UiSystem>().click(o)) throw BadCommand(o.name + " is not a UI element");
    s.host.runFrames(2);
    return frameAnswer(s);
}

// ---- reading and calling objects ---------------------------------------------------------

json get(Session&, const json& cmd) {
    return {{"object", describeObject(needObject(cmd))}};
}

json find(Session&, const json& cmd) {
    // Names are compared whole. Objects that share the name are listed apart by their paths, and
    // an unknown name gives an empty list, not an error.
    std::string n = needString(cmd, "name");
    return {{"paths", allPaths([&](const Object& o) { return o.name == n; })}};
}

json objects(Session&, const json& cmd) {
    if (!cmd.contains("component"))
        return {{"paths", allPaths([](const Object&) { return true; })}};
    std::string kind = needString(cmd, "component");
    return {{"paths", allPaths([&](const Object& o) {
                 // The first component of the kind settles it, so an object with two of them is
                 // still listed once.
                 for (auto& c : o.components())
                     if (c->typeName() == kind) return true;
                 return false;
             })}};
}

json field(Session&, const json& cmd) {
    Object& o = needObject(cmd);
    Behaviour& b = needBehaviour(o, needString(cmd, "component"));
    std::string field = needString(cmd, "name");
    // Only what the class registered in its describe() is found: ShowcaseScript answers for
    // "glideTime" but not for its private home_.
    const FieldInfo* f = b.classInfo().field(field);
    if (!f) throw BadCommand(std::string(b.typeName()) + " has no field " + field);
    return {{"value", fieldToJson(f->get(b))}};
}

json call(Session& s, const json& cmd) {
    Object& o = needObject(cmd);
    Behaviour& b = needBehaviour(o, needString(cmd, "component"));
    std::string method = needString(cmd, "method");
    const MethodInfo* m = b.classInfo().method(method);
    if (!m) throw BadCommand(std::string(b.typeName()) + " has no method " + method);
    bool hasArg = cmd.contains("arg");
    // "arg" has to be there exactly when the method takes an int. A surplus one is refused too,
    // not silently dropped.
    if (hasArg != m->takesInt)
        throw BadCommand(method + (m->takesInt ? " takes an int \"arg\"" : " takes no \"arg\""));
    // The 0 only fills the parameter for a method that takes none.
    m->call(b, hasArg ? needInt(cmd, "arg") : 0);
    s.host.runFrame();
    return frameAnswer(s);
}

// ---- preferences, records and the platform -----------------------------------------------

std::string needPrefKey(const json& cmd) {
    std::string key = needString(cmd, "key");
    // Setting and deleting both read their key through here, so a malformed one is refused before
    // the preferences are touched.
    if (!Preferences::isValidKey(key)) throw BadCommand("bad preference key");
    return key;
}

json prefs(Session&, const json&) {
    json p = json::object();
    for (auto& [k, v] : Services::get().prefs().all()) p[k] = v;
    return {{"prefs", p}};
}

json setpref(Session&, const json& cmd) {
    std::string key = needPrefKey(cmd);
    // The value is read before setInt is entered, so one that is not an int leaves the old
    // preference in place.
    Services::get().prefs().setInt(key, needInt(cmd, "value"));
    return json::object();
}

json delpref(Session&, const json& cmd) {
    Services::get().prefs().deleteKey(needPrefKey(cmd));
    return json::object();
}

json log(Session& s, const json&) {
    return {{"lines", s.host.takeLog()}};
}

json events(Session& s, const json&) {
    return {{"events", s.host.takeEvents()}};
}

// Empty when no string table is current.
std::string languageInForce(Session& s) {
    const StringTable* t = engineOf(s).system<Languages>().current();
    return t ? t->code : std::string();
}

json state(Session& s, const json&) {
    Engine& engine = engineOf(s);
    const auto& overlays = engine.system<RenderSystem>().lastDrawList().overlays;
    // Stays 0, fully clear, when the last draw list had no overlay.
    float fader = 0;
    if (!overlays.empty()) fader = overlays.back().tint.a;  // the front-most, drawn last
    return {{"scene", engine.activeSceneName()},
            {"frame", engine.time.frameCount},
            {"time", engine.time.time},
            {"timeScale", engine.time.timeScale},
            {"multiTouch", inputOf(s).multiTouch()},
            {"fader", fader},
            {"language", languageInForce(s)}};
}

// Chooses the language as the grown-ups' settings would, through its preference key: a code of
// lang/languages.yaml, or "device" for the device's own. The texts change at once.
json language(Session& s, const json& cmd) {
    std::string code = needString(cmd, "code");
    Languages& languages = engineOf(s).system<Languages>();
    Preferences& prefs = Services::get().prefs();
    if (code == "device") {
        prefs.deleteKey(Languages::kChoiceKey);
    } else {
        // The preference holds the index plus one: the language at index 2 is stored as 3, and 0
        // is never written here. Code that reads the key has to count the same way.
        int index = languages.indexOf(code);
        if (index < 0) {
            std::string known;
            for (const StringTable& t : languages.tables()) known += " " + t.code;
            throw BadCommand("no language '" + code + "'; there are:" + known + " and device");
        }
        prefs.setInt(Languages::kChoiceKey, index + 1);
    }
    // Has to follow the change of the preference. The answer then reads the language from the
    // engine, so after "device" it gives a real code and not the word sent.
    languages.refresh();
    return {{"language", languageInForce(s)}};
}

json network(Session& s, const json& cmd) {
    const json& v = need(cmd, "online");
    // Checked first because get<bool>() on any other JSON type throws the library's own error; 1
    // and "true" are refused as well.
    if (!v.is_boolean()) throw BadCommand("\"online\" must be true or false");
    s.host.platform().setNetworkReachable(v.get<bool>());
    return json::object();
}

json ads(Session& s, const json& cmd) {
    std::string fill = needString(cmd, "fill");
    if (fill != "always" && fill != "never")
        throw BadCommand("\"fill\" must be \"always\" or \"never\"");
    s.host.ads().setFill(fill == "always" ? TestAdService::Fill::Always
                                          : TestAdService::Fill::Never);
    // Without "latency" the service keeps the one it had.
    if (cmd.contains("latency")) s.host.ads().setLatency(needCount(cmd, "latency"));
    return json::object();
}

json screenshot(Session& s, const json& cmd) {
    std::string file = needString(cmd, "file");
    if (!s.shooter) throw BadCommand("screenshot needs --render");
    std::string why;
    if (!s.shooter->save(file, why)) throw BadCommand(why);
    return {{"file", file}};
}

}  // namespace

// Built on the first call and shared from then on. The keys are views of string literals, which
// last as long as the program. A new command needs its function, with the signature of Command,
// and an entry here.
const std::map<std::string_view, Command>& commands() {
    static const std::map<std::string_view, Command> table = {
        {"load", load},         {"frames", frames},   {"seconds", seconds},
        {"pointer", pointer},   {"tap", tap},         {"drag", drag},
        {"key", key},           {"axis", axis},       {"button", button},
        {"click", click},       {"get", get},         {"find", find},
        {"objects", objects},   {"field", field},     {"call", call},
        {"prefs", prefs},       {"setpref", setpref}, {"delpref", delpref},
        {"log", log},           {"events", events},   {"state", state},
        {"network", network},   {"ads", ads},         {"screenshot", screenshot},
        {"language", language}, {"quit", quit},
    };
    return table;
}

}  // namespace tn::driver
