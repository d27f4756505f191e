// The bedroom played through the real binary with its built-in content, from scene start to
// its button, and the button on through the loading screen to the room selection.
#include <gtest/gtest.h>

#include "game_player.h"

namespace tn::test {
namespace {

const std::string kShirts = "MiniGamePopUp/";

TEST(BedroomPlay, EveryTaskPlaysThroughToTheButtonAndOnToTheSelectionScreen) {
    Player p({"--drive", "--scene", "4. Bedroom Scene", "--seed", "1"}, "BedroomScript");
    playBedroomToTheMiniGame(p);
    // Only the level's end counts the room as finished.
    EXPECT_FALSE(p.send({{"cmd", "prefs"}})["prefs"].contains("LevelPassed"));

    // ---- the shirt game: the bubble for five seconds, then each shirt's spots in turn ----
    p.tap(p.where("MiniGame/easel"));
    ASSERT_TRUE(p.active("MiniGamePopUp"));
    EXPECT_TRUE(p.active(kShirts + "dialogueBox"));
    p.seconds(5.1);
    EXPECT_FALSE(p.active(kShirts + "dialogueBox"));
    EXPECT_TRUE(p.active(kShirts + "Hints/spotHint"));
    for (const char* shirt : {"Shirt 1", "Shirt 2", "Shirt 3"}) {
        SCOPED_TRACE(shirt);
        p.waitUntil([&] { return p.where(kShirts + shirt).x == 0; }, 3, "the shirt hangs ready");
        for (int spot = 0; spot < 4; ++spot) {
            const std::string path = kShirts + "Spots/spot#" + std::to_string(spot);
            p.tap(p.where(path) + Point{0.3f, 0.2f});
            p.seconds(0.4);
        }
        EXPECT_EQ(p.object(kShirts + shirt)["sprites"][0]["sprite"].get<std::string>().back(), '4');
    }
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
