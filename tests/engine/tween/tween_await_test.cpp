// Tweens awaited inside routines: the steps run on the frames a callback chain runs them, and a
// routine whose tween or owner goes away ends without touching what is gone.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/tween/tween.h"

namespace tn {
namespace {

constexpr double kFrame = 1.0 / 60;

uint64_t frameNow() {
    return Engine::current().time.frameCount;
}

// Runs tween chains as routines and notes the frame of each step.
class Chains : public Behaviour {
    TN_BEHAVIOUR_CLASS(Chains)
public:
    std::vector<uint64_t> steps;

    // Move, turn, move back: three steps after three tweens.
    Routine moveTurnBack(Ref<Object> target) {
        co_await Tween::move(*target, {2, 0, 0}, 0.5f);
        steps.push_back(frameNow());
        co_await Tween::rotateBy(*target, 90, 0.25f);
        steps.push_back(frameNow());
        co_await Tween::move(*target, {0, 0, 0}, 0.5f);
        steps.push_back(frameNow());
    }
    Routine one(Ref<Object> target, bool realtime) {
        Tween t = Tween::move(*target, {1, 0, 0}, 0.5f);
        // Set through the handle before the await, so the tween is on real time from its first
        // frame.
        if (realtime) t.realtime();
        co_await t;
        steps.push_back(frameNow());
    }
    // Takes a handle whose tween is already over, to check that the await does not wait for a
    // completion that has passed.
    Routine awaitsEnded(Tween ended) {
        co_await ended;
        steps.push_back(frameNow());
    }
};
void Chains::describe(ClassBuilder<Chains>&) {}
TN_REGISTER_BEHAVIOUR(Chains);

class TweenAwait : public ::testing::Test {
protected:
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(kFrame);
    }
    // Must stay ahead of the two references below: members are initialised in declaration order,
    // and both objects are created through the engine.
    Engine engine;
    Object& box = engine.createObject("box");
    Chains& chains = engine.createObject("chains").add<Chains>();
};

TEST_F(TweenAwait, StepsRunOnTheFramesOfTheSameChainWrittenWithCallbacks) {
    // The twin goes through the same moves by nested callbacks and serves as the reference for
    // timing and final position.
    Object& twin = engine.createObject("twin");
    std::vector<uint64_t> byCallbacks;
    Tween::move(twin, {2, 0, 0}, 0.5f).onComplete([&] {
        byCallbacks.push_back(frameNow());
        Tween::rotateBy(twin, 90, 0.25f).onComplete([&] {
            byCallbacks.push_back(frameNow());
            Tween::move(twin, {0, 0, 0}, 0.5f).onComplete([&] {
                byCallbacks.push_back(frameNow());
            });
        });
    });
    chains.startRoutine(chains.moveTurnBack(&box));
    // The tweens take 30 + 15 + 30 = 75 frames at 1/60 s, so 90 let both chains finish with some
    // to spare.
    frames(90);
    ASSERT_EQ(byCallbacks.size(), 3u);
    EXPECT_EQ(chains.steps, byCallbacks);
    EXPECT_EQ(box.position(), twin.position());
    // A finished routine must also leave the engine's list, not just stop stepping.
    EXPECT_EQ(engine.routineCount(), 0u);
}

TEST_F(TweenAwait, RoutineEndsWhenItsTweenDiesAndNothingAfterItRuns) {
    struct Case {
        const char* what;
        std::function<void(Engine&, Object&)> act;
    };
    const Case kCases[] = {
        {"target destroyed", [](Engine& e, Object& target) { e.destroy(target); }},
        {"tweens killed", [](Engine&, Object& target) { Tween::kill(target); }},
        {"scene changed", [](Engine& e, Object&) { e.setScene(std::make_unique<Scene>("next")); }},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        Engine e;
        Object& target = e.createObject("target");
        Object& holder = e.createObject("holder");
        // The scene change must take the target but not the routine's owner, whose steps are read
        // at the end.
        e.keepAlive(holder);
        auto& owner = holder.add<Chains>();
        owner.startRoutine(owner.moveTurnBack(&target));
        // Ten frames are well inside the first tween, which needs 30, so no step has been noted
        // when the case acts.
        for (int i = 0; i < 10; ++i) e.frame(kFrame);
        c.act(e, target);
        for (int i = 0; i < 90; ++i) e.frame(kFrame);
        // An await whose tween died does not continue as if it had completed; the whole routine is
        // dropped, including the later moves.
        EXPECT_TRUE(owner.steps.empty());
        EXPECT_EQ(e.routineCount(), 0u);
    }
}

TEST_F(TweenAwait, TweenOutlivesTheRoutineWhoseOwnerWentAwayAndResumesNothing) {
    for (bool destroyed : {false, true}) {
        SCOPED_TRACE(destroyed ? "owner destroyed" : "owner hidden");
        Engine e;
        Object& target = e.createObject("target");
        auto& owner = e.createObject("owner").add<Chains>();
        // The routine belongs to the owner but the tween belongs to the target, so losing the
        // owner must end one and leave the other running.
        owner.startRoutine(owner.moveTurnBack(&target));
        for (int i = 0; i < 10; ++i) e.frame(kFrame);
        if (destroyed)
            e.destroy(owner.object());
        else
            owner.object().setActive(false);
        for (int i = 0; i < 90; ++i) e.frame(kFrame);
        EXPECT_EQ(target.position(), Vec3(2, 0, 0)) << "the move itself went on to its end";
        EXPECT_EQ(e.routineCount(), 0u);
        // The steps can be read only while the owner exists; after the destroy the reference
        // points to nothing.
        if (!destroyed) {
            EXPECT_TRUE(owner.steps.empty());
        }
    }
}

TEST_F(TweenAwait, ScaledTweensHoldTheRoutineAtTimeScaleZeroRealTimeOnesDoNot) {
    Object& other = engine.createObject("other");
    chains.startRoutine(chains.one(&box, false));
    chains.startRoutine(chains.one(&other, true));
    // Set after both routines have started, so the tweens must follow the scale of each frame
    // rather than the one they were created under.
    engine.time.timeScale = 0;
    frames(60);
    // The real-time tween ends at frame 30 of the 60. The scaled one has not advanced, so it needs
    // its full 30 frames afterwards and ends at frame 90.
    EXPECT_EQ(chains.steps, (std::vector<uint64_t>{30}));
    EXPECT_EQ(box.position(), Vec3(0, 0, 0));
    engine.time.timeScale = 1;
    frames(30);
    EXPECT_EQ(chains.steps, (std::vector<uint64_t>{30, 90}));
}

TEST_F(TweenAwait, AwaitingATweenThatHasEndedGoesOnAtOnce) {
    Tween done = Tween::move(box, {1, 0, 0}, 0.1f);
    // The tween needs 6 frames, so it is over by frame 10.
    frames(10);
    ASSERT_FALSE(done.running());
    chains.startRoutine(chains.awaitsEnded(done));
    // No frame runs after startRoutine(), so the step was noted inside that call: the routine runs
    // at once up to its first real wait, and here there is none.
    EXPECT_EQ(chains.steps, (std::vector<uint64_t>{10}));
}

}  // namespace
}  // namespace tn
