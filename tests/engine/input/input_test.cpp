/*
 * Checks how reports of fingers, the back key, axes and buttons become what game code reads in a
 * frame. Reports go in first, beginFrame() makes them readable, and endFrame() drops the one-frame
 * edges, while fingers still down and axis values carry over. All tests but the last make these
 * calls by hand on a bare Input. The last one lets Engine::frame() do it and reads from inside a
 * behaviour's update().
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/registry.h"

namespace tn {
namespace {

struct Report {
    int finger;
    Phase phase;
    Vec2 at{};
};

// The defaulted comparison lets a test check all three flags at once; the expected tables write
// them as {down, up, held}.
struct PointerState {
    bool down, up, held;
    friend bool operator==(const PointerState&, const PointerState&) = default;
};

// Reports, then runs the frame's latch, reads the pointer and ends the frame.
PointerState step(Input& in, const std::vector<Report>& reports) {
    for (const Report& r : reports) in.setFinger(r.finger, r.phase, r.at);
    in.beginFrame();
    // Read between the two calls: the edges hold only until endFrame().
    PointerState s{in.pointerDown(), in.pointerUp(), in.pointerHeld()};
    in.endFrame();
    return s;
}

// The outer index of `frames` is the frame and matches the index in `expected`; an empty inner
// list is a frame without news.
struct EdgeCase {
    const char* name;
    std::vector<std::vector<Report>> frames;
    std::vector<PointerState> expected;
};

// Both edges can be set in one frame. A tap inside a frame gives {1, 1, 0}, since the finger is up
// by the latch, while a lift and new press gives {1, 1, 1}. A second Down without an Up between is
// no new press, and an Up without a Down leaves no edge.
TEST(InputPointer, EdgesFollowTheReportsOfEachFrame) {
    const Phase D = Phase::Down, M = Phase::Move, U = Phase::Up;
    const std::vector<EdgeCase> cases = {
        {"tap over two frames", {{{0, D}}, {{0, U}}}, {{1, 0, 1}, {0, 1, 0}}},
        {"tap within one frame", {{{0, D}, {0, U}}, {}}, {{1, 1, 0}, {0, 0, 0}}},
        {"held without news", {{{0, D}}, {}, {{0, M}}}, {{1, 0, 1}, {0, 0, 1}, {0, 0, 1}}},
        {"up without down", {{{0, U}}, {{0, M}}}, {{0, 0, 0}, {0, 0, 0}}},
        {"down again while held", {{{0, D}}, {{0, D}}}, {{1, 0, 1}, {0, 0, 1}}},
        {"lift and press in one frame", {{{0, D}}, {{0, U}, {0, D}}}, {{1, 0, 1}, {1, 1, 1}}},
        {"a later finger never becomes primary",
         {{{0, D}}, {{1, D}}, {{0, U}}, {{1, U}}},
         {{1, 0, 1}, {0, 0, 1}, {0, 1, 0}, {0, 0, 0}}},
    };
    for (const EdgeCase& c : cases) {
        // A fresh Input for each case, so no finger stays down from the case before.
        Input in;
        for (size_t f = 0; f < c.frames.size(); ++f)
            EXPECT_EQ(step(in, c.frames[f]), c.expected[f]) << c.name << ", frame " << f;
    }
}

TEST(InputPointer, PositionIsThePrimaryFingers) {
    Input in;
    step(in, {{0, Phase::Down, {10, 20}}, {1, Phase::Down, {500, 500}}});
    EXPECT_EQ(in.pointerPosition(), (Vec2{10, 20}));
    // Finger 1 reports first here, so the position must follow the primary finger and not the
    // first report of the frame.
    step(in, {{1, Phase::Move, {600, 600}}, {0, Phase::Move, {30, 40}}});
    EXPECT_EQ(in.pointerPosition(), (Vec2{30, 40}));
    step(in, {{0, Phase::Up, {35, 45}}});
    EXPECT_EQ(in.pointerPosition(), (Vec2{35, 45}));  // the point where it lifted
}

TEST(InputTouches, MultiTouchOffIgnoresLaterFingersUntilTheyLift) {
    struct Case {
        bool multiTouch;
        int countWithTwoDown;
        bool secondCountsAfterFirstLifts;
    };
    // With multi-touch on, both fingers count, and finger 1 still counts after finger 0 lifts.
    // With it off, only finger 0 counts, and finger 1 stays ignored while it remains down, so the
    // count falls to 0.
    for (Case c : {Case{true, 2, true}, Case{false, 1, false}}) {
        Input in;
        in.setMultiTouch(c.multiTouch);
        step(in, {{0, Phase::Down, {1, 1}}, {1, Phase::Down, {2, 2}}});
        EXPECT_EQ(in.touchCount(), c.countWithTwoDown) << c.multiTouch;
        // step() ends the frame, so the lifted finger 0 is already gone from the touches counted
        // below.
        step(in, {{0, Phase::Up, {1, 1}}});
        step(in, {{1, Phase::Move, {3, 3}}});
        EXPECT_EQ(in.touchCount(), c.secondCountsAfterFirstLifts ? 1 : 0) << c.multiTouch;
        // Holds in both cases: even when finger 1 counts as a touch, it does not take over as the
        // pointer once the primary finger has lifted.
        EXPECT_FALSE(in.pointerHeld());
        // Once lifted, the ignored finger counts again on its next press.
        PointerState s = step(in, {{1, Phase::Up, {3, 3}}, {1, Phase::Down, {4, 4}}});
        EXPECT_TRUE(s.down) << c.multiTouch;
        EXPECT_EQ(in.touchCount(), 1);
    }
}

TEST(InputTouches, PhasesAndOrder) {
    Input in;
    // Finger 3 goes down before finger 1, so index 0 must be finger 3: touches are kept in the
    // order of their presses, not by finger number.
    in.setFinger(3, Phase::Down, {5, 5});
    in.setFinger(1, Phase::Down, {7, 7});
    in.beginFrame();
    ASSERT_EQ(in.touchCount(), 2);
    EXPECT_EQ(in.touch(0).finger, 3);
    EXPECT_EQ(in.touch(1).phase, TouchPhase::Began);
    EXPECT_EQ(in.touch(2).finger, 0);  // past the end: a default touch
    EXPECT_EQ(in.touch(-1).finger, 0);
    in.endFrame();

    in.setFinger(3, Phase::Move, {6, 5});
    // A Move to the point where the finger already is; it must read Stationary, so the phase comes
    // from a change of position and not from the report alone.
    in.setFinger(1, Phase::Move, {7, 7});
    in.beginFrame();
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(in.touch(0).position, (Vec2{6, 5}));
    EXPECT_EQ(in.touch(1).phase, TouchPhase::Stationary);
    in.endFrame();

    in.setFinger(3, Phase::Up, {6, 5});
    in.beginFrame();
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Ended);
    // An ended touch can be read until here; then it is removed and finger 1 slides from index 1
    // to index 0. An index is therefore no lasting name for a finger.
    in.endFrame();
    EXPECT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touch(0).finger, 1);
}

// A quick tap (down and up between two frames) reads pressed and held in the next frame, so a
// behaviour that asks whether the key is held sees it too.
TEST(InputBackKey, PressReadsOnceHeldFollowsTheKey) {
    struct Case {
        const char* name;
        std::vector<std::vector<bool>> frames;        // key reports before each frame
        std::vector<std::pair<bool, bool>> expected;  // (down, held) per frame
    };
    // A press counts only after a release: {true}, {true} reads down once, while {false, true} in
    // one frame while held reads down again. A release alone gives neither flag.
    const std::vector<Case> cases = {
        {"press, hold, release", {{true}, {}, {false}}, {{1, 1}, {0, 1}, {0, 0}}},
        {"press and release within a frame", {{true, false}, {}}, {{1, 1}, {0, 0}}},
        {"two quick taps in two frames", {{true, false}, {true, false}}, {{1, 1}, {1, 1}}},
        {"release, press again within a frame",
         {{true}, {false, true}, {}},
         {{1, 1}, {1, 1}, {0, 1}}},
        {"down reported twice", {{true}, {true}}, {{1, 1}, {0, 1}}},
        {"release without press", {{false}}, {{0, 0}}},
    };
    for (const Case& c : cases) {
        Input in;
        for (size_t f = 0; f < c.frames.size(); ++f) {
            for (bool d : c.frames[f]) in.setBackKey(d);
            in.beginFrame();
            EXPECT_EQ(std::make_pair(in.backKeyDown(), in.backKeyHeld()), c.expected[f])
                << c.name << ", frame " << f;
            in.endFrame();
        }
    }
}

TEST(InputAxis, ClampedAndKeptUntilChanged) {
    Input in;
    EXPECT_EQ(in.axis("Horizontal"), 0.0f);
    // The order matters for NAN: it follows -7, which was read as -1, so reading 0 shows that it
    // resets the axis and does not leave the old value.
    const std::pair<float, float> cases[] = {
        {0.25f, 0.25f}, {2.0f, 1.0f}, {-7.0f, -1.0f}, {NAN, 0.0f}, {-1.0f, -1.0f}};
    for (auto [given, read] : cases) {
        in.setAxis("Horizontal", given);
        // Set once and read over three frames: unlike the edges, an axis value survives
        // endFrame().
        for (int f = 0; f < 3; ++f) {
            in.beginFrame();
            EXPECT_EQ(in.axis("Horizontal"), read) << given << ", frame " << f;
            in.endFrame();
        }
    }
    EXPECT_EQ(in.axis("Vertical"), 0.0f);
}

TEST(InputButton, DownForOneFrame) {
    Input in;
    in.pressButton("Jump");
    EXPECT_FALSE(in.buttonDown("Jump"));  // not before its frame
    in.beginFrame();
    EXPECT_TRUE(in.buttonDown("Jump"));
    EXPECT_FALSE(in.buttonDown("Fire"));
    in.endFrame();
    in.beginFrame();
    EXPECT_FALSE(in.buttonDown("Jump"));
    in.endFrame();
}

// Records what the pointer reads during its update.
class PointerProbe : public Behaviour {
    TN_BEHAVIOUR_CLASS(PointerProbe)
public:
    // Filled once per update(), so its length also tells how many frames the behaviour saw.
    std::vector<PointerState> seen;
    void update() override {
        Input& in = Engine::current().system<Input>();
        seen.push_back({in.pointerDown(), in.pointerUp(), in.pointerHeld()});
    }
};
void PointerProbe::describe(ClassBuilder<PointerProbe>&) {}
TN_REGISTER_BEHAVIOUR(PointerProbe);

TEST(InputInEngine, EdgesAreCurrentDuringUpdateAndClearedAfterTheFrame) {
    Engine engine;
    auto& probe = engine.createObject("probe").add<PointerProbe>();
    Input& in = engine.system<Input>();
    // Reported before frame(), so the press belongs to the frame that follows.
    in.setFinger(0, Phase::Down, {1, 1});
    engine.frame(1.0 / 60);
    // The frame has already ended, so the edge is gone here, though the probe saw it during its
    // update.
    EXPECT_FALSE(in.pointerDown());
    in.setFinger(0, Phase::Up, {1, 1});
    engine.frame(1.0 / 60);
    EXPECT_FALSE(in.pointerUp());
    const std::vector<PointerState> expected = {{1, 0, 1}, {0, 1, 0}};
    EXPECT_EQ(probe.seen, expected);
}

}  // namespace
}  // namespace tn
