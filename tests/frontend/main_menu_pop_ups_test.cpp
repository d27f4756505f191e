#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "shell/pref_keys.h"
#include "tests/frontend/main_menu_fixture.h"

namespace tn::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const char* kRatePopUp = "UI/RateUs/popUp";
constexpr const char* kMenuButtons[] = {"UI/playButton", "UI/privacyButton", "UI/rateButton",
                                        "UI/exitButton"};

class MenuPopUpsTest : public MainMenuTest {
protected:
    void SetUp() override { prefs().setInt(prefkeys::kConsent, 1); }
    // The star of the menu is the only way to the pop-up.
    void openRateUs() {
        start();
        seconds(1);
        EXPECT_FALSE(shown(kRatePopUp));
        click("UI/rateButton");
        EXPECT_TRUE(state().flags.rateUsActive);
        seconds(0.6);
        ASSERT_TRUE(shown(kRatePopUp));
        EXPECT_EQ(timeScale(), 0);
    }
};

// A room that asks by its visit counter, as the kitchen will.
class CountedRateUsTest : public ::testing::Test, public HostedGame {
protected:
    static constexpr const char* kScene = "Counted Rate Us";
    CountedRateUsTest() : HostedGame(kScene, TN_TEST_DIR "/frontend/rate_us_fixtures") {
        state().menu.iterationCounter = 0;
    }
    ~CountedRateUsTest() override { state().menu.iterationCounter = 0; }
    void visit() {
        ASSERT_TRUE(host.engine().loadSceneNow(kScene));
        host.runFrames(36);  // the dim takes half a second
    }
    bool popUp() { return find("UI/RateUs/popUp").activeSelf(); }
};

// After "later" the pop-up skips four visits and comes back on the fifth; it never shows once
// rated or while offline, and an offline visit does not use up a skip.
TEST_F(CountedRateUsTest, RateUsFollowsTheVisitCounterTheAnswerAndTheNetwork) {
    start();
    host.runFrames(36);
    ASSERT_TRUE(popUp());
    EXPECT_EQ(host.engine().time.timeScale, 0);
    find("UI/RateUs/popUp/later").get<Button>()->invokeClick();
    EXPECT_EQ(state().menu.iterationCounter, 4);
    EXPECT_FALSE(state().flags.rateUsActive);
    struct Visit {
        bool online;
        bool popUp;
        int counterAfter;
    };
    const Visit kVisits[] = {{true, false, 3}, {true, false, 2},  {false, false, 1},
                             {true, false, 0}, {false, false, 0}, {true, true, 0}};
    for (const Visit& v : kVisits) {
        host.platform().setNetworkReachable(v.online);
        visit();
        EXPECT_EQ(popUp(), v.popUp) << "counter " << state().menu.iterationCounter;
        EXPECT_EQ(state().flags.rateUsActive, v.popUp);
        EXPECT_EQ(state().menu.iterationCounter, v.counterAfter);
    }
    prefs().setInt(prefkeys::kIsWeRated, 1);
    visit();
    // The visit before left with the pop-up up: its pause and flag went with it.
    EXPECT_FALSE(popUp());
    EXPECT_FALSE(state().flags.rateUsActive);
    EXPECT_EQ(host.engine().time.timeScale, 1);
}

// On the menu the star opens the pop-up whenever it is pressed, until the game is rated; it does
// nothing offline. "Later" closes it and sets nothing off on later visits.
TEST_F(MenuPopUpsTest, TheStarOpensRateUsWhileNotRatedAndOnline) {
    openRateUs();
    click("UI/RateUs/popUp/panel/later");
    EXPECT_FALSE(shown(kRatePopUp));
    EXPECT_EQ(timeScale(), 1);
    revisit();
    seconds(1);
    EXPECT_FALSE(shown(kRatePopUp)) << "no visit counter on the menu";
    click("UI/rateButton");
    seconds(0.6);
    EXPECT_TRUE(shown(kRatePopUp)) << "the star works at once again";
    click("UI/RateUs/popUp/panel/later");

    host.platform().setNetworkReachable(false);
    click("UI/rateButton");
    seconds(0.6);
    EXPECT_FALSE(shown(kRatePopUp));
    host.platform().setNetworkReachable(true);
    prefs().setInt(prefkeys::kIsWeRated, 1);
    click("UI/rateButton");
    seconds(0.6);
    EXPECT_FALSE(shown(kRatePopUp));
    EXPECT_FALSE(state().flags.rateUsActive);
}

// Rating leaves the game only through the grown-ups' check: the right answer rates and opens
// the store; a wrong answer opens nothing and rests the check with a calm note; closing the
// check writes nothing and leaves the pop-up up.
TEST_F(MenuPopUpsTest, RateButtonOpensTheStoreOnlyAfterTheGrownUpsCheck) {
    openRateUs();
    click("UI/RateUs/popUp/panel/rate");
    ASSERT_TRUE(shown("UI/ParentalGate/panel"));
    EXPECT_TRUE(shown(gatePath("pad")));
    EXPECT_FALSE(shown(gatePath("restNote")));
    const std::string first = find(gatePath("pad/question")).get<Text>()->text();

    enter(wrong(gate().rightAnswer()));
    EXPECT_TRUE(shown("UI/ParentalGate/panel")) << "the check stays, with a calm note";
    EXPECT_TRUE(shown(gatePath("restNote")));
    EXPECT_FALSE(shown(gatePath("pad")));
    EXPECT_EQ(gate().rightAnswer(), "") << "no answer counts while it rests";
    EXPECT_FALSE(prefs().hasKey(prefkeys::kIsWeRated));
    EXPECT_THAT(outside(), IsEmpty());

    seconds(31);  // the game stands still; the rest counts real time
    EXPECT_TRUE(shown(gatePath("pad")));
    EXPECT_FALSE(shown(gatePath("restNote")));
    click(gatePath("close"));
    EXPECT_FALSE(shown("UI/ParentalGate/panel"));
    EXPECT_FALSE(prefs().hasKey(prefkeys::kIsWeRated));
    EXPECT_THAT(outside(), IsEmpty());
    EXPECT_TRUE(shown(kRatePopUp));
    EXPECT_TRUE(state().flags.rateUsActive);
    EXPECT_EQ(timeScale(), 0);

    click("UI/RateUs/popUp/panel/rate");
    const std::string again = find(gatePath("pad/question")).get<Text>()->text();
    EXPECT_NE(again, first) << "each opening asks anew";
    enter(gate().rightAnswer());
    EXPECT_FALSE(shown("UI/ParentalGate/panel"));
    EXPECT_EQ(prefs().getInt(prefkeys::kIsWeRated), 1);
    EXPECT_THAT(outside(), ElementsAre("url market://details?id=com.tidynest.game"));
    EXPECT_FALSE(shown(kRatePopUp));
    EXPECT_FALSE(state().flags.rateUsActive);
    EXPECT_EQ(timeScale(), 1);
}

// Holding the back key opens the question once; no closes it, yes quits.
TEST_F(MenuPopUpsTest, BackKeyHeldOpensTheExitQuestionOnce) {
    prefs().setInt(prefkeys::kIsWeRated, 1);
    start();
    for (bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "yes" : "no");
        host.takeLog();
        Input& input = host.engine().system<Input>();
        input.setBackKey(true);
        host.runFrames(20);
        input.setBackKey(false);
        host.runFrame();
        auto lines = host.takeLog();
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "Exit Button Pressed"), 1);
        ASSERT_TRUE(shown("UI/ExitPopUp/popUp"));
        EXPECT_TRUE(shown("UI/ExitPopUp/dim"));
        for (const char* button : kMenuButtons) EXPECT_FALSE(shown(button)) << button;

        click(yes ? "UI/ExitPopUp/popUp/panel/yes" : "UI/ExitPopUp/popUp/panel/no");
        if (yes) {
            EXPECT_THAT(outside(), ElementsAre("quit"));
            continue;
        }
        EXPECT_THAT(outside(), IsEmpty());
        EXPECT_FALSE(shown("UI/ExitPopUp/popUp"));
        EXPECT_FALSE(shown("UI/ExitPopUp/dim"));
        for (const char* button : kMenuButtons) EXPECT_TRUE(shown(button)) << button;
    }
}

// A quick tap of the back key, down and up between two frames, opens the question as well.
TEST_F(MenuPopUpsTest, QuickBackTapOpensTheExitQuestion) {
    prefs().setInt(prefkeys::kIsWeRated, 1);
    start();
    Input& input = host.engine().system<Input>();
    for (int tap = 0; tap < 3; ++tap) {
        input.setBackKey(true);
        input.setBackKey(false);
        host.runFrame();
        ASSERT_TRUE(shown("UI/ExitPopUp/popUp")) << "tap " << tap;
        click("UI/ExitPopUp/popUp/panel/no");
        host.runFrame();
    }
}

// Asking again while the check is open drops the earlier request: only the latest may run.
TEST_F(MenuPopUpsTest, OnlyTheLatestRequestOfTheCheckCanPass) {
    prefs().setInt(prefkeys::kIsWeRated, 1);
    start();
    int first = 0, firstCancelled = 0, second = 0;
    gate().openAfterCheck(
        "https://first.example", [&] { ++first; }, [&] { ++firstCancelled; });
    gate().openAfterCheck("https://second.example", [&] { ++second; });
    EXPECT_EQ(firstCancelled, 1);
    const std::string answer = gate().rightAnswer();
    enter(answer);
    for (char d : answer) gate().digit(d - '0');  // closed: nothing more
    gate().confirm();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(gate().isOpen());
    EXPECT_THAT(outside(), ElementsAre("url https://second.example"));
}

}  // namespace
}  // namespace tn::test
