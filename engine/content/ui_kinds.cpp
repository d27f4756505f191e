// Scene-file loaders of the UI components.
#include "engine/content/component_kinds.h"
#include "engine/content/languages.h"
#include "engine/content/values.h"
#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/on_screen_controls.h"
#include "engine/ui/pointer_bindings.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"

namespace tn {

// An empty list of allowed keys means that a Canvas entry with a key in it is an error, while one
// with nothing after it passes.
void loadCanvas(Build&, Object& o, const yaml::Node& p) {
    checkKeys(p, {}, "a Canvas");
    o.add<Canvas>();
}

// The anchored position last: anchor and pivot changes keep it.
void loadUiRect(Build&, Object& o, const yaml::Node& p) {
    // The keys are checked before the component is added, so a misspelt key stops the load here.
    checkKeys(p, {"anchor", "pivot", "size", "anchoredPosition"}, "a RectTransform");
    auto& r = o.add<UiRect>();
    // An absent key gives a false node and the component keeps its own default. A key written with
    // no value is a true node holding null, which readVec2 rejects, so "anchor:" left blank is an
    // error and no default.
    if (p["anchor"]) r.setAnchor(readVec2(p["anchor"]));
    if (p["pivot"]) r.setPivot(readVec2(p["pivot"]));
    if (p["size"]) r.setSize(readVec2(p["size"]));
    if (p["anchoredPosition"]) r.setAnchoredPosition(readVec2(p["anchoredPosition"]));
}

void loadImage(Build& b, Object& o, const yaml::Node& p) {
    checkKeys(p, {"sprite", "color", "fillAmount", "raycastTarget", "enabled"}, "an Image");
    auto& i = o.add<Image>();
    if (p["sprite"]) i.setSprite(b.sprites.get(p["sprite"]));
    if (p["color"]) i.setColor(readColor(p["color"]));
    if (p["fillAmount"]) i.setFillAmount(readFloat(p["fillAmount"]));
    if (p["raycastTarget"]) i.setRaycastTarget(readBool(p["raycastTarget"]));
    if (p["enabled"]) i.setEnabled(readBool(p["enabled"]));
}

// The engine's languages, their tables read from the scene's content folder if no one read
// them before (a scene loaded without the game's host, as a test does).
const Languages& languages(const Build& b, const yaml::Node& at) {
    // Engine::current() is reached after this test, so a keyed text read with no engine ends in an
    // error at its key.
    if (!Engine::exists()) fail(at, "a keyed text is read into an engine's scene");
    Languages& l = Engine::current().system<Languages>();
    std::string error;
    // Tables already loaded are used as they stand, so the content folder of a later scene is not
    // read. A failed load is reported at the key that asked for it.
    if (!l.loaded() && !l.load(*b.files, {b.contentDir()}, error)) fail(at, error);
    // Asked again because load can succeed and still leave no tables; the lookup in loadText needs
    // them.
    if (!l.loaded()) fail(at, "no lang/languages.yaml in the content folder to look keys up in");
    return l;
}

void loadText(Build& b, Object& o, const yaml::Node& p) {
    checkKeys(p, {"text", "key", "fontSize", "color", "alignment", "enabled"}, "a Text");
    auto& t = o.add<Text>();
    if (p["text"]) t.setText(readText(p["text"]));
    if (const yaml::Node k = p["key"]) {
        // The error points at the key, whichever of the two comes first in the file.
        if (p["text"]) fail(k, "a Text has a text or a key, not both");
        std::string key = readText(k);
        const Languages& l = languages(b, k);
        // The key is looked up in the reference language while loading, so a mistyped one fails
        // here with its position. It is moved away below, after its last use.
        if (!l.reference()->find(key))
            fail(k, "no text keyed '" + key + "' in " + l.reference()->file);
        l.show(t, std::move(key));
    }
    if (auto n = p["fontSize"]) {
        float size = readFloat(n);
        // Zero is rejected along with negative sizes; 0.5 passes.
        if (size <= 0) fail(n, "a font size must be above 0");
        t.setFontSize(size);
    }
    if (p["color"]) t.setColor(readColor(p["color"]));
    if (p["alignment"])
        t.setAlignment(readEnum<TextAlignment>(p["alignment"], {{"left", TextAlignment::Left},
                                                                {"center", TextAlignment::Center},
                                                                {"right", TextAlignment::Right}}));
    if (p["enabled"]) t.setEnabled(readBool(p["enabled"]));
}

void loadButton(Build& b, Object& o, const yaml::Node& p) {
    checkKeys(p, {"onClick", "onDisabledClick", "interactable", "disabledTint"}, "a Button");
    auto& button = o.add<Button>();
    if (p["interactable"]) button.setInteractable(readBool(p["interactable"]));
    if (p["disabledTint"]) button.setDisabledTint(readColor(p["disabledTint"]));
    // The bindings are resolved in a deferred step. The lambda copies the list's handle but refers
    // to the Build and the button, so both, and the Document behind the handle, must still be
    // there when it runs.
    if (yaml::Node list = p["onClick"])
        b.later([&b, &button, list] { button.onClick = b.bindings(list); });
    if (yaml::Node list = p["onDisabledClick"])
        b.later([&b, &button, list] { button.onDisabledClick = b.bindings(list); });
}

void loadPointerBindings(Build& b, Object& o, const yaml::Node& p) {
    checkKeys(p, {"down", "drag", "up"}, "an EventTrigger");
    auto& t = o.add<PointerBindings>();
    // Each key is paired with the address of the member it fills, so one loop serves all three.
    for (auto entry : {std::pair{"down", &t.down}, {"drag", &t.drag}, {"up", &t.up}}) {
        // Copied out of the loop variable because the deferred lambda outlives the iteration; it
        // captures this pointer by value.
        auto* slot = entry.second;
        if (yaml::Node list = p[entry.first])
            b.later([&b, slot, list] { *slot = b.bindings(list); });
    }
}

void loadJoystick(Build&, Object& o, const yaml::Node& p) {
    checkKeys(p, {"axis", "radius", "deadZone"}, "a Joystick");
    auto& j = o.add<Joystick>();
    if (p["axis"]) j.axis = readText(p["axis"]);
    if (p["radius"]) j.radius = readFloat(p["radius"]);
    if (auto n = p["deadZone"]) {
        j.deadZone = readFloat(n);
        // 0 is allowed and 1 is not: 0.99 passes, 1 fails.
        if (!(j.deadZone >= 0 && j.deadZone < 1)) fail(n, "a dead zone must lie in 0..1");
    }
}

void loadVirtualButton(Build&, Object& o, const yaml::Node& p) {
    checkKeys(p, {"button"}, "a VirtualButton");
    auto& b = o.add<VirtualButton>();
    if (p["button"]) b.button = readText(p["button"]);
}

}  // namespace tn
