// The test a release is judged by: a first run through the real binary from the main menu,
// every room of the game played in order to its button and back on the selection screen with
// the next card open, then the process started again on the same preferences file.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "game_player.h"

namespace tn::test {
namespace {

struct Room {
    const char* scene;
    const char* card;  // on the selection screen's strip
    const char* controller;
    int number;                         // its "LevelPassed"
    bool video;                         // its card asks for a rewarded video first
    std::function<void(Player&)> play;  // from the room's start to its button
};

const Room kRooms[] = {
    {"3. Lounge Scene", "loungeCard", "LoungeScript", 1, false,
     [](Player& p) { playLoungeToItsButton(p); }},
    {"4. Bedroom Scene", "bedroomCard", "BedroomScript", 2, false,
     [](Player& p) {
         playBedroomToTheMiniGame(p);
         playTheShirtGame(p);
     }},
    {"5. Kitchen Scene", "kitchenCard", "KitchenScript", 3, true,
     [](Player& p) {
         playKitchenToTheMiniGame(p);
         playThePlateGame(p);
     }},
    {"6. Washroom Scene", "washroomCard", "WashroomScript", 4, true,
     [](Player& p) {
         playWashroomToTheMiniGame(p);
         playThePlatformer(p);
     }},
};

// From the selection screen: the room's card is at the rim; its play button, the room to its
// button, and that button back to the selection screen.
void playRoom(Player& p, const Room& room) {
    SCOPED_TRACE(room.scene);
    const std::string card = std::string("UI/Strip/") + room.card;
    EXPECT_FALSE(p.active(card + "/lock"));
    if (room.video) watchTheCardsVideo(p, room.card);
    p.send({{"cmd", "click"}, {"path", "UI/playButton"}});
    waitForScene(p, room.scene);
    p.seconds(0.1);
    p.readFrom(room.controller);
    room.play(p);
    p.waitUntil([&] { return p.active("UI/button"); }, 5, "the room's button");
    EXPECT_EQ(p.send({{"cmd", "prefs"}})["prefs"]["LevelPassed"], room.number);
    p.send({{"cmd", "click"}, {"path", "UI/button"}});
    waitForScene(p, "LoadingScene");
    waitForScene(p, "2. Selection Scene");
    p.seconds(1.5);  // the strip glides to the next card
}

TEST(WholeGame, AFirstRunPlaysEveryRoomInOrderAndARestartKeepsTheProgress) {
    const std::string prefs = testing::TempDir() + "whole_game_prefs.txt";
    std::filesystem::remove(prefs);
    {
        Player p({"--drive", "--seed", "1", "--prefs", prefs});
        ASSERT_EQ(sceneOf(p), "1. MainMenu Scene");
        acceptConsentWhenAsked(p);
        EXPECT_EQ(p.send({{"cmd", "prefs"}})["prefs"]["ConsentSet"], 1);
        p.seconds(4.5);
        p.send({{"cmd", "click"}, {"path", "UI/playButton"}});
        waitForScene(p, "2. Selection Scene");
        p.seconds(1);
        for (const Room& room : kRooms) playRoom(p, room);
        p.send({{"cmd", "quit"}});
    }

    // A new start on the same file: no consent question, the progress kept, the cards open.
    Player p({"--drive", "--seed", "2", "--prefs", prefs});
    const json kept = p.send({{"cmd", "prefs"}})["prefs"];
    EXPECT_EQ(kept["Consent"], 1);
    EXPECT_EQ(kept["ConsentSet"], 1);
    EXPECT_EQ(kept["LevelPassed"], 4);
    p.seconds(4.5);  // the menu's entrance
    EXPECT_FALSE(p.active("UI/ConsentPopUp"));
    p.send({{"cmd", "click"}, {"path", "UI/playButton"}});
    waitForScene(p, "2. Selection Scene");
    p.seconds(1);
    for (const Room& room : kRooms)
        EXPECT_FALSE(p.active(std::string("UI/Strip/") + room.card + "/lock")) << room.card;
}

}  // namespace
}  // namespace tn::test
