// The lounge's hurdle jump played through its pop-up: the first tap starts a run and jumps, taps
// set the ball's speed, the best score lives as long as the program, only the first exit ends
// the task.
#include "engine/physics/rigid_body_2d.h"
#include "engine/render/animator.h"
#include "engine/ui/button.h"
#include "rooms/lounge/move.h"
#include "rooms/lounge/pipe_spawner.h"
#include "tests/rooms/lounge/lounge_fixture.h"

namespace tn::test {
namespace {

// Well above the resting ball, which lies near y -2.06: a tap need not hit the ball to make it
// jump.
const Vec2 kInPopUp{0, 1};

// Looked up anew on each call, so it also finds the right ball after visitAgain has replaced the
// scene. Don't keep the reference across a visit.
RigidBody2D& ballBody(LoungePopUps& r) {
    return *r.at("minigamePopUp/ball").get<RigidBody2D>();
}

std::string text(LoungePopUps& r, const char* path) {
    return r.at(path).get<Text>()->text();
}

void openGame(LoungePopUps& r) {
    r.room->popUps.miniGameReady = true;
    r.tap(r.where("gameSpot"));
    ASSERT_TRUE(r.shown("minigamePopUp"));
    ASSERT_TRUE(r.room->popUps.open);
}

// A run that starts with a tap, scores `points` (as if that many hurdles were cleared) and
// ends when the first hurdle reaches the ball.
void play(LoungePopUps& r, int points) {
    r.tap(kInPopUp);
    ASSERT_TRUE(r.hurdles().gameStart);
    r.hurdles().score = points;
    for (int i = 0; i < 300 && !r.room->run.unwatched; ++i) r.rest();
    ASSERT_TRUE(r.room->run.unwatched) << "the hurdle never reached the ball";
}

void press(LoungePopUps& r, const char* button) {
    // The click goes straight to the button, so no finger touches the pop-up and no jump can be
    // mixed in.
    r.at(button).get<Button>()->invokeClick();
    r.rest();
}

TEST(LoungeMiniGame, TheFirstTapStartsTheRunAndJumpsTapsSetTheSpeedACrashEndsIt) {
    LoungePopUps r;
    openGame(r);
    r.seconds(0.5);
    EXPECT_TRUE(r.shown("minigamePopUp/title"));
    EXPECT_NEAR(r.where("minigamePopUp/ball").y, -2.06f, 0.05f);  // resting on the ground
    EXPECT_TRUE(r.room->instHurdles.empty());
    r.times("effect bounce");

    r.down(kInPopUp);
    EXPECT_FLOAT_EQ(ballBody(r).velocity().y, 5);
    EXPECT_EQ(r.times("effect bounce"), 1);
    EXPECT_FALSE(r.shown("minigamePopUp/title"));
    EXPECT_TRUE(r.shown("minigamePopUp/hud/caption"));
    EXPECT_TRUE(r.shown("minigamePopUp/hud/num"));
    EXPECT_TRUE(r.at("templates/hurdle").get<Move>()->enabled());
    EXPECT_TRUE(r.at("minigamePopUp/obstacles").get<PipeSpawner>()->enabled());
    EXPECT_TRUE(r.at("minigamePopUp/base/ground").get<Animator>()->enabled());
    EXPECT_EQ(r.room->instHurdles.size(), 1u);
    r.up();

    // A second tap while rising starts again from the tap's speed.
    r.frames(6);
    const float rising = ballBody(r).velocity().y;
    ASSERT_GT(rising, 0);
    ASSERT_LT(rising, 5);
    r.tap(kInPopUp);
    EXPECT_EQ(r.room->instHurdles.size(), 1u) << "the run started once";
    r.down(kInPopUp);
    EXPECT_FLOAT_EQ(ballBody(r).velocity().y, 5);
    r.up();

    // The first hurdle meets the ball on the ground: nothing scored.
    for (int i = 0; i < 300 && !r.room->run.unwatched; ++i) r.rest();
    EXPECT_TRUE(r.logged("stop"));
    EXPECT_TRUE(r.room->stop);
    EXPECT_EQ(r.engine.time.timeScale, 0);
    EXPECT_TRUE(r.shown("minigamePopUp/hud/gameOver"));
    EXPECT_EQ(text(r, "minigamePopUp/hud/score"), "0");
    EXPECT_EQ(text(r, "minigamePopUp/hud/best"), "best");
    EXPECT_FALSE(r.at("minigamePopUp/obstacles").get<PipeSpawner>()->enabled());
    EXPECT_EQ(ballBody(r).constraints(), Constraints::FreezeAll);
    r.times("effect bounce");
    r.tap(kInPopUp);
    EXPECT_EQ(r.times("effect bounce"), 0) << "only the panel's buttons act";
}

TEST(LoungeMiniGame, TheBestScoreIsKeptAcrossRunsAndVisitsOfOneProgram) {
    LoungePopUps r;
    openGame(r);
    play(r, 3);
    EXPECT_EQ(text(r, "minigamePopUp/hud/score"), "3");
    EXPECT_EQ(text(r, "minigamePopUp/hud/best"), "3");
    EXPECT_EQ(r.hurdles().score, 0);

    Ref<Object> hurdle = r.room->instHurdles.at(0);
    press(r, "minigamePopUp/hud/restart");
    EXPECT_EQ(hurdle.get(), nullptr);
    EXPECT_TRUE(r.room->instHurdles.empty());
    EXPECT_FALSE(r.shown("minigamePopUp/hud/gameOver"));
    EXPECT_FALSE(r.shown("minigamePopUp/hud/restart"));
    EXPECT_TRUE(r.shown("minigamePopUp/title"));
    EXPECT_EQ(text(r, "minigamePopUp/hud/num"), "0");
    EXPECT_EQ(ballBody(r).constraints(), Constraints::None);
    EXPECT_EQ(r.engine.time.timeScale, 1);
    EXPECT_FALSE(r.room->stop);

    play(r, 1);
    EXPECT_EQ(text(r, "minigamePopUp/hud/score"), "1");
    EXPECT_EQ(text(r, "minigamePopUp/hud/best"), "3");

    // Left in the middle of a run with points on the board.
    press(r, "minigamePopUp/hud/restart");
    r.tap(kInPopUp);
    r.hurdles().score = 5;
    r.visitAgain();
    EXPECT_EQ(r.hurdles().bestScore, 3);
    openGame(r);
    play(r, 0);
    EXPECT_EQ(text(r, "minigamePopUp/hud/score"), "0") << "the cut-short run's points";
    EXPECT_EQ(text(r, "minigamePopUp/hud/best"), "best");
    press(r, "minigamePopUp/hud/restart");
    play(r, 2);
    EXPECT_EQ(text(r, "minigamePopUp/hud/best"), "best");
    press(r, "minigamePopUp/hud/restart");
    play(r, 4);
    EXPECT_EQ(text(r, "minigamePopUp/hud/best"), "4");
    EXPECT_EQ(r.hurdles().bestScore, 4);
}

// A run that clears the winning score ends as a crash does, with its score and the way out, and
// steps the ease back; every run lost slows the next run's hurdles, down to 60%.
TEST(LoungeMiniGame, ARunWonAtTheWinningScoreEndsAndLostRunsSlowTheHurdles) {
    LoungePopUps r;
    r.room->winScore = 3;
    openGame(r);
    const float designed = r.at("templates/hurdle").get<Move>()->speed;
    ASSERT_GT(designed, 0);
    const struct {
        int points;
        int level;
    } kRuns[] = {{0, 1}, {2, 2}, {1, 3}, {0, 3}, {3, 2}};
    for (const auto& run : kRuns) {
        SCOPED_TRACE(run.points);
        r.tap(kInPopUp);
        EXPECT_NEAR(r.at("templates/hurdle").get<Move>()->speed,
                    designed * r.room->hurdleEase.ease(0.6f), 1e-5f);
        r.hurdles().score = run.points;
        // Short of the winning score the ball crashes, as its `CollisionScript` tells it.
        if (run.points < r.room->winScore) r.hurdles().gameStart = false;
        r.rest();
        EXPECT_TRUE(r.room->run.unwatched) << "the run is over at once";
        EXPECT_EQ(text(r, "minigamePopUp/hud/score"), std::to_string(run.points));
        EXPECT_TRUE(r.shown("minigamePopUp/hud/exit"));
        EXPECT_EQ(r.room->hurdleEase.level(), run.level);
        press(r, "minigamePopUp/hud/restart");
    }
    EXPECT_NEAR(r.room->hurdleEase.ease(0.6f), 1 - 0.4f * 2 / 3, 1e-5f);
}

// Once a run is over, won or lost, the panel with its score lies over the game: taps there
// neither bounce the ball behind it nor start another run, even once the room's touch is free
// again; its restart button starts the next run.
TEST(LoungeMiniGame, TapsOnTheResultPanelNeverReachTheGameBehindIt) {
    for (const bool won : {true, false}) {
        SCOPED_TRACE(won ? "won" : "crashed");
        LoungePopUps r;
        r.room->winScore = 3;
        openGame(r);
        r.tap(kInPopUp);
        r.hurdles().score = won ? 3 : 1;
        if (!won) r.hurdles().gameStart = false;
        r.rest();
        ASSERT_TRUE(r.shown("minigamePopUp/hud/exit"));
        r.times("effect bounce");
        r.room->stop = false;
        for (int i = 0; i < 3; ++i) r.tap(kInPopUp);
        EXPECT_EQ(r.times("effect bounce"), 0);
        EXPECT_FALSE(r.hurdles().gameStart) << "no run starts behind the panel";
        EXPECT_TRUE(r.shown("minigamePopUp/hud/exit"));

        press(r, "minigamePopUp/hud/restart");
        r.tap(kInPopUp);
        EXPECT_EQ(r.times("effect bounce"), 1);
        EXPECT_TRUE(r.hurdles().gameStart);
    }
}

// A restarted run starts with the ball at rest: the push of the hurdle it crashed into is gone,
// so the next run's hurdle, slower or not, meets it and ends that run too.
TEST(LoungeMiniGame, ARestartedBallStartsStillAndEveryRunEndsAtAHurdle) {
    LoungePopUps r;
    openGame(r);
    for (int run = 0; run < 4; ++run) {
        SCOPED_TRACE(run);
        play(r, 0);
        press(r, "minigamePopUp/hud/restart");
        EXPECT_EQ(ballBody(r).velocity().x, 0);
        EXPECT_EQ(ballBody(r).angularVelocity(), 0);
        r.seconds(1);
        EXPECT_NEAR(r.at("minigamePopUp/ball").position().x, 0, 0.05f) << "it stays put";
    }
    EXPECT_EQ(r.room->hurdleEase.level(), MiniGameEase::kSteps);
}

TEST(LoungeMiniGame, OnlyTheFirstExitEndsTheTaskTheGameStaysOpenForReplays) {
    LoungePopUps r;
    r.room->tasks = {"minigame", "later"};
    for (size_t visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        openGame(r);
        EXPECT_TRUE(r.shown("minigamePopUp/ball"));
        EXPECT_NEAR(r.where("minigamePopUp/ball").y, -2.06f, 0.05f);
        play(r, 1);
        Ref<Object> hurdle = r.room->instHurdles.at(0);
        r.times("effect done");
        press(r, "minigamePopUp/hud/exit");
        EXPECT_FALSE(r.shown("minigamePopUp/ball"));
        EXPECT_FALSE(r.shown("minigamePopUp/hud/gameOver"));
        EXPECT_EQ(r.engine.time.timeScale, 1);
        EXPECT_EQ(r.times("effect done"), 1);
        r.seconds(1.1);
        EXPECT_FALSE(r.shown("minigamePopUp"));
        EXPECT_FALSE(r.room->popUps.open);
        EXPECT_FALSE(r.room->stop);
        EXPECT_TRUE(r.shown("gameHint"));
        EXPECT_FALSE(r.shown("minigamePopUp/hud/score"));
        EXPECT_FALSE(r.shown("minigamePopUp/hud/best"));
        EXPECT_EQ(hurdle.get(), nullptr);
        EXPECT_TRUE(r.room->instHurdles.empty());
        EXPECT_EQ(r.room->tasks.size(), 1u);
        EXPECT_TRUE(r.room->popUps.miniGameReady);
    }
}

}  // namespace
}  // namespace tn::test
