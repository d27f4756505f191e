// The grown-ups' corner through the driver, as a parent would use it: every setting set on its
// controls, kept over a restart of the game, and the rooms started again with consent and the
// rating left as they were.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "game_player.h"

namespace tn::test {
namespace {

// Runs two games one after the other on the same preferences file. The first gets its starting
// values by command, changes the settings in the corner and quits; the second is given nothing but
// the file, so whatever it shows must have been stored. That second game then starts the rooms
// again, and both its preferences and its selection screen are checked.
constexpr const char* kFrame = "UI/ParentsCorner/panel/frame/";

// Goes by path, not by a world point as `tap` does; `send` fails the test when the driver's answer
// is not ok.
void click(Player& p, const std::string& path) {
    p.send({{"cmd", "click"}, {"path", path}});
}

bool locked(Player& p, const char* card) {
    return p.active(std::string("UI/Strip/") + card + "/lock");
}

TEST(ParentsCorner, EverySettingHoldsOverARestartAndTheRoomsStartAgainAlone) {
    // The process id keeps test processes running side by side from sharing a file.
    const std::string prefs =
        testing::TempDir() + "parents_corner_prefs-" + std::to_string(::getpid()) + ".txt";
    // Clears what an earlier run with the same id may have left; a file that isn't there is no
    // error.
    std::filesystem::remove(prefs);
    {
        Player p({"--drive", "--prefs", prefs});
        // The progress values are put in so that their removal can be seen later, the consent and
        // rating ones so that their survival can.
        for (const auto& [key, value] : {std::pair{"Consent", 1},
                                         {"ConsentSet", 1},
                                         {"IsWeRated", 1},
                                         {"LevelPassed", 2},
                                         {"PreviousLevel", 2}})
            p.send({{"cmd", "setpref"}, {"key", key}, {"value", value}});
        p.send({{"cmd", "load"}, {"scene", "1. MainMenu Scene"}});
        p.seconds(1);
        openCorner(p);
        click(p, std::string(kFrame) + "music");
        click(p, std::string(kFrame) + "sounds");
        for (int i = 0; i < 5; ++i) click(p, std::string(kFrame) + "nextLanguage");  // German
        click(p, std::string(kFrame) + "playTime#3");
        const json set = p.send({{"cmd", "prefs"}})["prefs"];
        EXPECT_EQ(set["Music"], 0);
        EXPECT_EQ(set["Sounds"], 0);
        EXPECT_EQ(set["Language"], 5);
        EXPECT_EQ(set["PlayTime"], 30);
        EXPECT_EQ(p.send({{"cmd", "state"}})["language"], "de");
        // Told to quit before the block ends, so the two games never have the file open in turn by
        // chance.
        p.send({{"cmd", "quit"}});
    }

    Player p({"--drive", "--prefs", prefs});
    p.seconds(1);
    EXPECT_EQ(p.send({{"cmd", "state"}})["language"], "de");
    // The menu's music plays on, silent; no tap is heard.
    bool musicMuted = false;
    // Read before the corner is opened, so the list covers only the start of the menu.
    // `musicMuted` begins false, so the check also fails when no event names the menu's music.
    const json events = p.send({{"cmd", "events"}})["events"];
    for (const json& e : events) {
        if (e.value("clip", "") == "menuMusic") musicMuted = e.value("muted", false);
        EXPECT_NE(e.value("sound", ""), "effect") << e.dump();
    }
    EXPECT_TRUE(musicMuted);
    openCorner(p);
    EXPECT_EQ(p.text(std::string(kFrame) + "music/text"), "Aus");
    EXPECT_EQ(p.text(std::string(kFrame) + "sounds/text"), "Aus");
    EXPECT_EQ(p.text(std::string(kFrame) + "language/text"), "Deutsch");

    click(p, std::string(kFrame) + "restart");
    EXPECT_EQ(p.text("UI/ParentsCorner/restartQuestion/panel/line"),
              "Alle Räume zurücksetzen? Sie werden wieder gesperrt.");
    click(p, "UI/ParentsCorner/restartQuestion/panel/yes");
    EXPECT_FALSE(p.active("UI/ParentsCorner/panel"));
    const json after = p.send({{"cmd", "prefs"}})["prefs"];
    for (const char* gone : {"LevelPassed", "PreviousLevel", "Video1", "Video2"})
        EXPECT_FALSE(after.contains(gone)) << gone;
    // A missing key reads as -1, which none of the expected values equals, so a lost setting fails
    // by name.
    for (const auto& [key, value] : {std::pair{"Consent", 1},
                                     {"ConsentSet", 1},
                                     {"IsWeRated", 1},
                                     {"Music", 0},
                                     {"Sounds", 0},
                                     {"Language", 5},
                                     {"PlayTime", 30}})
        EXPECT_EQ(after.value(key, -1), value) << key;

    // On the selection screen only the first room is open again.
    p.send({{"cmd", "load"}, {"scene", "2. Selection Scene"}});
    // Loaded in the same process that erased the progress, so the locks show that the running game
    // has let go of it too.
    p.seconds(1.5);
    EXPECT_FALSE(locked(p, "loungeCard"));
    EXPECT_TRUE(locked(p, "bedroomCard"));
    EXPECT_TRUE(locked(p, "kitchenCard"));
    EXPECT_TRUE(locked(p, "washroomCard"));
}

}  // namespace
}  // namespace tn::test
