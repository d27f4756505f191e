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
