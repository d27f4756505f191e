// The washroom played through the real binary with its built-in content, from scene start to
// its button: the platformer steered with the driver's axis and button commands.
#include <gtest/gtest.h>

#include "game_player.h"

namespace tn::test {
namespace {

TEST(WashroomPlay, EveryTaskPlaysThroughToTheButton) {
    Player p({"--drive", "--scene", "6. Washroom Scene", "--seed", "1"}, "WashroomScript");
    playWashroomToTheMiniGame(p);
    EXPECT_FALSE(p.send({{"cmd", "prefs"}})["prefs"].contains("LevelPassed"));
    playThePlatformer(p);
    p.waitUntil([&] { return p.field("exit") == true; }, 5, "the level ends");
    EXPECT_EQ(p.tasksLeft(), 0u);
    p.waitUntil([&] { return p.active("UI/button"); }, 3, "the button shows");
    EXPECT_EQ(p.send({{"cmd", "prefs"}})["prefs"]["LevelPassed"], 4);
    // The game can be played again after the level.
    EXPECT_TRUE(p.active("MiniGame/gameBox"));

    // The button leads through the loading screen to the selection screen, the washroom open.
    p.send({{"cmd", "click"}, {"path", "UI/button"}});
    p.waitUntil(
        [&] {
            return p.send({{"cmd", "state"}})["scene"] == "2. Selection Scene";
        },
        8, "the selection screen");
    p.seconds(0.5);
    for (const char* card : {"lounge", "bedroom", "washroom"})
        EXPECT_FALSE(p.active(std::string("UI/Strip/") + card + "Card/lock")) << card;
}

// A thumb on the stick and another on the jump button, at the same time, as on a phone.
TEST(WashroomPlay, TheStickAndTheJumpButtonTakeTwoFingersAtOnce) {
    Player p({"--drive", "--scene", "6. Washroom Scene", "--seed", "1"}, "WashroomScript");
    playWashroomToTheMiniGame(p);
    p.tap(p.where("MiniGame/gameBox"));
    p.seconds(5.3);
    ASSERT_EQ(p.send({{"cmd", "state"}})["multiTouch"], true);
    const Point stick = p.where("MiniGamePopUp/UI/joystick");
    const Point jump = p.where("MiniGamePopUp/UI/jumpButton");
    const float startX = p.where("MiniGamePopUp/germ").x;
    auto finger = [&](int id, const char* phase, Point at) {
        p.send({{"cmd", "pointer"}, {"phase", phase}, {"x", at.x}, {"y", at.y}, {"finger", id}});
    };
    finger(0, "down", stick);
    for (int i = 1; i <= 10; ++i) finger(0, "move", stick + Point{0.08f * float(i), 0.02f});
    EXPECT_GT(p.where("MiniGamePopUp/UI/joystick/knob").x, stick.x + 0.5f);
    finger(1, "down", jump + Point{0.3f, -0.2f});
    finger(0, "move", stick + Point{0.8f, 0.02f});
    finger(0, "move", stick + Point{0.8f, 0.02f});
    EXPECT_GT(p.object("MiniGamePopUp/germ")["body"]["velocity"][1].get<float>(), 0) << "jumps";
    finger(1, "up", jump);
    p.seconds(0.5);
    EXPECT_GT(p.where("MiniGamePopUp/germ").x, startX + 1) << "runs right all the while";
    finger(0, "up", stick + Point{0.8f, 0});
    p.seconds(1.2);  // the leap carries on to its landing
    const float stopped = p.where("MiniGamePopUp/germ").x;
    p.seconds(0.3);
    EXPECT_EQ(p.where("MiniGamePopUp/germ").x, stopped) << "the stick let go: the germ stands";
    EXPECT_EQ(p.where("MiniGamePopUp/UI/joystick/knob").x, stick.x);
}

// The washroom's card opens once the room before it is passed, not before.
TEST(WashroomPlay, TheSelectionScreenOpensTheWashroomAfterTheKitchen) {
    Player p({"--drive", "--scene", "2. Selection Scene"}, "WashroomScript");
    for (int passed : {2, 3}) {
        p.send({{"cmd", "setpref"}, {"key", "LevelPassed"}, {"value", passed}});
        p.send({{"cmd", "load"}, {"scene", "2. Selection Scene"}});
        p.seconds(0.2);
        EXPECT_EQ(p.active("UI/Strip/washroomCard/lock"), passed < 3) << passed;
    }
}

}  // namespace
}  // namespace tn::test
