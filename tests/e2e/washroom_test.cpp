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
    // The game can be played again after the level; closing it ends no other task.
    EXPECT_TRUE(p.active("MiniGame/gameBox"));
}

}  // namespace
}  // namespace tn::test
