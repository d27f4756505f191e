// The grown-ups' corner of the main menu as the game ships it: only past the check, each setting
// written to its key and shown, the rooms started again on a second yes, the back key.
#include "frontend/parents_corner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/audio/audio_system.h"
#include "engine/content/languages.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"
#include "frontend/scrolling_text.h"
#include "shell/pref_keys.h"
#include "shell/sound_manager.h"
#include "tests/frontend/main_menu_fixture.h"

namespace tn::test {
namespace {

constexpr const char* kFrame = "UI/ParentsCorner/panel/frame/";

class ParentsCornerTest : public MainMenuTest {
protected:
    void SetUp() override {
        prefs().setInt(prefkeys::kConsent, 1);
        prefs().setInt(prefkeys::kIsWeRated, 1);
    }
    ParentsCorner& corner() { return *find("UI/ParentsCorner").get<ParentsCorner>(); }
    bool cornerShown() { return shown("UI/ParentsCorner/panel"); }
    // The grown-up's way in: the button, then the right answer typed.
    void openCorner() {
        click("UI/parentsButton");
        enter(gate().rightAnswer());
        host.runFrame();
    }
    void back() {
        host.engine().system<Input>().setBackKey(true);
        host.runFrame();
        host.engine().system<Input>().setBackKey(false);
        host.runFrame();
    }
    std::string text(const std::string& path) { return find(path).get<Text>()->text(); }
};

TEST_F(ParentsCornerTest, OpensOnlyPastTheGrownUpsCheckAndOpensNoLink) {
    start();
    seconds(4);
    click("UI/parentsButton");
    EXPECT_TRUE(gate().isOpen());
    EXPECT_FALSE(cornerShown());
    click(gatePath("close"));
    EXPECT_FALSE(cornerShown());
    click("UI/parentsButton");
    enter(wrong(gate().rightAnswer()));
    EXPECT_FALSE(cornerShown());
    EXPECT_TRUE(gate().resting());

    state().parentalCheck = {};
    openCorner();
    EXPECT_TRUE(cornerShown());
    EXPECT_FALSE(gate().isOpen());
    for (const char* button : {"UI/playButton", "UI/privacyButton", "UI/rateButton",
                               "UI/exitButton", "UI/parentsButton"})
        EXPECT_FALSE(shown(button)) << button;
    EXPECT_TRUE(outside().empty());
    click(std::string(kFrame) + "close");
    EXPECT_FALSE(cornerShown());
    EXPECT_TRUE(shown("UI/playButton"));
    // Its bound methods change nothing while it is shut: no way round the check.
    corner().setMusic(0);
    corner().toggleSounds();
    corner().setLanguage(3);
    corner().nextLanguage();
    corner().setPlayTime(10);
    corner().askRestart();
    corner().openAbout();
    EXPECT_FALSE(cornerShown());
    EXPECT_FALSE(shown("UI/ParentsCorner/restartQuestion"));
    EXPECT_FALSE(shown("UI/ParentsCorner/about"));
    for (const char* key :
         {prefkeys::kMusic, prefkeys::kSounds, Languages::kChoiceKey, prefkeys::kPlayTime})
        EXPECT_FALSE(prefs().hasKey(key)) << key;
}

// Each control writes its key at once and shows what the key holds.
TEST_F(ParentsCornerTest, EachControlWritesItsKeyAndShowsIt) {
    start();
    openCorner();
    struct Case {
        const char* control;
        const char* key;
        int value;
    };
    const Case kCases[] = {
        {"music", prefkeys::kMusic, 0},
        {"music", prefkeys::kMusic, 1},
        {"sounds", prefkeys::kSounds, 0},
        {"playTime#2", prefkeys::kPlayTime, 20},
        {"playTime#3", prefkeys::kPlayTime, 30},
        {"playTime#0", prefkeys::kPlayTime, 0},
        {"nextLanguage", Languages::kChoiceKey, 1},
        {"nextLanguage", Languages::kChoiceKey, 2},
        {"previousLanguage", Languages::kChoiceKey, 1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.control) + " -> " + std::to_string(c.value));
        click(kFrame + std::string(c.control));
        EXPECT_EQ(prefs().getInt(c.key, -1), c.value);
    }
    EXPECT_EQ(find(std::string(kFrame) + "music/text").get<Text>()->key(), "corner.on");
    EXPECT_EQ(find(std::string(kFrame) + "sounds/text").get<Text>()->key(), "corner.off");
    // A setting that is off shows the off button's picture, one that is on the bright one.
    ASSERT_TRUE(corner().onPicture && corner().offPicture);
    EXPECT_EQ(find(std::string(kFrame) + "music").get<Image>()->sprite(), corner().onPicture);
    EXPECT_EQ(find(std::string(kFrame) + "sounds").get<Image>()->sprite(), corner().offPicture);
    EXPECT_EQ(text(std::string(kFrame) + "language/text"), "English");
    // The chosen play time stands out; the others do not.
    const Color on = corner().onColor, off = corner().offColor;
    for (int i = 0; i < 4; ++i) {
        const Color c =
            find(kFrame + std::string("playTime#") + std::to_string(i)).get<Image>()->color();
        EXPECT_EQ(c.r, i == 0 ? on.r : off.r) << i;
    }
    // Round the list: before the first language comes "as the device", which writes no key.
    click(std::string(kFrame) + "previousLanguage");
    EXPECT_FALSE(prefs().hasKey(Languages::kChoiceKey));
    EXPECT_EQ(find(std::string(kFrame) + "language/text").get<Text>()->key(), "corner.device");
    click(std::string(kFrame) + "previousLanguage");
    EXPECT_EQ(prefs().getInt(Languages::kChoiceKey), 10);
    EXPECT_EQ(text(std::string(kFrame) + "language/text"), "Bahasa Indonesia");
    EXPECT_EQ(text(std::string(kFrame) + "music/text"), "Nyala");  // its own texts follow
    // Out of range: refused, nothing written.
    corner().setPlayTime(15);
    corner().setLanguage(11);
    EXPECT_EQ(prefs().getInt(prefkeys::kPlayTime), 0);
    EXPECT_EQ(prefs().getInt(Languages::kChoiceKey), 10);
    EXPECT_NE(std::find(log.lines.begin(), log.lines.end(),
                        "parents' corner: no play time of 15 minutes"),
              log.lines.end());
    // A key written by anyone else (the driver, another process) shows at the next frame.
    prefs().setInt(prefkeys::kPlayTime, 10);
    host.runFrame();
    EXPECT_EQ(find(kFrame + std::string("playTime#1")).get<Image>()->color().r, on.r);
}

// The second question guards the rooms; a yes clears their progress and nothing else.
TEST_F(ParentsCornerTest, StartingTheRoomsAgainClearsOnlyTheirProgress) {
    const std::map<std::string, int> kept = {{prefkeys::kConsent, 1},   {prefkeys::kConsentSet, 1},
                                             {prefkeys::kIsWeRated, 1}, {prefkeys::kMusic, 0},
                                             {prefkeys::kSounds, 1},    {prefkeys::kPlayTime, 20},
                                             {Languages::kChoiceKey, 5}};
    const char* kProgress[] = {prefkeys::kLevelPassed, prefkeys::kPreviousLevel, prefkeys::kVideo1,
                               prefkeys::kVideo2};
    for (const auto& [key, value] : kept) prefs().setInt(key, value);
    for (const char* key : kProgress) prefs().setInt(key, key == prefkeys::kLevelPassed ? 3 : 1);
    start();
    openCorner();
    corner().restartRooms();  // no question asked: nothing happens
    EXPECT_EQ(prefs().getInt(prefkeys::kLevelPassed), 3);
    click(std::string(kFrame) + "restart");
    EXPECT_TRUE(shown("UI/ParentsCorner/restartQuestion"));
    click("UI/ParentsCorner/restartQuestion/panel/no");
    EXPECT_FALSE(shown("UI/ParentsCorner/restartQuestion"));
    EXPECT_TRUE(cornerShown());
    EXPECT_EQ(prefs().getInt(prefkeys::kLevelPassed), 3);

    click(std::string(kFrame) + "restart");
    click("UI/ParentsCorner/restartQuestion/panel/yes");
    for (const char* key : kProgress) EXPECT_FALSE(prefs().hasKey(key)) << key;
    for (const auto& [key, value] : kept) EXPECT_EQ(prefs().getInt(key, -1), value) << key;
    EXPECT_FALSE(cornerShown());  // back on the menu
    EXPECT_TRUE(shown("UI/playButton"));
}

// The back key shuts the topmost part first, and never opens the exit question on the way.
TEST_F(ParentsCornerTest, TheBackKeyShutsOnePartAtATime) {
    start();
    seconds(4);
    openCorner();
    click(std::string(kFrame) + "about");
    ASSERT_TRUE(shown("UI/ParentsCorner/about"));
    back();
    EXPECT_FALSE(shown("UI/ParentsCorner/about"));
    EXPECT_TRUE(cornerShown());
    click(std::string(kFrame) + "restart");
    back();
    EXPECT_FALSE(shown("UI/ParentsCorner/restartQuestion"));
    EXPECT_TRUE(cornerShown());
    // The privacy policy opens over the corner and takes the key itself.
    click(std::string(kFrame) + "privacy");
    ASSERT_TRUE(shown("UI/PrivacyPolicy"));
    back();
    EXPECT_FALSE(shown("UI/PrivacyPolicy"));
    EXPECT_TRUE(cornerShown());
    EXPECT_FALSE(shown("UI/playButton"));  // still under the corner
    back();
    EXPECT_FALSE(cornerShown());
    EXPECT_FALSE(shown("UI/ExitPopUp/popUp"));
    back();  // now the menu's own back key: the exit question
    EXPECT_TRUE(shown("UI/ExitPopUp/popUp"));
}

// Sounds and music turned off stay off through the consent pop-up, which sets every volume.
TEST_F(ParentsCornerTest, TheConsentStepsNeverTurnBackOnWhatAParentTurnedOff) {
    prefs().setInt(prefkeys::kConsent, 0);
    prefs().setInt(prefkeys::kMusic, 0);
    prefs().setInt(prefkeys::kSounds, 0);
    start();
    seconds(1.5);
    ASSERT_TRUE(shown("UI/ConsentPopUp"));
    click("UI/ConsentPopUp/panel/accept");  // every volume but the music's and service's to 0.5
    AudioSystem& audio = host.engine().system<AudioSystem>();
    EXPECT_TRUE(audio.musicMuted());
    EXPECT_TRUE(audio.soundsMuted());
    Object& music = *host.engine().find("BGMusic");
    EXPECT_TRUE(audio.muted(*music.get<AudioSource>()));
    host.takeEvents();
    SoundManager& sounds = *find("SoundManager").get<SoundManager>();
    sounds.playEffect(sounds.buttonClick);
    click("UI/exitButton");  // its click
    for (const auto& e : host.takeEvents()) EXPECT_FALSE(e.contains("sound")) << e.dump();
    // Turned on from the corner, both are heard from the next frame.
    openCorner();
    click(std::string(kFrame) + "music");
    click(std::string(kFrame) + "sounds");
    EXPECT_FALSE(audio.musicMuted());
    EXPECT_FALSE(audio.soundsMuted());
}

// The about page: the version and every licence, scrolled by a finger's drag.
TEST_F(ParentsCornerTest, AboutShowsTheVersionAndLicencesAndScrollsByDrag) {
    start();
    openCorner();
    click(std::string(kFrame) + "about");
    ScrollingText& page = *find("UI/ParentsCorner/about/frame/page/text").get<ScrollingText>();
    EXPECT_NE(text("UI/ParentsCorner/about/frame/page/text").find("Version " TN_TEST_VERSION),
              std::string::npos);
    ASSERT_GT(page.lineCount(), page.lines * 5);
    EXPECT_EQ(page.firstLine(), 0);
    // A finger pressed on the page and pushed up by three lines' height brings three lines up;
    // one pressed beside it scrolls nothing.
    const Bounds box = find("UI/ParentsCorner/about/frame/page/text").get<UiRect>()->rectInCanvas();
    const float line = box.size().y / static_cast<float>(page.lines);
    auto drag = [&](Vec2 from, float up) {
        Input& input = host.engine().system<Input>();
        input.setFinger(0, Phase::Down, canvasToScreen(from));
        host.runFrame();
        for (int i = 1; i <= 6; ++i) {
            input.setFinger(0, Phase::Move, canvasToScreen(from + Vec2{0, up * i / 6}));
            host.runFrame();
        }
        input.setFinger(0, Phase::Up, canvasToScreen(from + Vec2{0, up}));
        host.runFrame();
    };
    drag(box.center(), 3 * line);
    EXPECT_EQ(page.firstLine(), 3);
    drag({box.min.x - 40, box.center().y}, 3 * line);
    EXPECT_EQ(page.firstLine(), 3);
    drag(box.center(), -10 * line);  // pulled down past the start: the start
    EXPECT_EQ(page.firstLine(), 0);
    page.scrollTo(page.lastFirstLine());
    const std::string end = text("UI/ParentsCorner/about/frame/page/text");
    EXPECT_NE(end.find("OTHER DEALINGS IN THE FONT SOFTWARE."),
              std::string::npos);  // the OFL's last words
    page.scrollTo(-5);
    EXPECT_EQ(page.firstLine(), 0);
}

}  // namespace
}  // namespace tn::test
