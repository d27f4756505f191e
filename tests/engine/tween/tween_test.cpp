/*
 * Runs tweens on a real engine with fixed frames of 1/60 s and checks positions, colours and
 * callbacks at known frame numbers. A duration of 0.5 s is therefore 30 frames, and tests stop
 * just before, on or after that frame to pin down when things happen. Within a frame the tweens
 * apply their values first and completion callbacks follow, so a callback can see, cancel or
 * destroy what ended beside its own tween. Tweens belong to an object and end silently with it.
 * Exact comparisons are used for end values, tolerances for values on the way.
 */
#include "engine/tween/tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"

namespace tn {
namespace {

constexpr double kFrame = 1.0 / 60;

class TweenTest : public ::testing::Test {
protected:
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(kFrame);
    }

    Engine engine;
    // Created through the engine, so it has to be declared after it.
    Object& box = engine.createObject("box");
};

void expectNear(Vec3 a, Vec3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST_F(TweenTest, MoveEasesOutAndArrivesExactlyAtItsDurationThenCompletesOnce) {
    // Fractions that binary floats cannot hold exactly: adding a scaled difference to the start
    // could miss them by a rounding error, so arrival has to produce `to` itself.
    const Vec3 from{1, 2, 0}, to{4.3f, -1.1f, 0.7f};
    box.setPosition(from);
    std::vector<Vec3> seenAtCompletion;
    Tween::move(box, to, 1).onComplete([&] { seenAtCompletion.push_back(box.position()); });

    frames(30);  // out quad at half time: three quarters of the way
    expectNear(box.position(), Vec3::lerp(from, to, 0.75f));
    // Frame 59 of 60, one short of the end: no arrival and no callback yet.
    frames(29);
    EXPECT_NE(box.position(), to);
    EXPECT_TRUE(seenAtCompletion.empty());
    EXPECT_TRUE(Tween::isTweening(box));

    frames(1);
    EXPECT_EQ(box.position(), to);
    ASSERT_EQ(seenAtCompletion.size(), 1u);
    EXPECT_EQ(seenAtCompletion[0], to);
    EXPECT_FALSE(Tween::isTweening(box));

    box.setPosition(from);  // nothing keeps pushing it afterwards
    frames(30);
    EXPECT_EQ(box.position(), from);
    EXPECT_EQ(seenAtCompletion.size(), 1u);
    EXPECT_EQ(Tween::count(), 0u);
}

TEST_F(TweenTest, MoveLocalAndScaleWorkInTheParentsSpace) {
    Object& parent = engine.createObject("parent");
    parent.setPosition({10, 0, 0});
    parent.setLocalScale({2, 2, 2});
    box.setParent(&parent, false);
    Tween::moveLocal(box, {1, 1, 0}, 0.5f);
    Tween::scale(box, {0.8f, 0.8f, 1}, 0.5f);
    frames(30);
    EXPECT_EQ(box.localPosition(), Vec3(1, 1, 0));
    // The parent sits at 10 with scale 2, so local 1, 1 becomes 10 + 2 * 1 = 12 and 0 + 2 * 1 = 2.
    expectNear(box.position(), {12, 2, 0});
    EXPECT_EQ(box.localScale(), Vec3(0.8f, 0.8f, 1));
}

TEST_F(TweenTest, ScaledTweensStandStillAtTimeScaleZeroRealTimeOnesDoNot) {
    Object& other = engine.createObject("other");
    int scaledDone = 0, realDone = 0;
    Tween::move(box, {1, 0, 0}, 0.5f).onComplete([&] { ++scaledDone; });
    Tween::move(other, {1, 0, 0}, 0.5f).realtime().onComplete([&] { ++realDone; });
    // Changed after both tweens exist, so the scale has to be taken frame by frame.
    engine.time.timeScale = 0;
    frames(30);
    EXPECT_EQ(box.position(), Vec3(0, 0, 0));
    EXPECT_EQ(other.position(), Vec3(1, 0, 0));
    EXPECT_EQ(realDone, 1);
    EXPECT_EQ(scaledDone, 0);

    engine.time.timeScale = 1;
    // The scaled tween still needs all of its 30 frames, which shows that the paused ones did not
    // count.
    frames(30);
    EXPECT_EQ(box.position(), Vec3(1, 0, 0));
    EXPECT_EQ(scaledDone, 1);
}

TEST_F(TweenTest, DelayWaitsAndStartValuesAreReadWhenTheTweenStarts) {
    Tween::move(box, {10, 0, 0}, 1).delay(0.5f).ease(Ease::Linear);
    frames(15);
    EXPECT_EQ(box.position(), Vec3(0, 0, 0));
    box.setPosition({4, 0, 0});  // moved by something else during the delay
    frames(45);                  // 0.5 s into the move
    // One second has passed, half of it delay. Halfway from 4 to 10 is 7; a start value read at
    // creation would have given 5.
    expectNear(box.position(), {7, 0, 0});
}

TEST_F(TweenTest, BadDurationsApplyAtOnceAndCompleteOnce) {
    for (float seconds : {0.0f, -2.0f, NAN}) {
        SCOPED_TRACE(seconds);
        box.setPosition({0, 0, 0});
        int done = 0;
        // A negative delay counts as none, so the very next frame applies the end value whatever
        // the bad duration is.
        Tween::move(box, {3, 0, 0}, seconds).delay(-1).onComplete([&] { ++done; });
        frames(1);
        EXPECT_EQ(box.position(), Vec3(3, 0, 0));
        frames(2);
        EXPECT_EQ(done, 1);
    }
    // A value tween without a setter just runs out.
    bool done = false;
    Tween::value(box, 0, 1, 0.1f, nullptr).onComplete([&] { done = true; });
    frames(10);
    EXPECT_TRUE(done);
}

TEST_F(TweenTest, ChainFromCompletionStartsAtTheEndPointOnTheNextFrame) {
    std::vector<Vec3> path;
    Tween::move(box, {2, 0, 0}, 0.5f).onComplete([&] {
        Tween::move(box, {2, 3, 0}, 0.5f).ease(Ease::Linear).onComplete([&] {
            path.push_back(box.position());
        });
        // The tween that just completed is no longer counted when its callback runs; the one is
        // the new tween.
        EXPECT_EQ(Tween::count(), 1u);
    });
    frames(30);
    EXPECT_EQ(box.position(), Vec3(2, 0, 0));  // the new tween has not moved it yet
    frames(1);
    // One of the new tween's 30 linear frames: 3 * 1/30. Had it also stepped on the frame that
    // created it, this would be twice as far.
    expectNear(box.position(), {2, 3.0f / 30, 0});
    frames(29);
    EXPECT_EQ(path, std::vector<Vec3>{Vec3(2, 3, 0)});
}

TEST_F(TweenTest, DestroyedOwnerEndsItsTweensWithoutCallbacks) {
    for (bool immediate : {false, true}) {
        SCOPED_TRACE(immediate);
        Object& doomed = engine.createObject("doomed");
        int done = 0;
        Tween::move(doomed, {5, 0, 0}, 0.5f).onComplete([&] { ++done; });
        Tween::value(doomed, 0, 1, 0.5f, [&](float) { ++done; }).ease(Ease::Linear);
        frames(10);
        // The value setter has counted on each frame so far; from here the counter shows what
        // still runs after the destroy.
        done = 0;
        if (immediate)
            engine.destroyImmediate(doomed);
        else
            engine.destroy(doomed);
        frames(60);
        // The one call is the setter's. The completion callbacks run in neither case.
        EXPECT_EQ(done, immediate ? 0 : 1);  // a deferred destroy leaves this frame's step
        EXPECT_EQ(Tween::count(), 0u);
    }
}

TEST_F(TweenTest, CallbackThatDestroysAnotherOwnerStopsThatOwnersCallback) {
    Object& other = engine.createObject("other");
    int otherDone = 0;
    // Both tweens end on frame 30 and this callback runs first, so the other one is already due
    // when its owner disappears and must still be dropped.
    Tween::move(box, {1, 0, 0}, 0.5f).onComplete([&] { engine.destroyImmediate(other); });
    Tween::move(other, {1, 0, 0}, 0.5f).onComplete([&] { ++otherDone; });
    frames(40);
    EXPECT_EQ(otherDone, 0);
}

TEST_F(TweenTest, KillAndCancelStopTweensWhereTheyAreWithoutCallbacks) {
    Object& other = engine.createObject("other");
    int done = 0;
    Tween::move(box, {6, 0, 0}, 1).onComplete([&] { ++done; });
    Tween::scale(box, {2, 2, 2}, 1).onComplete([&] { ++done; });
    Tween keep = Tween::move(other, {6, 0, 0}, 1);
    Tween dropped = Tween::scale(other, {3, 3, 3}, 1).onComplete([&] { ++done; });
    // A third of the way, so that stopping in place can be told from jumping to the end or back to
    // the start.
    frames(20);
    Vec3 stoppedAt = box.position();
    Vec3 otherScale = other.localScale();

    Tween::kill(box);
    dropped.cancel();
    EXPECT_FALSE(Tween::isTweening(box));
    EXPECT_TRUE(Tween::isTweening(other));
    EXPECT_FALSE(dropped.running());
    // The handle reaches one tween of an object, while kill() takes all tweens of an object.
    EXPECT_TRUE(keep.running());
    EXPECT_EQ(Tween::count(), 1u);

    frames(60);
    EXPECT_EQ(box.position(), stoppedAt);
    EXPECT_EQ(other.localScale(), otherScale);
    EXPECT_EQ(other.position(), Vec3(6, 0, 0));
    EXPECT_EQ(done, 0);
    // Handles of ended tweens are inert.
    keep.ease(Ease::Linear).delay(1).realtime().onComplete([&] { ++done; }).cancel();
    frames(2);
    EXPECT_EQ(done, 0);
}

TEST_F(TweenTest, CallbacksRunAfterAllTweensMovedAndMayCancelOneEndingOnTheSameFrame) {
    Object& other = engine.createObject("other");
    int otherDone = 0;
    Vec3 otherSeen;
    // Declared first because the callback below captures it by reference and it is assigned
    // afterwards.
    Tween second;
    Tween::move(box, {1, 0, 0}, 0.5f).onComplete([&] {
        otherSeen = other.position();
        second.cancel();
    });
    second = Tween::move(other, {1, 0, 0}, 0.5f).onComplete([&] { ++otherDone; });
    frames(40);
    // The second tween was created later, yet its final value is already visible in the first
    // one's callback.
    EXPECT_EQ(otherSeen, Vec3(1, 0, 0));
    EXPECT_EQ(otherDone, 0);
}

TEST_F(TweenTest, ValueSetterThatCancelsItsOwnTweenStopsItsCallback) {
    Tween self;
    std::vector<float> seen;
    bool done = false;
    self = Tween::value(box, 0, 1, 0.05f, [&](float v) {
               seen.push_back(v);
               // Cancels on the last step, after the end value was delivered but before completion
               // is reported. Comparing with 1 works because the final value is exact.
               if (v == 1) self.cancel();
           }).onComplete([&] { done = true; });
    frames(10);
    EXPECT_EQ(seen.back(), 1.0f);
    // 0.05 s is three frames, so the setter runs three times and the cancel comes on the third.
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_FALSE(done);
}

TEST_F(TweenTest, SceneChangeEndsTheOldScenesTweensButNotThoseOfKeptObjects) {
    Object& kept = engine.createObject("music");
    engine.keepAlive(kept);
    int done = 0;
    Tween::value(box, 0, 1, 1, nullptr).onComplete([&] { ++done; });
    // Adds 10 instead of 1, so the final count tells which of the two completed.
    Tween::move(kept, {1, 0, 0}, 1).onComplete([&] { done += 10; });
    frames(10);
    engine.setScene(std::make_unique<Scene>("next"));
    frames(60);
    EXPECT_EQ(done, 10);
    EXPECT_EQ(kept.position(), Vec3(1, 0, 0));
}

TEST_F(TweenTest, RotateByTurnsRelativeToTheCurrentRotationAboutWorldZ) {
    box.setEulerAngles({0, 0, 300});
    Tween::rotateBy(box, 60, 0.3f).onComplete([&] { Tween::rotateBy(box, 60, 0.3f); });
    frames(18);
    // The angle may come out just above 0 or just below 360; shifting by 180 before the remainder
    // brings both close to 180.
    EXPECT_NEAR(std::fmod(box.eulerAngles().z + 180, 360), 180, 1e-3);  // 300 + 60 = 0
    frames(19);
    EXPECT_NEAR(box.eulerAngles().z, 60, 1e-3);

    // Flipped about the vertical axis, the turn is still about the world z axis.
    Object& flipped = engine.createObject("flipped");
    flipped.setEulerAngles({0, 180, 0});
    Tween::rotateBy(flipped, 90, 0.3f);
    frames(18);
    // The flip turns the x axis to -1, 0, 0, and a quarter turn about world z takes that to 0, -1,
    // 0. About the object's own z axis the result would be 0, 1, 0.
    expectNear(flipped.rotation().rotate({1, 0, 0}), {0, -1, 0});
}

TEST_F(TweenTest, RotateToTakesTheShortWayRound) {
    struct Case {
        float start, target, halfway;
    };
    // Each halfway value gives the direction away: 0 to -27 passes -13.5, which reads as 346.5,
    // and 333 to 27 goes up 54 degrees through 0. At exactly 180 both ways are equal, and the turn
    // goes up through 90.
    const Case cases[] = {{0, -27, 346.5f}, {333, 27, 0}, {10, 350, 0}, {0, 180, 90}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " -> " << c.target);
        box.setEulerAngles({0, 0, c.start});
        Tween::rotateTo(box, c.target, 0.5f).ease(Ease::Linear);
        frames(15);
        float halfway = box.eulerAngles().z;
        // The difference may be off by a full turn; adding 540 and taking the remainder gives 180
        // when the angles agree.
        EXPECT_NEAR(std::fmod(halfway - c.halfway + 540, 360), 180, 1e-3) << halfway;
        frames(15);
        EXPECT_NEAR(std::fmod(box.eulerAngles().z - c.target + 540, 360), 180, 1e-3);
    }
}

TEST_F(TweenTest, SpriteColorAndFadeOfOneSprite) {
    auto& sprite = box.add<SpriteRenderer>();
    sprite.setColor({1, 1, 1, 0.5f});
    Tween::spriteColor(sprite, {0, 0.5f, 1, 1}, 0.5f).ease(Ease::Linear);
    frames(15);
    Color half = sprite.color();
    EXPECT_NEAR(half.r, 0.5f, 1e-4);
    EXPECT_NEAR(half.a, 0.75f, 1e-4);
    frames(15);
    EXPECT_EQ(sprite.color(), (Color{0, 0.5f, 1, 1}));

    // A fade moves alpha alone and must keep the colour the previous tween left.
    Tween::spriteFade(sprite, 0, 0.5f);
    frames(30);
    EXPECT_EQ(sprite.color(), (Color{0, 0.5f, 1, 0}));
}

TEST_F(TweenTest, FadeOfAnObjectFadesEverySpriteBelowItFromItsOwnOpacity) {
    Object& child = engine.createObject("child", &box);
    Object& hidden = engine.createObject("hidden", &child);
    // Inactive objects take part in the fade too, so this one is not left opaque if it is shown
    // later.
    hidden.setActive(false);
    auto& a = box.add<SpriteRenderer>();
    auto& b = child.add<SpriteRenderer>();
    auto& c = hidden.add<SpriteRenderer>();
    b.setColor({1, 0, 0, 0.5f});
    Tween::spriteFade(box, 0, 1).ease(Ease::Linear);
    frames(30);
    EXPECT_NEAR(a.color().a, 0.5f, 1e-4);
    // Each sprite fades from its own alpha: 0.5 falls to 0.25 while the opaque ones fall to 0.5.
    EXPECT_NEAR(b.color().a, 0.25f, 1e-4);
    EXPECT_NEAR(c.color().a, 0.5f, 1e-4);
    engine.destroyImmediate(child);  // a sprite going away mid-fade is skipped
    frames(30);
    EXPECT_EQ(a.color(), (Color{1, 1, 1, 0}));
}

TEST_F(TweenTest, ImageColorAndFillMoveFromTheirCurrentValues) {
    auto& bar = box.add<Image>();
    bar.setFillAmount(0.2f);
    Tween::imageFill(bar, 0.7f, 0.5f).ease(Ease::Linear);
    // Two tweens on one component run side by side, each changing its own property.
    Tween::imageColor(bar, {0, 0, 0, 0}, 0.5f).ease(Ease::Linear);
    frames(15);
    // Halfway from 0.2 to 0.7 is 0.45.
    EXPECT_NEAR(bar.fillAmount(), 0.45f, 1e-4);
    EXPECT_NEAR(bar.color().g, 0.5f, 1e-4);
    frames(15);
    EXPECT_EQ(bar.fillAmount(), 0.7f);
    EXPECT_EQ(bar.color(), (Color{0, 0, 0, 0}));
}

}  // namespace
}  // namespace tn
