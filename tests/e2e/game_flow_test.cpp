// The whole way a child goes on a first run: the main menu with its one consent pop-up,
// the room selection, the lounge played to its end, the loading screen, and back on the
// selection screen with the next card come to the rim.
#include <gtest/gtest.h>

#include "game_player.h"

namespace tn::test {
namespace {

TEST(GameFlow, FirstRunFromTheMenuThroughTheLoungeAndTheSelectionIntoTheBedroom) {
    Player p({"--drive", "--seed", "1"});
    ASSERT_EQ(sceneOf(p), "1. MainMenu Scene");
    EXPECT_EQ(p.send({{"cmd", "prefs"}})["prefs"], json::object()) << "a first run has no keys";

    // The consent pop-up is the one question of the first launch; the rate-us pop-up waits
    // for its star.
    p.waitUntil([&] { return p.active("UI/ConsentPopUp"); }, 3, "the consent pop-up");
    EXPECT_FALSE(p.active("UI/RateUs/popUp"));
    EXPECT_EQ(p.send({{"cmd", "state"}})["timeScale"], 0) << "the game waits for an answer";
    p.send({{"cmd", "click"}, {"path", "UI/ConsentPopUp/panel/accept"}});
    json prefs = p.send({{"cmd", "prefs"}})["prefs"];
    EXPECT_EQ(prefs["Consent"], 1);
    EXPECT_EQ(prefs["ConsentSet"], 1);
    EXPECT_FALSE(p.active("UI/ConsentPopUp"));
    p.seconds(1);
    EXPECT_FALSE(p.active("UI/RateUs/popUp"));

    // Play: the loading screen, then the room selection with the lounge card at the rim.
    p.seconds(3.5);
    p.send({{"cmd", "click"}, {"path", "UI/playButton"}});
    waitForScene(p, "LoadingScene");
    waitForScene(p, "2. Selection Scene");
    p.seconds(1);
    p.send({{"cmd", "events"}});
    p.send({{"cmd", "click"}, {"path", "UI/playButton"}});
    waitForScene(p, "3. Lounge Scene");
    p.seconds(0.1);  // the room's start runs on its first frame

    // The room's start asks for an interstitial for children and hides the banner; nothing is
    // personalised although the pop-up was accepted.
    bool interstitial = false, bannerHidden = false;
    const json events = p.send({{"cmd", "events"}})["events"];
    for (auto& e : events) {
        if (!e.contains("ad")) continue;
        interstitial |= e["ad"] == "show" && e["kind"] == "interstitial";
        bannerHidden |= e["ad"] == "hide" && e["kind"] == "banner";
        if (e["ad"] == "load") {
            EXPECT_EQ(e["childDirected"], true) << e.dump();
            EXPECT_EQ(e["maxContentRating"], "G") << e.dump();
            EXPECT_EQ(e["extras"]["npa"], "1") << e.dump();
        }
    }
    EXPECT_TRUE(interstitial);
    EXPECT_TRUE(bannerHidden);

    playLoungeToItsButton(p);
    p.send({{"cmd", "click"}, {"path", "UI/button"}});
    waitForScene(p, "LoadingScene");
    waitForScene(p, "2. Selection Scene");

    // The lounge was passed: the strip glides to the bedroom's card over a second.
    auto stripX = [&] { return p.where("UI/Strip").x; };
    const float start = stripX();
    p.waitUntil([&] { return std::abs(stripX() + 3.675f) < 0.01f; }, 3, "the strip glides");
    EXPECT_GT(start, -3.6f) << "it moved there rather than starting there";
    EXPECT_EQ(p.send({{"cmd", "prefs"}})["prefs"]["PreviousLevel"], 1);
    EXPECT_EQ(p.send({{"cmd", "prefs"}})["prefs"]["LevelPassed"], 1);

    // The bedroom's card is open now, and its play button leads into the bedroom.
    EXPECT_FALSE(p.active("UI/Strip/bedroomCard/lock"));
    ASSERT_TRUE(p.active("UI/playButton"));
    p.send({{"cmd", "click"}, {"path", "UI/playButton"}});
    waitForScene(p, "LoadingScene");
    waitForScene(p, "4. Bedroom Scene");
}

// After the bedroom the kitchen's card comes to the rim, open; it asks for its video first, and
// once that is watched its play button leads into the kitchen.
TEST(GameFlow, TheSelectionOpensTheKitchenOnceTheBedroomIsPassed) {
    Player p({"--drive", "--scene", "2. Selection Scene", "--seed", "1"});
    for (auto [key, value] : {std::pair{"LevelPassed", 2}, std::pair{"PreviousLevel", 1}})
        p.send({{"cmd", "setpref"}, {"key", key}, {"value", value}});
    p.send({{"cmd", "load"}, {"scene", "2. Selection Scene"}});
    p.waitUntil([&] { return std::abs(p.where("UI/Strip").x + 7.35f) < 0.01f; }, 3,
                "the strip glides to the kitchen");
    EXPECT_FALSE(p.active("UI/Strip/kitchenCard/lock"));
    EXPECT_TRUE(p.active("UI/Strip/kitchenCard/videoButton"));
    EXPECT_TRUE(p.active("UI/Strip/washroomCard/lock"));
    EXPECT_EQ(p.object("UI/playButton")["button"]["interactable"], false);

    // The video watched; the bedroom just passed again, so the strip comes to the kitchen.
    p.send({{"cmd", "setpref"}, {"key", "Video1"}, {"value", 1}});
    p.send({{"cmd", "setpref"}, {"key", "PreviousLevel"}, {"value", 1}});
    p.send({{"cmd", "load"}, {"scene", "2. Selection Scene"}});
    p.seconds(1.5);
    EXPECT_FALSE(p.active("UI/Strip/kitchenCard/videoButton"));
    ASSERT_EQ(p.object("UI/playButton")["button"]["interactable"], true);
    p.send({{"cmd", "click"}, {"path", "UI/playButton"}});
    waitForScene(p, "LoadingScene");
    waitForScene(p, "5. Kitchen Scene");
}

}  // namespace
}  // namespace tn::test
