#include "frontend/house_celebration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "shell/pref_keys.h"
#include "tests/support/hosted_game.h"

namespace tn::test {
namespace {

constexpr const char* kSelection = "2. Selection Scene";
constexpr const char* kParty = "UI/HouseDone/panel";

class HouseCelebrationTest : public ::testing::Test, public HostedGame {
protected:
    HouseCelebrationTest() : HostedGame(kSelection) {}

    void start(int levelPassed, int previousLevel) {
        prefs().setInt(prefkeys::kLevelPassed, levelPassed);
        prefs().setInt(prefkeys::kPreviousLevel, previousLevel);
        HostedGame::start();
        host.runFrame();
    }
    void seconds(double s) { host.runFrames(static_cast<int>(std::lround(s * 60))); }
    bool shown(const std::string& path) { return find(path).activeInHierarchy(); }
    int ticksShown() {
        int n = 0;
        for (const char* room : {"lounge", "bedroom", "kitchen", "washroom"})
            n += shown(std::string(kParty) + "/rooms/" + room + "/tick");
        return n;
    }
    std::vector<std::string> clips() {
        std::vector<std::string> out;
        for (const auto& e : host.takeEvents())
            if (e.contains("sound")) out.push_back(e.value("clip", ""));
        return out;
    }
    void tapCanvas(Vec2 at) {
        Input& input = host.engine().system<Input>();
        const Vec2 screen = canvasToScreen(at + kCanvasSize * 0.5f);
        input.setFinger(0, Phase::Down, screen);
        host.runFrame();
        input.setFinger(0, Phase::Up, screen);
        host.runFrame();
    }
};

// The washroom passed for the first time: the four rooms get their ticks one by one to a
// fanfare, a pop each and a cheer; then the way-on button, which lets the child on to the cards.
// The party takes the touches meant for the screen below it.
TEST_F(HouseCelebrationTest, TheHouseFirstCleanedCelebratesBeforeTheCards) {
    start(4, 3);
    ASSERT_TRUE(shown(kParty));
    EXPECT_EQ(ticksShown(), 0);
    EXPECT_FALSE(shown(std::string(kParty) + "/next"));
    int ticks = 0;
    for (int step = 0; step < 4; ++step) {
        seconds(0.45);
        EXPECT_GT(ticksShown(), ticks) << "room " << step;
        ticks = ticksShown();
    }
    EXPECT_EQ(ticks, 4);
    seconds(1.6);
    ASSERT_TRUE(shown(std::string(kParty) + "/next"));
    const std::vector<std::string> heard = clips();
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "fanfare"), 1);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "pop"), 4);
    EXPECT_EQ(std::count_if(heard.begin(), heard.end(),
                            [](const std::string& c) { return c.rfind("cheer", 0) == 0; }),
              1);

    tapCanvas({0, -302});  // where the play button lies, under the way-on button
    EXPECT_FALSE(shown(kParty));
    seconds(3);
    EXPECT_EQ(host.engine().activeSceneName(), kSelection) << "the tap was the party's";
    EXPECT_EQ(prefs().getInt(prefkeys::kPreviousLevel), 4);
}

// The back key closes the party and only the party: the screen stays until the next press.
TEST_F(HouseCelebrationTest, BackClosesThePartyAndStaysOnTheScreen) {
    start(4, 2);
    seconds(0.5);
    ASSERT_TRUE(shown(kParty));
    Input& input = host.engine().system<Input>();
    input.setBackKey(true);
    seconds(0.3);
    input.setBackKey(false);
    seconds(1);
    EXPECT_FALSE(shown(kParty));
    EXPECT_EQ(host.engine().activeSceneName(), kSelection);
    input.setBackKey(true);
    input.setBackKey(false);
    seconds(0.5);
    EXPECT_EQ(host.engine().activeSceneName(), "LoadingScene");
}

// Only the first time: a later visit, or any room before the last, shows the cards at once.
TEST_F(HouseCelebrationTest, OnlyTheFirstCleanHouseCelebrates) {
    for (auto [passed, previous] : {std::pair{4, 4}, {3, 2}, {1, 4}, {0, 0}}) {
        SCOPED_TRACE(std::to_string(passed) + " after " + std::to_string(previous));
        HostedGame game(kSelection);
        if (passed) game.prefs().setInt(prefkeys::kLevelPassed, passed);
        if (previous) game.prefs().setInt(prefkeys::kPreviousLevel, previous);
        game.start();
        game.host.runFrames(30);
        EXPECT_FALSE(game.find(kParty).activeInHierarchy());
    }
}

}  // namespace
}  // namespace tn::test
