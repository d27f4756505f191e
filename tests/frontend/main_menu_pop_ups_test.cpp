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
constexpr const char* kMenuButtons[] = {"UI/playButton", "UI/privacyButton", "UI/exitButton"};

class MenuPopUpsTest : public MainMenuTest {
protected:
    void SetUp() override { prefs().setInt(prefkeys::kConsent, 1); }
    void openRateUs() {
        start();
        seconds(0.6);
        ASSERT_TRUE(shown(kRatePopUp));
    }
};

// After "later" the pop-up skips four visits and comes back on the fifth; it never shows once
// rated or while offline, and an offline visit does not use up a skip.
TEST_F(MenuPopUpsTest, RateUsFollowsTheVisitCounterTheAnswerAndTheNetwork) {
    openRateUs();
    click("UI/RateUs/popUp/panel/later");
    struct Visit {
        bool online;
        bool popUp;
        int counterAfter;
    };
    const Visit kVisits[] = {{true, false, 3}, {true, false, 2},  {false, false, 1},
                             {true, false, 0}, {false, false, 0}, {true, true, 0}};
    for (const Visit& v : kVisits) {
        host.platform().setNetworkReachable(v.online);
        revisit();
        seconds(0.6);
        EXPECT_EQ(shown(kRatePopUp), v.popUp) << "counter " << state().menu.iterationCounter;
        EXPECT_EQ(state().flags.rateUsActive, v.popUp);
        EXPECT_EQ(state().menu.iterationCounter, v.counterAfter);
    }
    prefs().setInt(prefkeys::kIsWeRated, 1);
    revisit();
    seconds(0.6);
    // The visit before left with the pop-up up: its pause and flag went with it.
    EXPECT_FALSE(shown(kRatePopUp));
    EXPECT_FALSE(state().flags.rateUsActive);
    EXPECT_EQ(timeScale(), 1);
}

// Rating leaves the game only through the grown-ups' check: the right answer rates and opens
// the store; a wrong answer or closing the check writes nothing and leaves the pop-up up.
TEST_F(MenuPopUpsTest, RateButtonOpensTheStoreOnlyAfterTheGrownUpsCheck) {
    enum class Reply { Right, Wrong, Close };
    for (Reply reply : {Reply::Wrong, Reply::Close, Reply::Right}) {
        SCOPED_TRACE(static_cast<int>(reply));
        if (reply == Reply::Wrong) openRateUs();
        click("UI/RateUs/popUp/panel/rate");
        ASSERT_TRUE(shown("UI/ParentalGate/panel"));
        int right = gate().rightIndex();
        std::string question = find("UI/ParentalGate/panel/frame/question").get<Text>()->text();
        EXPECT_THAT(question, ::testing::HasSubstr(" plus "));
        std::string answer =
            "UI/ParentalGate/panel/frame/answer#" + std::to_string(right) + "/number";
        EXPECT_EQ(find(answer).get<Text>()->text(), std::to_string(gate().rightAnswer()));
        switch (reply) {
            case Reply::Right:
                click("UI/ParentalGate/panel/frame/answer#" + std::to_string(right));
                break;
            case Reply::Wrong:
                click("UI/ParentalGate/panel/frame/answer#" + std::to_string((right + 1) % 3));
                break;
            case Reply::Close:
                click("UI/ParentalGate/panel/frame/close");
                break;
        }
        EXPECT_FALSE(shown("UI/ParentalGate/panel"));
        if (reply != Reply::Right) {
            EXPECT_FALSE(prefs().hasKey(prefkeys::kIsWeRated));
            EXPECT_THAT(outside(), IsEmpty());
            EXPECT_TRUE(shown(kRatePopUp));
            EXPECT_TRUE(state().flags.rateUsActive);
            EXPECT_EQ(timeScale(), 0);
            continue;
        }
        EXPECT_EQ(prefs().getInt(prefkeys::kIsWeRated), 1);
        EXPECT_THAT(outside(), ElementsAre("url market://details?id=com.tidynest.game"));
        EXPECT_FALSE(shown(kRatePopUp));
        EXPECT_FALSE(state().flags.rateUsActive);
        EXPECT_EQ(timeScale(), 1);
    }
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

// Asking again while the check is open drops the earlier request: only the latest may run.
TEST_F(MenuPopUpsTest, OnlyTheLatestRequestOfTheCheckCanPass) {
    prefs().setInt(prefkeys::kIsWeRated, 1);
    start();
    int first = 0, firstCancelled = 0, second = 0;
    gate().ask([&] { ++first; }, [&] { ++firstCancelled; });
    gate().ask([&] { ++second; });
    EXPECT_EQ(firstCancelled, 1);
    gate().answer(gate().rightIndex());
    gate().answer(0);  // closed: nothing more
    gate().answer(7);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(gate().isOpen());
}

}  // namespace
}  // namespace tn::test
