// The kitchen played through the real binary with its built-in content, from scene start to
// its button, and the button on through the loading screen to the room selection.
#include <gtest/gtest.h>

#include "game_player.h"

namespace tn::test {
namespace {

TEST(KitchenPlay, EveryTaskPlaysThroughToTheButtonAndOnToTheSelectionScreen) {
    Player p({"--drive", "--scene", "5. Kitchen Scene", "--seed", "1"}, "KitchenScript");
    // A first visit: the rate-us pop-up waits until the stains are gone (the player answers it
    // there), so the room's advert and the pop-up never come one straight after the other.
    playKitchenToTheMiniGame(p);
    p.send({{"cmd", "events"}});
    // Only the level's end counts the room as finished.
    EXPECT_FALSE(p.send({{"cmd", "prefs"}})["prefs"].contains("LevelPassed"));
    playThePlateGame(p);
    p.waitUntil([&] { return p.field("exit") == true; }, 5, "the level ends");
    EXPECT_FALSE(p.active("MiniGamePopUp"));
    EXPECT_FALSE(p.active("MiniGame/fruitBasket"));
    // The game is over for good, but its basket stays in the room.
    EXPECT_TRUE(p.active("MiniGame/fruitBasketPicture"));
    EXPECT_FALSE(p.active("UI/plateBar"));
    EXPECT_EQ(p.tasksLeft(), 0u);
    p.waitUntil([&] { return p.active("UI/button"); }, 3, "the button shows");
    EXPECT_EQ(p.send({{"cmd", "prefs"}})["prefs"]["LevelPassed"], 3);

    // ---- the button: a fade, the loading screen, then the room selection ----
    leaveByTheButton(p);
}

}  // namespace
}  // namespace tn::test
