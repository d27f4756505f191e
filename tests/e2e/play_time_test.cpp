// Play time through the real binary: the grown-ups' minutes run out in the middle of the
// lounge's mini-game and in the middle of a drag. The rest comes only between two steps, the
// room sleeps under it, and past the grown-ups' check play goes on with the room as it was.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "game_player.h"

namespace tn::test {
namespace {

constexpr const char* kRest = "UI/restScreen";

json restField(Player& p, const char* name) {
    return p.send({{"cmd", "field"},
                   {"path", "PlayTime"},
                   {"component", "RestTime"},
                   {"name", name}})["value"];
}
bool resting(Player& p) {
    return restField(p, "resting") == true;
}
// The rest screen is on top of the scene's UI (it goes when play goes on).
bool restShown(Player& p) {
    const json paths = p.send({{"cmd", "find"}, {"name", "restScreen"}})["paths"];
    for (const json& path : paths)
        if (path == kRest) return p.active(kRest);
    return false;
}
// A sound event of that kind and clip since the last look at the platform's events.
bool heard(Player& p, const char* kind, const char* clip) {
    const json events = p.send({{"cmd", "events"}})["events"];
    for (const json& e : events)
        if (e.value("sound", "") == kind && e.value("clip", "") == clip) return true;
    return false;
}
int timeLeft(Player& p) {
    return restField(p, "timeLeft").get<int>();
}
void setPref(Player& p, const char* key, int value) {
    p.send({{"cmd", "setpref"}, {"key", key}, {"value", value}});
}
// The grown-up opens the check from the rest screen's small button, types its four digits on
// the pad and confirms.
void passTheCheck(Player& p) {
    p.send({{"cmd", "click"}, {"path", std::string(kRest) + "/grownUps"}});
    const std::string gate = std::string(kRest) + "/gate";
    ASSERT_TRUE(p.active(gate + "/panel"));
    const std::string answer = p.send({{"cmd", "field"},
                                       {"path", gate},
                                       {"component", "ParentalGate"},
                                       {"name", "answer"}})["value"];
    ASSERT_EQ(answer.size(), 4u);
    for (char d : answer)
        p.send({{"cmd", "call"},
                {"path", gate},
                {"component", "ParentalGate"},
                {"method", "Digit"},
                {"arg", d - '0'}});
    p.send({{"cmd", "click"}, {"path", gate + "/panel/frame/pad/keys/confirm"}});
    ASSERT_TRUE(p.active(std::string(kRest) + "/choice"));
}

// The last second runs out as the hurdle game starts: the run, the pop-up's close and the
// level's celebration all play out first, and the rest comes with the level's button. The room
// sleeps under it; past the check the grown-up plays on, and the mini-game opens again.
TEST(PlayTime, TheRestComesBetweenStepsAndTheCheckLetsPlayGoOn) {
    Player p({"--drive", "--scene", "3. Lounge Scene", "--seed", "1"});
    setPref(p, "PlayTime", 30);
    playLoungeToTheMiniGame(p);
    EXPECT_FALSE(resting(p));
    EXPECT_GT(timeLeft(p), 0);

    p.tap(p.where("MiniGame/tv"));
    ASSERT_TRUE(p.active("MiniGamePopUp"));
    setPref(p, "PlayTimeUsed", 30 * 60 - 1);
    p.tap({0, 0});  // the run starts; no more taps, so the ball meets the first hurdle
    p.waitUntil(
        [&] {
            EXPECT_FALSE(resting(p));
            return p.active("MiniGamePopUp/GameOverScreen");
        },
        20, "the crash");
    EXPECT_EQ(timeLeft(p), 0);
    p.send({{"cmd", "click"}, {"path", "MiniGamePopUp/UI/exitButton"}});
    p.waitUntil(
        [&] {
            if (!resting(p)) return false;
            EXPECT_FALSE(p.active("MiniGamePopUp"));
            EXPECT_TRUE(p.active("UI/button")) << "the level's celebration came first";
            return true;
        },
        5, "the rest");
    EXPECT_EQ(p.send({{"cmd", "prefs"}})["prefs"]["LevelPassed"], 1);
    p.seconds(0.1);
    ASSERT_TRUE(restShown(p));
    EXPECT_TRUE(heard(p, "loop", "restLullaby")) << "the lullaby";

    // Asleep: the TV and the home button answer no finger, the back key only asks the check.
    p.tap(p.where("MiniGame/tv"));
    p.send({{"cmd", "click"}, {"path", "UI/homeButton"}});
    p.seconds(2);
    EXPECT_FALSE(p.active("MiniGamePopUp"));
    EXPECT_FALSE(p.active("UI/LeaveQuestion/popUp"));
    EXPECT_EQ(p.send({{"cmd", "state"}})["timeScale"], 0);
    p.send({{"cmd", "key"}, {"key", "back"}, {"phase", "down"}});
    p.send({{"cmd", "key"}, {"key", "back"}, {"phase", "up"}});
    EXPECT_TRUE(p.active(std::string(kRest) + "/gate/panel"));
    p.send({{"cmd", "click"}, {"path", std::string(kRest) + "/gate/panel/frame/close"}});
    EXPECT_TRUE(resting(p));

    passTheCheck(p);
    p.send({{"cmd", "click"}, {"path", std::string(kRest) + "/choice/panel/playOn"}});
    p.seconds(0.2);
    EXPECT_FALSE(resting(p));
    EXPECT_FALSE(restShown(p));
    EXPECT_TRUE(heard(p, "stopLoop", "restLullaby"));
    EXPECT_GE(timeLeft(p), 30 * 60 - 1);
    EXPECT_EQ(p.send({{"cmd", "state"}})["timeScale"], 1);
    EXPECT_TRUE(p.active("UI/button"));
    p.tap(p.where("MiniGame/tv"));
    EXPECT_TRUE(p.active("MiniGamePopUp"));
}

// Two minutes of play left and the mop taken: the time runs out in the hand and the mop stays
// there; the rest comes as the finger lifts.
TEST(PlayTime, TimeUpInTheMiddleOfADragWaitsForTheFingerToLift) {
    Player p({"--drive", "--scene", "3. Lounge Scene", "--seed", "1"});
    setPref(p, "PlayTime", 10);
    setPref(p, "PlayTimeUsed", 10 * 60 - 120);
    p.seconds(1);
    const Point home = p.where("Cleaning/mop");
    p.pointer("down", home);
    p.pointer("move", home + Point{0.3f, 0.4f});
    for (int i = 0; i < 25; ++i) {
        p.seconds(5);
        ASSERT_FALSE(resting(p)) << "after " << 5 * (i + 1) << " s in the hand";
    }
    EXPECT_EQ(timeLeft(p), 0);
    EXPECT_EQ(p.field("selectedItem"), "Cleaning/mop");
    p.pointer("up", home + Point{0.3f, 0.4f});
    p.seconds(0.1);
    EXPECT_TRUE(resting(p));
    EXPECT_TRUE(restShown(p));
    EXPECT_EQ(p.field("selectedItem"), nullptr);
}

int nowMinute() {
    return static_cast<int>(std::chrono::duration_cast<std::chrono::minutes>(
                                std::chrono::system_clock::now().time_since_epoch())
                                .count());
}

// A quit and a new start go on with the time left; an hour away starts the period again.
TEST(PlayTime, ANewStartKeepsTheTimeLeftUntilAnHourAway) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("tidynest-play-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string prefs = (dir / "prefs.txt").string();
    const std::vector<std::string> args = {"--drive", "--prefs", prefs};
    {
        // The parents' corner sets the time, and the clock takes it at once.
        Player p(args);
        setPref(p, "Consent", 1);
        setPref(p, "ConsentSet", 1);
        p.send({{"cmd", "load"}, {"scene", "1. MainMenu Scene"}});
        p.seconds(1);
        EXPECT_EQ(timeLeft(p), -1) << "off unless set";
        openCorner(p);
        p.send({{"cmd", "click"}, {"path", "UI/ParentsCorner/panel/frame/playTime#1"}});
        EXPECT_EQ(p.send({{"cmd", "prefs"}})["prefs"]["PlayTime"], 10);
        p.seconds(0.1);
        EXPECT_EQ(timeLeft(p), 600);
        p.seconds(40);
        p.send({{"cmd", "quit"}});
    }
    int left = 0;
    {
        Player p(args);
        p.seconds(0.1);
        left = timeLeft(p);
        EXPECT_LE(left, 600 - 30) << "what was played is kept";
        EXPECT_GE(left, 600 - 41);
        setPref(p, "PlayTimeLast", nowMinute() - 61);
        p.send({{"cmd", "quit"}});
    }
    {
        Player p(args);
        p.seconds(0.1);
        EXPECT_EQ(timeLeft(p), 600);
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tn::test
