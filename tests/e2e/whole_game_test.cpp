// The test a release is judged by: a first run through the real binary from the main menu,
// every room of the game played in order to its button and back on the selection screen with
// the next card open, then the process started again on the same preferences file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "game_player.h"
#include "platform/player/front_steps.h"
#include "room_ways.h"

namespace tn::test {
namespace {

// From the selection screen: the room's card is at the rim; its play button, the room to its
// button, and that button back to the selection screen.
void playRoom(Player& p, int number) {
    const RoomEntry& room = kRooms[size_t(number - 1)];
    SCOPED_TRACE(room.scene);
    const RoomWay* way = wayThrough(room);
    ASSERT_NE(way, nullptr) << "no way through " << room.scene << " (room_ways.cpp)";
    const std::string card = "UI/Strip/" + cardOf(room);
    EXPECT_FALSE(p.active(card + "/lock"));
    if (way->video) {
        player::Child child = p.child();
        ASSERT_TRUE(player::watchTheCardsVideo(child, std::string(room.label)));
    }
    p.send({{"cmd", "click"}, {"path", "UI/playButton"}});
    waitForScene(p, std::string(room.scene));
    p.seconds(0.1);
    p.readFrom(way->controller);
    way->play(p, 1);
    p.waitUntil([&] { return p.active("UI/button"); }, 5, "the room's button");
    EXPECT_EQ(p.send({{"cmd", "prefs"}})["prefs"]["LevelPassed"], number);
    p.send({{"cmd", "click"}, {"path", "UI/button"}});
    waitForScene(p, "LoadingScene");
    waitForScene(p, "2. Selection Scene");
    p.seconds(1.5);  // the strip glides to the next card
}

TEST(WholeGame, AFirstRunPlaysEveryRoomInOrderAndARestartKeepsTheProgress) {
    const std::string prefs =
        testing::TempDir() + "whole_game_prefs-" + std::to_string(::getpid()) + ".txt";
    std::filesystem::remove(prefs);
    {
        Player p({"--drive", "--seed", "1", "--prefs", prefs});
        ASSERT_EQ(sceneOf(p), "1. MainMenu Scene");
        player::Child child = p.child();
        ASSERT_TRUE(player::answerTheConsent(child));
        EXPECT_EQ(p.send({{"cmd", "prefs"}})["prefs"]["ConsentSet"], 1);
        p.seconds(4.5);
        p.send({{"cmd", "click"}, {"path", "UI/playButton"}});
        waitForScene(p, "2. Selection Scene");
        p.seconds(1);
        for (int room = 1; room <= kRoomCount; ++room) playRoom(p, room);
        p.send({{"cmd", "quit"}});
    }

    // A new start on the same file: no consent question, the progress kept, the cards open.
    Player p({"--drive", "--seed", "2", "--prefs", prefs});
    const json kept = p.send({{"cmd", "prefs"}})["prefs"];
    EXPECT_EQ(kept["Consent"], 1);
    EXPECT_EQ(kept["ConsentSet"], 1);
    EXPECT_EQ(kept["LevelPassed"], kRoomCount);
    p.seconds(4.5);  // the menu's entrance
    EXPECT_FALSE(p.active("UI/ConsentPopUp"));
    p.send({{"cmd", "click"}, {"path", "UI/playButton"}});
    waitForScene(p, "2. Selection Scene");
    p.seconds(1);
    for (const RoomEntry& room : kRooms)
        EXPECT_FALSE(p.active("UI/Strip/" + cardOf(room) + "/lock")) << room.scene;
}

}  // namespace
}  // namespace tn::test
