// The lounge played through the real binary with its built-in content, from scene start to its
// button, and the button on to the loading screen; how it feels to a small child.
#include <gtest/gtest.h>

#include "game_player.h"

namespace tn::test {
namespace {

// Every hint of the room and of its pop-ups that shows now.
std::vector<std::string> hintsShown(Player& p) {
    std::vector<std::string> shown;
    for (const char* root : {"Hints", "RepairPopUp/Hints"}) {
        const json children = p.object(root)["children"];
        for (const json& name : children) {
            const std::string path = std::string(root) + "/" + name.get<std::string>();
            if (p.active(path)) shown.push_back(path);
        }
    }
    return shown;
}

TEST(LoungePlay, EveryTaskPlaysThroughToTheButtonAndOnToTheLoadingScreen) {
    Player p({"--drive", "--scene", "3. Lounge Scene", "--seed", "1"});
    playLoungeToItsButton(p);
    // The way on is the one thing that asks for a tap now.
    EXPECT_EQ(hintsShown(p), std::vector<std::string>{});

    // ---- the button: a fade, the loading screen, then the room selection ----
    leaveByTheButton(p);
}

TEST(LoungePlay, AReplayAfterTheLevelKeepsItsTapsInTheGame) {
    Player p({"--drive", "--scene", "3. Lounge Scene", "--seed", "1"});
    playLoungeToItsButton(p);
    ASSERT_TRUE(p.active("UI/button"));
    const Point middle = p.where("UI/button");

    p.tap(p.where("MiniGame/tv"));
    ASSERT_TRUE(p.active("MiniGamePopUp"));
    EXPECT_FALSE(p.active("UI/button"));
    p.send({{"cmd", "events"}});
    // Jumps tapped where the button stood.
    for (int i = 0; i < 6; ++i) {
        p.tap(middle);
        p.seconds(0.4);
    }
    p.seconds(1);
    EXPECT_EQ(sceneRequests(p), std::vector<std::string>{});
    EXPECT_EQ(p.send({{"cmd", "state"}})["scene"], "3. Lounge Scene");
    EXPECT_FALSE(p.active("MiniGamePopUp/title")) << "the taps started a run";

    // Left again, the game gives the button back, and still no hint competes with it.
    p.waitUntil([&] { return p.active("MiniGamePopUp/UI/exitButton"); }, 20, "the run ends");
    p.send({{"cmd", "click"}, {"path", "MiniGamePopUp/UI/exitButton"}});
    p.waitUntil([&] { return !p.active("MiniGamePopUp"); }, 3, "the game closes");
    EXPECT_TRUE(p.active("UI/button"));
    EXPECT_EQ(hintsShown(p), std::vector<std::string>{});
}

// A small child on a first try taps once as each hurdle comes near, sometimes early, sometimes
// late; whenever the tap comes, the run scores a few points.
TEST(LoungePlay, AFirstTryAtTheHurdlesScoresAFewPointsWhenEverTheTapComes) {
    for (float reach : {0.9f, 1.3f, 1.7f, 2.1f}) {
        SCOPED_TRACE("tapping when a hurdle is " + std::to_string(reach) + " away");
        Player p({"--drive", "--scene", "3. Lounge Scene", "--seed", "1"});
        playLoungeToTheMiniGame(p);
        p.tap(p.where("MiniGame/tv"));
        p.tap({0, 0});  // the run starts with a jump
        float before = nextHurdleAhead(p);
        for (double t = 0; t < 12 && !p.active("MiniGamePopUp/GameOverScreen"); t += 1.0 / 30) {
            p.send({{"cmd", "frames"}, {"n", 2}});
            const float ahead = nextHurdleAhead(p);
            if (ahead <= reach && before > reach) p.tap({0, 0});
            before = ahead;
        }
        const bool over = p.active("MiniGamePopUp/GameOverScreen");
        const int score =
            std::stoi(p.text(over ? "MiniGamePopUp/UI/scoreText" : "MiniGamePopUp/UI/numText"));
        EXPECT_GE(score, 2);
    }
}

}  // namespace
}  // namespace tn::test
