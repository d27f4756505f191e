/*
 * Checks how an animator poses its object from keyframes, advances or loops a clip's time, fires
 * named events and switches between states. Clips are built in code by two small helpers and given
 * to the animator as named states; the first one added starts playing without a call to play.
 * Tests then run frames of 0.01 s and read the pose from the object, the time from the animator
 * and the events from a counting component on the same object. Sampling a single track is tested
 * without any engine.
 */
#include "engine/render/animator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/render/sprite_renderer.h"
#include "tests/engine/services/log_capture.h"

namespace tn {

// Counts the animation events that reach it.
class EventCounter : public Behaviour {
    TN_BEHAVIOUR_CLASS(EventCounter)
public:
    void ping() { pings++; }
    void add(int n) { total += n; }
    // Changes the state from inside an event, while the animator is still working through the
    // events of the current clip.
    void jump() { object().get<Animator>()->play("idle"); }
    int pings = 0;
    int total = 0;
};
// The strings registered here are the names that animation events use to find a method. Some
// methods take the event's number and others take nothing.
void EventCounter::describe(ClassBuilder<EventCounter>& c) {
    c.method("ping", &EventCounter::ping)
        .method("add", &EventCounter::add)
        .method("jump", &EventCounter::jump);
}
TN_REGISTER_BEHAVIOUR(EventCounter);

namespace {

AnimationTrack track(AnimatedProperty p, std::vector<Keyframe> keys) {
    return {p, std::move(keys)};
}

AnimationClipRef clip(float duration, bool loop, std::vector<AnimationTrack> tracks,
                      std::vector<AnimationEvent> events = {}) {
    return std::make_shared<AnimationClip>(
        AnimationClip{"clip", duration, loop, std::move(tracks), std::move(events)});
}

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        counter = &object.add<EventCounter>();
        animator = &object.add<Animator>();
    }
    // Adding 0.5 before the cast rounds to the nearest whole frame, so a product just below a
    // whole number does not lose one. For example, 1.25 s gives 125 frames.
    void run(double seconds) {
        for (int i = 0; i < int(seconds * 100 + 0.5); ++i) engine.frame(0.01);
    }

    Engine engine;
    Object& object = engine.createObject("animated");
    EventCounter* counter = nullptr;
    Animator* animator = nullptr;
};

// Between keys the value is a weighted mean: 0.75 is halfway from 0.5 to 1, giving (1 + 3) / 2 =
// 2. Before the first key and after the last, the end values hold, and a track without keys yields
// 0.
TEST(AnimationTrackTest, InterpolatesLinearlyAndHoldsTheEnds) {
    AnimationTrack t = track(AnimatedProperty::PositionX, {{0.5f, 1}, {1, 3}, {2, -1}});
    struct Case {
        float time, value;
    };
    for (Case c : {Case{0, 1}, Case{0.5f, 1}, Case{0.75f, 2}, Case{1.5f, 1}, Case{9, -1}})
        EXPECT_FLOAT_EQ(t.sample(c.time), c.value) << "at " << c.time;
    EXPECT_EQ(AnimationTrack{}.sample(1), 0);
}

// Half a second into a one-second clip each value should be midway between its two keys. Opacity
// acts on the sprites below the object, and a property without a track keeps its value.
TEST_F(AnimatorTest, PosesTheObjectFromItsKeyframes) {
    animator->addState("move", clip(1, false,
                                    {track(AnimatedProperty::PositionX, {{0, 0}, {1, 2}}),
                                     track(AnimatedProperty::PositionY, {{0, 1}, {1, 1}}),
                                     track(AnimatedProperty::RotationZ, {{0, 0}, {1, 90}}),
                                     track(AnimatedProperty::ScaleX, {{0, 1}, {1, 3}}),
                                     track(AnimatedProperty::Opacity, {{0, 1}, {1, 0}})}));
    Object& child = engine.createObject("child", &object);
    auto& childSprite = child.add<SpriteRenderer>();
    child.setActive(false);  // hidden children fade with the rest
    run(0.5);
    EXPECT_EQ(animator->state(), "move");
    EXPECT_NEAR(object.localPosition().x, 1, 1e-3);
    EXPECT_NEAR(object.localPosition().y, 1, 1e-3);
    EXPECT_NEAR(object.localEulerAngles().z, 45, 1e-2);
    EXPECT_NEAR(object.localScale().x, 2, 1e-3);
    EXPECT_NEAR(object.localScale().y, 1, 1e-6);  // not animated
    EXPECT_NEAR(childSprite.color().a, 0.5f, 1e-3);
    run(1);  // a clip that does not loop holds its last pose
    EXPECT_NEAR(object.localPosition().x, 2, 1e-4);
    EXPECT_NEAR(childSprite.color().a, 0, 1e-4);
}

// After 1.25 s the one-second loop is at 0.25. Disabling the animator and hiding its object are
// tried in turn, and neither may advance the time.
TEST_F(AnimatorTest, LoopingClipWrapsAndDisabledAnimatorHoldsStill) {
    animator->addState("bob",
                       clip(1, true, {track(AnimatedProperty::PositionY, {{0, 0}, {1, 1}})}));
    run(1.25);
    EXPECT_NEAR(object.localPosition().y, 0.25f, 1e-3);
    animator->setEnabled(false);
    run(0.5);
    EXPECT_NEAR(object.localPosition().y, 0.25f, 1e-3);
    // Hidden before the animator is enabled again, so no frame can play in between.
    object.setActive(false);
    animator->setEnabled(true);
    run(0.5);
    EXPECT_NEAR(object.localPosition().y, 0.25f, 1e-3);
}

// An event fires when the time passes it, with both ends of the clip included. Over 1.2 s a loop
// of 0.5 s starts at 0, 0.5 and 1.0, hence 3 calls. A loop of 0.004 s fits 2.5 laps into one
// frame, so several calls may fall into a single frame, making 0.1 / 0.004 = 25 in total.
TEST_F(AnimatorTest, EventsFireOncePerPassOfTheirTime) {
    struct Case {
        const char* what;
        float duration;
        bool loop;
        float eventTime;
        double seconds;
        int calls;
    };
    const Case cases[] = {
        {"once in a clip that ends", 1, false, 0.5f, 3, 1},
        {"at the start", 1, false, 0, 0.5, 1},
        {"at the very end", 1, false, 1, 3, 1},
        {"every loop", 0.5f, true, 0.25f, 2, 4},
        {"at the start of every loop", 0.5f, true, 0, 1.2, 3},
        {"loop shorter than a frame", 0.004f, true, 0.002f, 0.1, 25},
        {"not yet reached", 1, false, 0.75f, 0.5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new engine for each row keeps counts and clip time from carrying over.
        Engine local;
        Object& o = local.createObject("o");
        auto& counter = o.add<EventCounter>();
        auto& a = o.add<Animator>();
        a.addState("s", clip(c.duration, c.loop, {}, {{c.eventTime, "ping", 0}}));
        for (int i = 0; i < int(c.seconds * 100 + 0.5); ++i) local.frame(0.01);
        EXPECT_EQ(counter.pings, c.calls);
    }
}

// One frame of 0.01 s holds about a hundred million laps here. The time must still end up inside
// the clip, and the events fired per frame are capped instead of matching the number of laps.
TEST_F(AnimatorTest, LoopFarShorterThanAFrameWrapsInOneStep) {
    // 1e-10 s is below the precision of a frame's time: lap by lap, the time never got under it.
    animator->addState("s", clip(1e-10f, true, {}, {{0, "ping", 0}}));
    run(0.05);
    EXPECT_GE(animator->stateTime(), 0);
    EXPECT_LT(animator->stateTime(), 1e-10f);
    EXPECT_GT(counter->pings, 0);
    EXPECT_LE(counter->pings, 5 * 1001) << "a bounded number of laps' events per frame";
}

// The number stored in the event reaches the method, and a name that is not registered costs one
// log line without stopping the animator.
TEST_F(AnimatorTest, EventPassesItsArgumentAndMissingMethodLogs) {
    test::LogCapture log;
    animator->addState("s", clip(1, false, {}, {{0.1f, "add", 7}, {0.2f, "noSuchMethod", 0}}));
    run(0.5);
    EXPECT_EQ(counter->total, 7);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("noSuchMethod"), std::string::npos);
}

// Playing a state starts it from time 0 whatever the previous one had reached, so 0.2 s into open
// the position is 5 + 0.2. Both events of open share the time 0.5, and the switch made by the
// first must keep the second from firing.
TEST_F(AnimatorTest, PlayResetAndEventsThatSwitchState) {
    test::LogCapture log;
    animator->addState("idle",
                       clip(1, true, {track(AnimatedProperty::PositionX, {{0, 0}, {1, 1}})}));
    animator->addState("open",
                       clip(1, false, {track(AnimatedProperty::PositionX, {{0, 5}, {1, 6}})},
                            {{0.5f, "jump", 0}, {0.5f, "ping", 0}}));
    EXPECT_EQ(animator->state(), "idle");
    run(0.3);
    animator->play("open");
    EXPECT_EQ(animator->state(), "open");
    run(0.2);
    EXPECT_NEAR(object.localPosition().x, 5.2f, 1e-3);
    run(0.4);  // "jump" switches back to idle; the rest of open's events are dropped
    EXPECT_EQ(animator->state(), "idle");
    EXPECT_EQ(counter->pings, 0);
    animator->play("open");
    run(0.1);
    // Goes back to the first state added, not to the start of the one being played.
    animator->reset();
    EXPECT_EQ(animator->state(), "idle");
    EXPECT_EQ(animator->stateTime(), 0);
    // An unknown name leaves the current state alone and is logged. It is the only line expected
    // in the whole test.
    animator->play("missing");
    EXPECT_EQ(animator->state(), "idle");
    EXPECT_EQ(log.lines.size(), 1u);
}

// The copy takes over the current state, but its time is its own. Resetting it at 0.5 leaves the
// original running, so 0.25 s later they stand at 0.75 and 0.25.
TEST_F(AnimatorTest, ClonedAnimatorPlaysOnItsOwn) {
    animator->addState("bob",
                       clip(1, true, {track(AnimatedProperty::PositionY, {{0, 0}, {1, 1}})}));
    run(0.5);
    Object& copy = engine.instantiate(object);
    EXPECT_EQ(copy.get<Animator>()->state(), "bob");
    copy.get<Animator>()->reset();
    run(0.25);
    EXPECT_NEAR(object.localPosition().y, 0.75f, 1e-3);
    EXPECT_NEAR(copy.localPosition().y, 0.25f, 1e-3);
}

}  // namespace
}  // namespace tn
