#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/input/input.h"
#include "engine/render/animator.h"
#include "engine/ui/image.h"
#include "frontend/go_to_next_scene_script.h"
#include "shell/pref_keys.h"
#include "tests/frontend/main_menu_fixture.h"

namespace tn::test {
namespace {

using ::testing::Contains;
using ::testing::IsEmpty;

// An object without an Animator counts as not animating, so a false result alone does not prove
// that it has one.
bool animating(Object& o) {
    Animator* a = o.get<Animator>();
    return a && a->enabled();
}

// First start of the game: one question for the grown-up (the consent pop-up, after a second),
// then the entrance plays out. The rate-us pop-up never opens by itself on the menu.
TEST_F(MainMenuTest, FirstRunAsksForConsentOnlyThenOpensTheMenu) {
    start();
    for (const char* popUp : {"UI/PrivacyPolicy", "UI/ExitPopUp/popUp", "UI/ParentalGate/panel",
                              "UI/RateUs/popUp", "UI/ConsentPopUp"})
        EXPECT_FALSE(shown(popUp)) << popUp;
    EXPECT_FALSE(find("UI/playButton").get<Button>()->interactable());
    EXPECT_EQ(find("UI/playButton").get<Image>()->color().a, 0);
    EXPECT_FALSE(state().flags.rateUsActive);
    EXPECT_FALSE(find("UI/RateUs/dim").get<Image>()->raycastTarget());

    seconds(1.1);
    ASSERT_TRUE(shown("UI/ConsentPopUp"));
    EXPECT_FALSE(shown("UI/RateUs/popUp"));
    EXPECT_EQ(timeScale(), 0);
    for (const char* button :
         {"UI/playButton", "UI/privacyButton", "UI/rateButton", "UI/exitButton"})
        EXPECT_FALSE(shown(button)) << button;
    // Together with the 1.1 s before, this is more than the 4 s of the entrance, so a menu running
    // on behind the pop-up would have a working play button by now.
    seconds(3);  // the game stands still: no entrance
    EXPECT_FALSE(find("UI/playButton").get<Button>()->interactable());

    click("UI/ConsentPopUp/panel/accept");
    EXPECT_EQ(prefs().getInt(prefkeys::kConsent), 1);
    // The key must be absent, not just 0: answering the consent question leaves the rating
    // unanswered.
    EXPECT_FALSE(prefs().hasKey(prefkeys::kIsWeRated));
    for (const char* button :
         {"UI/playButton", "UI/privacyButton", "UI/rateButton", "UI/exitButton"})
        EXPECT_TRUE(shown(button)) << button;
    seconds(4.2);
    EXPECT_TRUE(find("UI/playButton").get<Button>()->interactable());
    EXPECT_FALSE(shown("UI/RateUs/popUp"));
    EXPECT_THAT(outside(), IsEmpty());

    // Later visits of a player who never rated do not ask either.
    for (int visit = 0; visit < 3; ++visit) {
        revisit();
        // With the frame inside revisit() this makes 61 frames, just past the second after which
        // the first start asked.
        seconds(1);
        EXPECT_FALSE(shown("UI/RateUs/popUp")) << "visit " << visit;
        EXPECT_FALSE(shown("UI/ConsentPopUp")) << "visit " << visit;
        EXPECT_EQ(timeScale(), 1);
    }
}

// With the pop-ups out of the way the entrance takes 4 s of game time, step by step. The play
// button works from the moment it starts to show (3 s), not only once fully faded in.
TEST_F(MainMenuTest, EntranceWalksDropsFadesAndThePlayButtonWorksOnceItShows) {
    prefs().setInt(prefkeys::kConsent, 1);
    prefs().setInt(prefkeys::kIsWeRated, 1);
    start();
    Object& mascot = find("Mascot");
    Object& title = find("UI/TitleHolder/title");
    Object& play = find("UI/playButton");
    seconds(1.4);
    EXPECT_FALSE(animating(mascot));
    seconds(0.2);
    EXPECT_TRUE(animating(mascot));
    EXPECT_NEAR(mascot.position().x, 3.92f, 1e-3);
    EXPECT_FALSE(animating(title));
    seconds(1.3);  // 2.9 s
    EXPECT_FALSE(animating(title));
    EXPECT_FALSE(play.get<Button>()->interactable());
    seconds(0.2);
    EXPECT_TRUE(animating(title));
    EXPECT_NEAR(title.localPosition().x, -2.97f, 1e-3);
    EXPECT_NEAR(title.localPosition().y, 1.2f, 1e-3);
    EXPECT_TRUE(play.get<Button>()->interactable());
    EXPECT_GT(play.get<Image>()->color().a, 0);
    EXPECT_LT(play.get<Image>()->color().a, 1);
    EXPECT_FALSE(animating(play));
    seconds(0.9);  // 4.0 s
    EXPECT_TRUE(animating(play));
    EXPECT_FLOAT_EQ(play.get<Image>()->color().a, 1);
    EXPECT_EQ(play.get<GoToNextSceneScript>()->sceneNumber, 1);
}

// The second opening shows that closing leaves the panel ready for use again. Each click() runs
// one frame, so panel and buttons must switch within it, and the privacy button must work while
// the entrance is still running.
TEST_F(MainMenuTest, PrivacyButtonTogglesThePanelAndTheMenuButtons) {
    prefs().setInt(prefkeys::kConsent, 1);
    prefs().setInt(prefkeys::kIsWeRated, 1);
    start();
    for (bool open : {true, false, true}) {
        if (open)
            click("UI/privacyButton");
        else
            click("UI/PrivacyPolicy/panel/close");
        EXPECT_EQ(shown("UI/PrivacyPolicy"), open);
        for (const char* button : {"UI/privacyButton", "UI/playButton", "UI/exitButton"})
            EXPECT_EQ(shown(button), !open) << button;
    }
}

// Back closes the privacy-policy panel; the same press does not also ask about leaving the game,
// and the next one does.
TEST_F(MainMenuTest, BackKeyClosesThePrivacyPanelAndOnlyTheNextPressAsksToLeave) {
    prefs().setInt(prefkeys::kConsent, 1);
    prefs().setInt(prefkeys::kIsWeRated, 1);
    start();
    Input& input = host.engine().system<Input>();
    for (bool quick : {true, false}) {
        SCOPED_TRACE(quick ? "quick tap" : "held");
        click("UI/privacyButton");
        ASSERT_TRUE(shown("UI/PrivacyPolicy"));
        input.setBackKey(true);
        if (quick) input.setBackKey(false);
        host.runFrames(quick ? 1 : 12);
        input.setBackKey(false);
        host.runFrames(2);
        EXPECT_FALSE(shown("UI/PrivacyPolicy"));
        EXPECT_FALSE(shown("UI/ExitPopUp/popUp"));
        EXPECT_TRUE(shown("UI/playButton"));

        input.setBackKey(true);
        input.setBackKey(false);
        host.runFrame();
        EXPECT_TRUE(shown("UI/ExitPopUp/popUp"));
        click("UI/ExitPopUp/popUp/panel/no");
    }
}

// Every visit keeps its own music alive and drops the one of the visit before.
TEST_F(MainMenuTest, OnlyTheMusicOfTheLatestVisitIsKept) {
    prefs().setInt(prefkeys::kConsent, 1);
    prefs().setInt(prefkeys::kIsWeRated, 1);
    start();
    for (int visit = 0; visit < 3; ++visit) {
        if (visit > 0) revisit();
        host.runFrame();
        auto roots = host.engine().roots();
        // The music outlives its scene, so one left over from an earlier visit would show up here
        // as a second root of that name.
        long music = std::count_if(roots.begin(), roots.end(),
                                   [](Object* o) { return o->name == "BGMusic"; });
        EXPECT_EQ(music, 1) << "visit " << visit;
        ASSERT_TRUE(state().menu.bgMusic);
        EXPECT_EQ(state().menu.bgMusic.get(), host.engine().find("BGMusic"));
    }
    ASSERT_TRUE(host.engine().loadSceneNow("LoadingScene"));
    host.runFrame();
    EXPECT_NE(host.engine().find("BGMusic"), nullptr);
}

}  // namespace
}  // namespace tn::test
