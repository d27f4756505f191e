// A hurdle run played through the lounge's controller: the first tap starts it and jumps, taps
// set the jump speed rather than add to it, and a crash freezes the game under the score panel.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/physics/physics_system.h"
#include "tests/rooms/lounge/hurdle_fixtures/hurdle_track.h"

namespace tn::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;

constexpr Vec2 kAnywhere{0, 0};

// The game opened, the ball settled on the ground, nothing heard yet.
void open(HurdleTrack& t) {
    t.playable();
    t.tap(kGameObject);
    t.seconds(0.5);
    heard(t.engine);
}

TEST(HurdleRun, TheFirstTapStartsTheRunAndJumps) {
    HurdleTrack t;
    open(t);
    EXPECT_TRUE(t.shown("title"));
    EXPECT_TRUE(t.hurdles().empty()) << "nothing moves before the first tap";
    float resting = t.ball->position().y;

    t.tap(kAnywhere);
    EXPECT_FALSE(t.shown("title"));
    EXPECT_TRUE(t.shown("text1"));
    EXPECT_TRUE(t.shown("numText"));
    EXPECT_TRUE(t.run().gameStart);
    EXPECT_TRUE(t.spawner->enabled());
    EXPECT_TRUE(t.hurdle->get<Move>()->enabled());
    EXPECT_TRUE(t.ground->get<Animator>()->enabled());
    ASSERT_EQ(t.hurdles().size(), 1u) << "the run starts with one hurdle";
    EXPECT_LT(t.hurdles()[0]->position().x, PipeSpawner::kAhead) << "and it moves";
    EXPECT_THAT(heard(t.engine), Contains("effect bounce"));
    EXPECT_GT(t.body->velocity().y, 0);
    t.seconds(0.2);
    EXPECT_GT(t.ball->position().y, resting + 0.5f);
}

TEST(HurdleRun, ATapSetsTheJumpSpeedInsteadOfAddingToIt) {
    for (int framesBetween : {0, 1, 10}) {
        HurdleTrack t;
        open(t);
        t.tap(kAnywhere);
        t.frames(framesBetween);
        t.tap(kAnywhere);
        t.frames(2);
        float g = -PhysicsSystem::kGravity * t.body->gravityScale();
        EXPECT_LE(t.body->velocity().y, kJump) << framesBetween;
        EXPECT_GT(t.body->velocity().y, kJump - g * 5 * static_cast<float>(kFrame))
            << framesBetween;
    }
}

TEST(HurdleRun, ACrashFreezesTheGameUnderThePanel) {
    struct Case {
        int bestBefore, points;
        const char* bestShown;
    };
    // A run without points and one below the best leave the best's text as it was.
    for (Case c : {Case{0, 0, "BEST"}, Case{5, 2, "BEST"}, Case{1, 4, "4"}}) {
        HurdleTrack t;
        t.run().bestScore = c.bestBefore;
        open(t);
        t.tap(kAnywhere);
        heard(t.engine);
        t.run().score = c.points;
        t.seconds(4);  // the ball sits still and the first hurdle runs into it
        EXPECT_FALSE(t.run().gameStart);
        EXPECT_EQ(t.engine.time.timeScale, 0);
        EXPECT_THAT(t.log.lines, Contains("stop"));
        EXPECT_THAT(heard(t.engine), ElementsAre("loop gameOver"));
        for (const char* on :
             {"GameOverScreen", "scoreText", "bestText", "restartButton", "exitButton"})
            EXPECT_TRUE(t.shown(on)) << on;
        for (const char* off : {"text1", "numText"}) EXPECT_FALSE(t.shown(off)) << off;
        EXPECT_FALSE(t.spawner->enabled());
        EXPECT_FALSE(t.hurdle->get<Move>()->enabled());
        EXPECT_FALSE(t.ground->get<Animator>()->enabled());
        EXPECT_TRUE(t.body->frozen(Constraints::FreezeAll));
        EXPECT_EQ(t.lounge->scoreText->text(), std::to_string(c.points));
        EXPECT_EQ(t.lounge->bestText->text(), c.bestShown);
        EXPECT_EQ(t.run().bestScore, std::max(c.bestBefore, c.points));
        EXPECT_EQ(t.run().score, 0);

        // Frozen: nothing moves, no hurdle comes, taps do nothing.
        Vec3 first = t.hurdles()[0]->position();
        size_t made = t.lounge->instHurdles.size();
        t.tap(kAnywhere);
        t.seconds(2);
        EXPECT_EQ(t.hurdles()[0]->position(), first);
        EXPECT_EQ(t.lounge->instHurdles.size(), made);
        EXPECT_THAT(heard(t.engine), ElementsAre());
    }
}

}  // namespace
}  // namespace tn::test
