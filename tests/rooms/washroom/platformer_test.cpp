// The washroom's platformer: jumping, mushrooms and the door, hearts and the game over, the
// power-up and its timer, and what closing the game puts back.
#include <gtest/gtest.h>

#include "engine/physics/collider_2d.h"
#include "engine/render/animator.h"
#include "washroom_fixture.h"

namespace tn::test {
namespace {

const std::string kGame = Washroom::kGame;
const Vec2 kFloor{-4.3f, -1.15f};   // the germ's start, on the floor
const Vec2 kShelf{-2.9f, 0.25f};    // on the left shelf
const Vec2 kInTheAir{-4.3f, 0.8f};  // nothing under it

// Takes every mushroom but the last, by walking the germ onto each.
void takeAllButOne(Washroom& r) {
    for (int i = 0; i < 3; ++i) r.touch(kGame + "mushroom#" + std::to_string(i));
    r.putGerm(kFloor);
}

// Bumps the bubble box and eats the power mushroom once it is out.
void powerUp(Washroom& r) {
    r.touch(kGame + "bubbleBox");
    r.putGerm(kFloor);
    r.seconds(1.05);
    r.touch(kGame + "powerMushroom");
    r.seconds(1.05);
    r.putGerm(kFloor);
    r.rest();
}

TEST(WashroomPlatformer, AJumpStartsOnlyFromSomethingToStandOn) {
    Washroom r;
    r.openGame();
    ASSERT_TRUE(r.room->platformer.germControlled);
    for (Vec2 standOn : {kFloor, kShelf}) {
        SCOPED_TRACE(standOn.y);
        r.putGerm(standOn);
        // However long it has rested, a resting germ jumps every time.
        for (int restFrames : {30, 47, 90}) {
            r.frames(restFrames);
            r.times("");
            r.room->doJump();
            EXPECT_EQ(r.body().velocity().y, r.room->jumpForce) << restFrames;
            EXPECT_EQ(r.times("effect jump"), 1);
            r.frames(6);  // rising: a second press does nothing
            const float rising = r.body().velocity().y;
            ASSERT_GT(rising, 0);
            r.room->doJump();
            EXPECT_EQ(r.times("effect jump"), 0);
            r.seconds(1.5);
        }
    }
    // Falling through the air: nothing.
    r.putGerm(kInTheAir);
    r.frames(8);
    ASSERT_LT(r.body().velocity().y, 0);
    r.room->doJump();
    EXPECT_LT(r.body().velocity().y, 0);
    EXPECT_EQ(r.times("effect jump"), 0);
}

TEST(WashroomPlatformer, TheDoorFadesInWithTheLastMushroomAndCountsOnlyAfterItsFade) {
    Washroom r;
    r.openGame();
    takeAllButOne(r);
    EXPECT_EQ(r.room->mushrooms.size(), 1u);
    EXPECT_FALSE(r.shown(kGame + "door"));
    r.times("");
    r.touch(kGame + "mushroom#3");
    EXPECT_EQ(heard(r.engine),
              (std::vector<std::string>{"effect mushroomPop", "effect doorChime"}));
    EXPECT_TRUE(r.shown(kGame + "door"));
    // Standing in the doorway while it fades does nothing.
    r.touch(kGame + "door");
    r.seconds(0.9);
    r.touch(kGame + "door");
    EXPECT_TRUE(r.room->platformer.germControlled);
    r.seconds(0.15);
    r.touch(kGame + "door");
    EXPECT_FALSE(r.room->platformer.germControlled);
    r.seconds(1.05);
    EXPECT_FALSE(r.shown("MiniGamePopUp"));
    EXPECT_EQ(r.room->tasks.size(), 3u);
}

TEST(WashroomPlatformer, ThreeContactsEndTheGameAndRestartBringsEverythingBack) {
    Washroom r;
    r.openGame();
    r.touch(kGame + "mushroom#0");
    r.loseAHeart("MiniGamePopUp/enemy#0");
    EXPECT_EQ(r.room->health.size(), 2u);
    EXPECT_EQ(r.at(kGame + std::string("UI/heart#0/full")).localScale().x, 0);
    EXPECT_EQ(r.where(kGame + std::string("germ")).x, -4.3f) << "back at the start";
    EXPECT_TRUE(r.room->platformer.germControlled);
    r.loseAHeart();
    EXPECT_EQ(r.room->health.size(), 1u);
    EXPECT_EQ(r.body().gravityScale(), 1) << "an obstacle's hit gives gravity back";

    // The third contact: no heart left, the game-over screen slides in.
    r.touch(kGame + "cactus#1");
    r.seconds(5.4);
    const std::string screen = kGame + "UI/gameOverScreen";
    EXPECT_GT(r.where(screen).y, 0);
    EXPECT_FALSE(r.interactable(screen + "/restartButton"));
    r.seconds(0.2);
    EXPECT_NEAR(r.where(screen).y, 0, 1e-4f);
    EXPECT_TRUE(r.interactable(screen + "/restartButton"));
    EXPECT_TRUE(r.interactable(screen + "/exitButton"));
    EXPECT_FALSE(r.room->platformer.germControlled);

    r.room->onClickRestart();
    r.rest();
    EXPECT_GT(r.where(screen).y, 5);
    EXPECT_FALSE(r.interactable(screen + "/restartButton"));
    EXPECT_EQ(r.room->health.size(), 3u);
    EXPECT_EQ(r.room->mushrooms.size(), 4u);
    EXPECT_TRUE(r.shown(kGame + "mushroom#0"));
    EXPECT_EQ(r.room->enemies.size(), 2u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(r.at(kGame + "UI/heart#" + std::to_string(i) + "/full").localScale().x, 1);
    EXPECT_TRUE(r.room->platformer.germControlled);
    EXPECT_TRUE(r.interactable(kGame + std::string("UI/jumpButton")));
}

// A germ that touches a cactus and a walking germ at once loses one heart, not two.
TEST(WashroomPlatformer, TwoContactsInOneFrameCostOneHeart) {
    Washroom r;
    r.openGame();
    Object& enemy = r.at(kGame + "enemy#0");
    enemy.get<Animator>()->setEnabled(false);
    enemy.setPosition(r.at(kGame + "cactus#0").position());
    r.loseAHeart();
    EXPECT_EQ(r.room->health.size(), 2u);
    EXPECT_TRUE(r.room->platformer.germControlled);
}

TEST(WashroomPlatformer, PoweredUpGermsAreBoppedButAPricklyThingStillCostsAHeart) {
    Washroom r;
    r.openGame();
    powerUp(r);
    ASSERT_TRUE(r.room->platformer.powerUp);
    EXPECT_EQ(r.picture(kGame + std::string("germ/body")), "germ_body_power");
    EXPECT_TRUE(r.shown(kGame + std::string("UI/timer")));
    r.times("");
    r.touch(kGame + "enemy#1");
    EXPECT_EQ(r.times("effect enemyBop"), 1);
    EXPECT_FALSE(r.shown(kGame + "enemy#1"));
    EXPECT_EQ(r.room->enemies.size(), 1u);
    EXPECT_EQ(r.room->health.size(), 3u);
    EXPECT_TRUE(r.room->platformer.germControlled);

    // An obstacle: the timer stops at once, the normal picture is back after the fall.
    r.putGerm(kFloor);
    r.rest();
    const std::string before = r.text(kGame + std::string("UI/timer/count"));
    r.touch(kGame + "cactus#0");
    r.seconds(1.5);
    EXPECT_EQ(r.text(kGame + std::string("UI/timer/count")), before);
    EXPECT_TRUE(r.room->platformer.powerUp);
    r.seconds(1.1);
    EXPECT_FALSE(r.room->platformer.powerUp);
    EXPECT_FALSE(r.shown(kGame + std::string("UI/timer")));
    EXPECT_EQ(r.picture(kGame + std::string("germ/body")), "germ_body");
    EXPECT_EQ(r.room->health.size(), 2u);
    EXPECT_EQ(r.room->timerCount, r.room->maxTimer);
}

TEST(WashroomPlatformer, ThePowerUpCountsDownFromNineToNoughtOnceASecond) {
    Washroom r;
    r.openGame();
    powerUp(r);
    ASSERT_TRUE(r.room->platformer.powerUp);
    std::vector<std::string> counts;
    for (int f = 0; f < 60 * 12 && r.room->platformer.powerUp; ++f) {
        r.rest();
        const std::string now = r.text(kGame + std::string("UI/timer/count"));
        if (counts.empty() || counts.back() != now) counts.push_back(now);
    }
    EXPECT_EQ(counts, (std::vector<std::string>{"10", "09", "08", "07", "06", "05", "04", "03",
                                                "02", "01", "00"}));
    EXPECT_FALSE(r.room->platformer.powerUp);
    EXPECT_EQ(r.picture(kGame + std::string("germ/body")), "germ_body");
}

TEST(WashroomPlatformer, LeavingAfterAGameOverEndsTheTaskOnceAndLeavesTheGameFresh) {
    Washroom r;
    r.openGame();
    for (int i = 0; i < 2; ++i) r.loseAHeart();
    r.touch(kGame + "cactus#0");  // the last: an obstacle takes the germ's gravity
    r.seconds(5.7);
    ASSERT_TRUE(r.interactable(kGame + std::string("UI/gameOverScreen/exitButton")));
    r.room->onClickExit();
    r.seconds(1.05);
    EXPECT_FALSE(r.shown("MiniGamePopUp"));
    EXPECT_EQ(r.room->tasks.size(), 3u);
    EXPECT_TRUE(r.shown("Hints/minigameHint"));
    EXPECT_EQ(r.body().gravityScale(), 1) << "the germ falls again in the next game";

    r.openGame();
    EXPECT_EQ(r.room->health.size(), 3u);
    EXPECT_LT(r.where(kGame + std::string("germ")).y, -1.0f) << "standing on the floor";
    r.room->onClickExit();
    r.seconds(1.05);
    EXPECT_EQ(r.room->tasks.size(), 3u) << "a second close ends no task";
}

TEST(WashroomPlatformer, ClosingDuringAPowerUpEndsIt) {
    Washroom r;
    r.openGame();
    powerUp(r);
    ASSERT_TRUE(r.room->platformer.powerUp);
    r.room->onClickExit();
    r.seconds(1.05);
    ASSERT_FALSE(r.shown("MiniGamePopUp"));
    EXPECT_FALSE(r.room->platformer.powerUp);
    EXPECT_FALSE(r.shown(kGame + std::string("UI/timer")));
    EXPECT_EQ(r.room->timerCount, r.room->maxTimer);
    EXPECT_EQ(r.picture(kGame + std::string("germ/body")), "germ_body");
    // Long after, no timer wakes up to block the room.
    r.seconds(12);
    EXPECT_FALSE(r.room->stop);
    EXPECT_FALSE(r.room->platformer.germControlled);
}

// A tap on jump a few frames early still jumps on landing, also just after coming back from a
// heart lost; with the stick let go the germ leaps the way it looks.
TEST(WashroomPlatformer, AnEarlyTapJumpsOnLandingAndLeapsTheWayTheGermLooks) {
    Washroom r;
    r.openGame();
    Input& input = r.engine.system<Input>();
    r.loseAHeart();
    r.frames(1);  // back at the start, still settling onto the floor
    input.pressButton("Jump");
    r.frames(3);
    EXPECT_GT(r.body().velocity().y, 0) << "a jump right after coming back";
    r.seconds(1.5);
    // Dropped onto the floor: the tap comes 5 frames before the germ lands.
    r.putGerm({-4.3f, -0.6f});
    int landing = 0;
    for (; landing < 120 && (landing < 2 || r.body().velocity().y < -0.01f); ++landing) r.rest();
    r.putGerm({-4.3f, -0.6f});
    r.frames(landing - 5);
    input.pressButton("Jump");
    r.frames(8);
    EXPECT_GT(r.body().velocity().y, 0) << "the early tap fires on landing";
    EXPECT_LT(r.body().velocity().x, 0) << "facing left, no stick: a leap to the left";
}

TEST(WashroomPlatformer, ASecondPowerUpCountsFromTheFullTime) {
    Washroom r;
    r.openGame();
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        if (run == 1) {
            r.room->resetMinigameValues();
            r.rest();
        }
        powerUp(r);
        ASSERT_TRUE(r.room->platformer.powerUp);
        EXPECT_EQ(r.text(kGame + std::string("UI/timer/count")), "10");
        r.seconds(11.5);
        ASSERT_FALSE(r.room->platformer.powerUp);
    }
}

// Each game over calms the walking germs a step, down to the floor; a game won steps back.
TEST(WashroomPlatformer, MissedGamesCalmTheWalkingGerms) {
    Washroom r;
    r.openGame();
    const float calmest = r.room->calmestGerms;
    ASSERT_LT(calmest, 1);
    const struct {
        int gameOvers;
        float pace;
    } kCases[] = {{0, 1},
                  {1, 1 + (calmest - 1) / 3},
                  {2, 1 + (calmest - 1) * 2 / 3},
                  {3, calmest},
                  {4, calmest}};
    int played = 0;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.gameOvers);
        for (; played < c.gameOvers; ++played) {
            for (int i = 0; i < 3; ++i) r.loseAHeart("MiniGamePopUp/enemy#1");
            r.seconds(3.5);
            r.room->onClickRestart();
            r.rest();
        }
        for (const char* enemy : {"enemy#0", "enemy#1"})
            EXPECT_NEAR(r.at(kGame + std::string(enemy)).get<Animator>()->speed(), c.pace, 1e-5f);
    }
    r.room->miniGameEase.won();
    r.room->resetMinigameValues();
    EXPECT_NEAR(r.at(kGame + std::string("enemy#0")).get<Animator>()->speed(),
                1 + (calmest - 1) * 2 / 3, 1e-5f);
}

}  // namespace
}  // namespace tn::test
