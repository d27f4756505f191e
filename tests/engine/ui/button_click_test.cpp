/*
 * Drives UI buttons with simulated pointer input and compares the click events they record with
 * the expected list, order included. Tests place buttons through the fixture, then send Down, an
 * optional Move and Up through `pointer`, or feed a finger or `ui.click` and run frames before
 * looking at the result. `events` gathers what listeners and bound targets report, so the
 * table-driven tests clear it and destroy their buttons for every case to keep cases independent.
 */
#include <gtest/gtest.h>

#include <functional>

#include "tests/engine/ui/ui_fixture.h"

namespace tn {
namespace {

using ButtonClick = UiFixture;

// `lower` and `upper` overlap around the centre; `upper` is the later sibling, drawn on top.
TEST_F(ButtonClick, PressAndReleaseDecideTheClick) {
    // `setup` alters only the upper button, before the press; `expected` is the whole event list,
    // so an extra click fails as surely as a missing one.
    struct Case {
        const char* name;
        std::function<void(Button& upper)> setup;
        Vec2 press, release;
        std::vector<std::string> expected;
    };
    // The upper button is 300 by 100 around x = 100, so it spans x from -50 to 250: 0 and 150 hit
    // it, -150 misses it, and y = 300 is above both buttons.
    const Vec2 overlap{0, 0}, onlyLower{-150, 0}, onlyUpper{150, 0}, empty{0, 300};
    const auto none = [](Button&) {};
    const std::vector<Case> cases = {
        {"press and release on it", none, onlyUpper, onlyUpper, {"upper:click"}},
        {"topmost wins", none, overlap, overlap, {"upper:click"}},
        {"released elsewhere", none, overlap, empty, {}},
        {"released over another button", none, onlyUpper, onlyLower, {}},
        {"not interactable: takes the press, no click",
         [](Button& b) { b.setInteractable(false); },
         overlap,
         overlap,
         {}},
        {"image not a touch target: the press goes through",
         [](Button& b) { b.object().get<Image>()->setRaycastTarget(false); },
         overlap,
         overlap,
         {"lower:click"}},
        {"image switched off",
         [](Button& b) { b.object().get<Image>()->setEnabled(false); },
         overlap,
         overlap,
         {"lower:click"}},
        {"hidden",
         [](Button& b) { b.object().setActive(false); },
         overlap,
         overlap,
         {"lower:click"}},
        {"pressed on nothing, released on it", none, empty, onlyUpper, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Button& lower = button("lower", {-100, 0});
        Button& upper = button("upper", {100, 0}, {300, 100});
        c.setup(upper);
        events.clear();
        pointer(Phase::Down, c.press);
        pointer(Phase::Move, c.release);
        pointer(Phase::Up, c.release);
        EXPECT_EQ(events, c.expected);
        // Both go at once, since the next case puts buttons of the same names in the same places
        // and a leftover would take its presses.
        engine.destroyImmediate(lower.object());
        engine.destroyImmediate(upper.object());
    }
}

TEST_F(ButtonClick, TapWithinOneFrameClicksOnce) {
    button("ok", {0, 0});
    // Both phases are set before a frame runs. The extra frames afterwards would expose a second
    // click from the same tap.
    input.setFinger(0, Phase::Down, canvasToScreen({600, 400}));
    input.setFinger(0, Phase::Up, canvasToScreen({600, 400}));
    frames(3);
    EXPECT_EQ(events, std::vector<std::string>{"ok:click"});
}

TEST_F(ButtonClick, BindingsRunBeforeListeners) {
    Object& target = engine.createObject("target");
    recorder(target);
    Button& b = button("ok", {0, 0});
    // The 7 is the argument handed to the target, which records it as "hit 7".
    b.onClick.push_back({&target, "", "hit", 7, true});
    b.onClick.push_back({nullptr, "", "missing"});  // a gone target is skipped
    pointer(Phase::Down, {0, 0});
    pointer(Phase::Up, {0, 0});
    EXPECT_EQ(events, (std::vector<std::string>{"target:hit 7", "ok:click"}));
}

// A dimmed button answers a tap through `onDisabledClick`, and only a tap that began and ended
// while it was dimmed, on it; an awake button's tap never reaches those bindings.
TEST_F(ButtonClick, DimmedButtonAnswersATapThroughItsOwnBindings) {
    struct Case {
        const char* name;
        bool dimmedAtPress, dimmedAtLift;
        Vec2 lift;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"dimmed tap", true, true, {0, 0}, {"target:hit 2"}},
        {"dimmed, lifted elsewhere", true, true, {0, 300}, {}},
        {"woke while pressed", true, false, {0, 0}, {}},
        {"dimmed while pressed", false, true, {0, 0}, {}},
        {"awake tap", false, false, {0, 0}, {"ok:click"}},
    };
    // Created once outside the loop, because each case's binding points to it while the buttons
    // come and go.
    Object& target = engine.createObject("target");
    recorder(target);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Button& b = button("ok", {0, 0});
        b.onDisabledClick.push_back({&target, "", "hit", 2, true});
        events.clear();
        b.setInteractable(!c.dimmedAtPress);
        pointer(Phase::Down, {0, 0});
        // Changing the state between press and lift is what separates the mixed cases: "woke while
        // pressed" goes down dimmed and up awake, and neither kind of click results.
        b.setInteractable(!c.dimmedAtLift);
        pointer(Phase::Move, c.lift);
        pointer(Phase::Up, c.lift);
        EXPECT_EQ(events, c.expected);
        engine.destroyImmediate(b.object());
    }
}

TEST_F(ButtonClick, ClickHelperTapsTheCentreLikeAFinger) {
    Button& ok = button("ok", {300, -200});
    // At 10 by 10 around the origin the label is clear of the button at (300, -200) until it is
    // enlarged below.
    Object& label = element("label", {0, 0}, {10, 10});
    EXPECT_FALSE(ui.click(engine.createObject("not ui")));

    ASSERT_TRUE(ui.click(ok.object()));
    frames(2);
    EXPECT_EQ(events, std::vector<std::string>{"ok:click"});
    EXPECT_FALSE(input.pointerHeld());

    ok.setInteractable(false);
    ui.click(ok.object());
    frames(2);
    // `events` is not cleared in this test, so a size of 1 is still the first click.
    EXPECT_EQ(events.size(), 1u);

    // A touch target over the button (a dimming layer) takes the tap.
    ok.setInteractable(true);
    // Around the origin this reaches 600 sideways and 400 up and down, which covers the button's
    // centre.
    label.get<UiRect>()->setSize({1200, 800});
    ui.click(ok.object());
    frames(2);
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(ButtonClick, AChildImageBelongsToItsButton) {
    Button& ok = button("ok", {0, 0});
    // The icon spans 25 units each way from the centre, so both the press and the release at (10,
    // 10) land on it, yet the click is the button's.
    element("icon", {0, 0}, {50, 50}, &ok.object());
    pointer(Phase::Down, {0, 0});
    pointer(Phase::Up, {10, 10});
    EXPECT_EQ(events, std::vector<std::string>{"ok:click"});
}

TEST_F(ButtonClick, AListenerMayDestroyItsButton) {
    Button& ok = button("ok", {0, 0});
    // `ok` dangles once this listener has run, so the next one must not touch it; that it still
    // runs shows the remaining listeners outlive the button.
    ok.addListener([&] { engine.destroyImmediate(ok.object()); });
    ok.addListener([&] { events.push_back("after"); });
    pointer(Phase::Down, {0, 0});
    pointer(Phase::Up, {0, 0});
    EXPECT_EQ(events, (std::vector<std::string>{"ok:click", "after"}));
    EXPECT_EQ(engine.find("Canvas/ok"), nullptr);
}

}  // namespace
}  // namespace tn
