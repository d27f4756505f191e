// The lounge played through the real binary with its built-in content, from scene start to its
// button, and the button on to the loading screen.
#include <gtest/gtest.h>

#include "game_player.h"

namespace tn::test {
namespace {

TEST(LoungePlay, EveryTaskPlaysThroughToTheButtonAndOnToTheLoadingScreen) {
    Player p({"--drive", "--scene", "3. Lounge Scene", "--seed", "1"});
    playLoungeToItsButton(p);

    // ---- the button: a fade, the loading screen, then the room selection is asked for ----
    p.send({{"cmd", "events"}});
    p.send({{"cmd", "click"}, {"path", "UI/button"}});
    p.seconds(2);
    EXPECT_EQ(p.send({{"cmd", "state"}})["scene"], "LoadingScene");
    p.seconds(2);
    std::vector<std::string> requests;
    const json events = p.send({{"cmd", "events"}})["events"];
    for (auto& e : events)
        if (e.contains("sceneRequest")) requests.push_back(e["sceneRequest"]);
    EXPECT_EQ(requests, (std::vector<std::string>{"LoadingScene", "2. Selection Scene"}));
}

}  // namespace
}  // namespace tn::test
