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

    // ---- the button: a fade, the loading screen, then the room selection ----
    leaveByTheButton(p);
}

}  // namespace
}  // namespace tn::test
