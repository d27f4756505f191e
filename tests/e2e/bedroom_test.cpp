// The bedroom played through the real binary with its built-in content, from scene start to
// its button, and the button on through the loading screen to the room selection.
#include <gtest/gtest.h>

#include "game_player.h"

namespace tn::test {
namespace {

TEST(BedroomPlay, EveryTaskPlaysThroughToTheButtonAndOnToTheSelectionScreen) {
    Player p({"--drive", "--scene", "4. Bedroom Scene", "--seed", "1"}, "BedroomScript");
    playBedroomToTheMiniGame(p);
    // Only the level's end counts the room as finished.
    EXPECT_FALSE(p.send({{"cmd", "prefs"}})["prefs"].contains("LevelPassed"));

    playTheShirtGame(p);
    p.waitUntil([&] { return p.field("exit") == true; }, 5, "the level ends");
    EXPECT_FALSE(p.active("MiniGamePopUp"));
    EXPECT_FALSE(p.active("MiniGame/easel"));
    EXPECT_EQ(p.tasksLeft(), 0u);
    p.waitUntil([&] { return p.active("UI/button"); }, 3, "the button shows");
    EXPECT_EQ(p.send({{"cmd", "prefs"}})["prefs"]["LevelPassed"], 2);

    // ---- the button: a fade, the loading screen, then the room selection ----
    p.send({{"cmd", "events"}});
    p.send({{"cmd", "click"}, {"path", "UI/button"}});
    p.seconds(2);
    EXPECT_EQ(p.send({{"cmd", "state"}})["scene"], "LoadingScene");
    p.seconds(2);
    EXPECT_EQ(sceneRequests(p), (std::vector<std::string>{"LoadingScene", "2. Selection Scene"}));
    EXPECT_EQ(p.send({{"cmd", "state"}})["scene"], "2. Selection Scene");
}

}  // namespace
}  // namespace tn::test
