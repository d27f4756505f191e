#include "frontend/selection_script.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ads/mob_ads_network.h"
#include "engine/input/input.h"
#include "engine/services/services.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"
#include "frontend/loading_scene.h"
#include "platform/host/game_host.h"
#include "shell/pref_keys.h"
#include "shell/scene_catalogue.h"
#include "tests/engine/services/log_capture.h"
#include "tests/support/hosted_game.h"

namespace tn {
namespace {

// The selection screen headless on the small strip of selection_fixtures (or the shipped scene),
// with the preferences written before it starts.
class SelectionHost : public test::HostedGame {
public:
    explicit SelectionHost(const std::string& scene = "Selection Fixture")
        : HostedGame(scene, TN_TEST_DIR "/frontend/selection_fixtures") {}

    void start(int levelPassed, int previousLevel) {
        if (levelPassed) prefs().setInt(prefkeys::kLevelPassed, levelPassed);
        if (previousLevel) prefs().setInt(prefkeys::kPreviousLevel, previousLevel);
        HostedGame::start();
        host.runFrame();
    }
    SelectionScript& script() { return *find("Selection").get<SelectionScript>(); }
    // The card whose centre is at the rim, or -1.
    int cardAtRim() {
        SelectionScript& s = script();
        for (size_t i = 0; i < s.selectionImages.size(); ++i)
            if (std::fabs(s.selectionImages[i]->position().x - s.rim->position().x) < 0.01f)
                return static_cast<int>(i);
        return -1;
    }
    float stripX() { return find("UI/Strip").get<UiRect>()->anchoredPosition().x; }
    bool playable() { return find("UI/playButton").get<Button>()->interactable(); }
    bool shown(const std::string& path) { return find(path).activeSelf(); }

    test::LogCapture log;
};

struct UnlockRow {
    int levelPassed, previousLevel;
    std::vector<bool> unlocked;
    int previousLevelAfter;
    int cardAtEnd;  // where the strip stands once its move is over
    double moveSeconds;
};

class SelectionUnlockTest : public ::testing::TestWithParam<UnlockRow> {};

TEST_P(SelectionUnlockTest, UnlocksFromTheSavedLevelsAndMovesTheStrip) {
    const UnlockRow& row = GetParam();
    SelectionHost s;
    s.start(row.levelPassed, row.previousLevel);

    EXPECT_EQ(s.script().levelUnlocked, row.unlocked);
    EXPECT_EQ(s.prefs().getInt(prefkeys::kPreviousLevel), row.previousLevelAfter);
    if (row.moveSeconds > 0) {
        EXPECT_TRUE(s.script().stop);
        s.host.runFrames(static_cast<int>(row.moveSeconds * 60) - 6);
        EXPECT_TRUE(s.script().stop) << "the move ends too early";
        EXPECT_NE(s.cardAtRim(), row.cardAtEnd);
        s.host.runFrames(12);
    }
    EXPECT_FALSE(s.script().stop);
    s.host.runFrames(60);
    EXPECT_EQ(s.cardAtRim(), row.cardAtEnd);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SelectionUnlockTest,
    ::testing::Values(
        // Fresh install: only the lounge, nothing moves.
        UnlockRow{0, 0, {true, false, false, false}, 0, 0, 0},
        // A new level passed: up to the next room, gliding there.
        UnlockRow{2, 1, {true, true, true, false}, 2, 2, 1.0},
        // Back again with nothing new (a restart): the strip brings the room to play next.
        UnlockRow{2, 2, {true, true, true, false}, 2, 2, 0.3},
        // An earlier room replayed: what was open before stays open; the room after it is next.
        UnlockRow{2, 3, {true, true, true, true}, 3, 2, 0.3},
        UnlockRow{1, 3, {true, true, true, true}, 3, 1, 0.3},
        // Everything passed.
        UnlockRow{4, 1, {true, true, true, true}, 4, 3, 0.3},
        // A value beyond the rooms opens nothing more.
        UnlockRow{5, 0, {true, false, false, false}, 0, 0, 0}));

TEST(SelectionScreenTest, FirstVisitAfterTheLoungeGlidesToTheBedroomAndWaitsForIt) {
    SelectionHost s;
    s.start(1, 0);
    EXPECT_EQ(s.script().levelUnlocked, (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(s.prefs().getInt(prefkeys::kPreviousLevel), 1);

    // Half way the strip is between the cards, and play and back are ignored.
    s.host.runFrames(29);
    EXPECT_TRUE(s.script().stop);
    EXPECT_LT(s.stripX(), -20);
    EXPECT_GT(s.stripX(), -400);
    s.script().goToNextScene();
    s.host.engine().system<Input>().setBackKey(true);
    s.host.runFrames(2);
    s.host.engine().system<Input>().setBackKey(false);
    s.host.runFrames(60);
    EXPECT_EQ(s.host.engine().activeSceneName(), "Selection Fixture");

    EXPECT_FALSE(s.script().stop);
    EXPECT_EQ(s.cardAtRim(), 1);
    EXPECT_EQ((*s.script().roomText).name, "bedroom");
    EXPECT_TRUE(s.playable());
}

// The shipped scene holds the lounge and the bedroom: the bedroom opens once the lounge is
// passed, the kitchen stays locked even once the bedroom is.
// The kitchen's card opens after the bedroom; it asks for its video before it plays.
TEST(SelectionScreenTest, ShippedSceneOpensEachCardOnceTheRoomBeforeItIsPassed) {
    const std::vector<std::string> kLocks = {
        "UI/Strip/loungeCard/lock", "UI/Strip/bedroomCard/lock", "UI/Strip/kitchenCard/lock",
        "UI/Strip/washroomCard/lock"};
    const struct {
        int passed;
        int cardAtRim;
        bool playable;  // the kitchen's and the washroom's cards ask for a video first
    } kCases[] = {{0, 0, true}, {1, 1, true}, {2, 2, false}, {3, 3, false}, {4, 3, false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.passed);
        SelectionHost s("2. Selection Scene");
        s.start(c.passed, 0);
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(s.script().levelUnlocked[k], k <= c.passed) << k;
            EXPECT_EQ(s.shown(kLocks[k]), k > c.passed) << kLocks[k];
        }
        s.host.runFrames(80);
        EXPECT_EQ(s.cardAtRim(), c.cardAtRim);
        EXPECT_EQ(s.playable(), c.playable);
    }
}

// The shipped scene has a card for every room of the game's list, in its order, each labelled
// with the room's picture; play on a card's label leads to that room's scene.
TEST(SelectionScreenTest, ShippedSceneHasACardForEveryRoomAndPlayLeadsToIt) {
    for (int room = 1; room <= kRoomCount; ++room) {
        const RoomEntry& entry = kRooms[static_cast<size_t>(room - 1)];
        SCOPED_TRACE(entry.scene);
        SelectionHost s("2. Selection Scene");
        s.start(kRoomCount, kRoomCount);
        SelectionScript& script = s.script();
        ASSERT_EQ(script.selectionImages.size(), size_t(kRoomCount));
        ASSERT_EQ(script.roomTextSprite.size(), size_t(kRoomCount));
        EXPECT_EQ(script.numberOfLevels, kRoomCount);
        EXPECT_EQ(script.roomTextSprite[size_t(room - 1)]->name, entry.label);
        EXPECT_TRUE(script.levelUnlocked[size_t(room - 1)]);
        s.host.runFrames(80);
        (*script.roomText).name = std::string(entry.label);
        script.haveRewardedVideo.assign(size_t(kRoomCount), false);
        script.goToNextScene();
        s.host.runFrames(100);
        EXPECT_EQ(s.host.engine().activeSceneName(), "LoadingScene");
        EXPECT_EQ(s.state().sceneNumber, roomScene(room));
    }
}

// Released exactly between two cards, the strip heads for the later one; a hair nearer to the
// earlier one, for that one.
TEST(SelectionScreenTest, SnapsToTheNearerCardAndToTheLaterOneOnATie) {
    for (float laterX : {1.75f, 1.76f}) {
        SelectionHost s;
        s.start(0, 0);
        Object& strip = s.find("UI/Strip");
        strip.get<UiRect>()->setAnchoredPosition({-630, 0});
        s.script().selectionImages[1]->setPosition({-1.75f, 0, 0});
        s.script().selectionImages[2]->setPosition({laterX, 0, 0});
        s.find("rim").setPosition({0, 0, 0});
        s.host.runFrame();
        if (laterX == 1.75f)
            EXPECT_LT(s.stripX(), -630) << "towards card 2";
        else
            EXPECT_GT(s.stripX(), -630) << "towards card 1";
        EXPECT_EQ(s.script().minButtonNum, laterX == 1.75f ? 2 : 1);
    }
}

TEST(SelectionScreenTest, DraggedStripDoesNotSnap) {
    SelectionHost s;
    s.start(0, 0);
    s.find("UI/Strip").get<UiRect>()->setAnchoredPosition({-300, 0});
    s.script().onTouchStart();
    s.host.runFrames(10);
    EXPECT_EQ(s.stripX(), -300);
    s.script().onTouchEnded();
    s.host.runFrames(120);
    EXPECT_EQ(s.cardAtRim(), 1);
}

// Glides end exactly on the rim: a card resting there is the chosen one, and a card that asks
// for a video keeps its video button live there.
TEST(SelectionScreenTest, ACardRestingExactlyOnTheRimIsChosen) {
    SelectionHost s;
    s.start(2, 0);
    s.host.runFrames(120);  // the strip has glided onto the kitchen's card
    Object& rim = s.find("rim");
    Object& label = (*s.script().roomText);
    Object& kitchen = *s.script().selectionImages[2];
    ASSERT_EQ(rim.position().x, kitchen.position().x);
    EXPECT_EQ(label.name, "kitchen");
    EXPECT_FALSE(s.playable());
    EXPECT_TRUE(s.find("UI/Strip/kitchenCard/videoButton").get<Button>()->interactable());

    Object& lounge = *s.script().selectionImages[0];
    rim.setPosition({lounge.position().x, 0, 0});
    s.host.runFrame();
    EXPECT_EQ(label.name, "lounge");
    EXPECT_TRUE(s.playable());
    EXPECT_FALSE(s.find("UI/Strip/kitchenCard/videoButton").get<Button>()->interactable());
}

// The shipped screen played with a finger, as a small child plays it: a tap on the card beside
// the chosen one brings it to the middle; a swipe still scrolls; a tap on the dimmed play button
// shakes the padlock (or the video badge) of the chosen card with a knock.
constexpr Vec2 kLeftCard{-420, -8}, kMiddleCard{0, -8}, kRightCard{420, -8}, kPlay{0, -302};

// A finger down and up at a canvas point (from the canvas centre), `slide` apart.
void tap(SelectionHost& s, Vec2 at, Vec2 slide = {}) {
    Input& input = s.host.engine().system<Input>();
    const Vec2 centre = kCanvasSize * 0.5f;
    input.setFinger(0, Phase::Down, canvasToScreen(at + centre));
    s.host.runFrame();
    for (int step = 1; step <= 4; ++step) {
        input.setFinger(0, Phase::Move,
                        canvasToScreen(at + slide * (static_cast<float>(step) / 4) + centre));
        s.host.runFrame();
    }
    input.setFinger(0, Phase::Up, canvasToScreen(at + slide + centre));
    s.host.runFrame();
}

int knocks(SelectionHost& s) {
    int n = 0;
    for (const auto& e : s.host.takeEvents())
        n += e.contains("sound") && e.value("clip", "") == "knock";
    return n;
}

TEST(SelectionTouchTest, ATapOnASideCardBringsItToTheMiddle) {
    SelectionHost s("2. Selection Scene");
    s.start(3, 3);
    s.host.runFrames(60);
    ASSERT_EQ(s.cardAtRim(), 3);
    tap(s, kLeftCard);
    s.host.runFrames(60);
    EXPECT_EQ(s.cardAtRim(), 2);
    EXPECT_EQ((*s.script().roomText).name, "kitchen");
    tap(s, kRightCard);
    s.host.runFrames(60);
    EXPECT_EQ(s.cardAtRim(), 3);
    // An empty spot does nothing; a swipe is no tap.
    tap(s, {0, 330});
    s.host.runFrames(60);
    EXPECT_EQ(s.cardAtRim(), 3);
    tap(s, kRightCard + Vec2{-300, 0}, {300, 0});
    s.host.runFrames(90);
    EXPECT_EQ(s.cardAtRim(), 2) << "a swipe to the right scrolls back one card";
}

// The chosen card itself answers a tap as the play button does.
TEST(SelectionTouchTest, TheDimmedPlayButtonOrTheChosenCardShakesWhatKeepsTheCardClosed) {
    const struct {
        const char* name;
        int passed;
        Vec2 card;          // tapped first, to choose it
        const char* shook;  // what shakes; none for an open card
        int knocks;
    } kCases[] = {
        {"locked bedroom", 0, kRightCard, "UI/Strip/bedroomCard/lock", 1},
        {"kitchen asking for its video", 2, kMiddleCard, "UI/Strip/kitchenCard/videoButton", 1},
        {"open lounge: it plays", 1, kLeftCard, nullptr, 0}};
    for (const auto& c : kCases)
        for (Vec2 tapped : {kPlay, kMiddleCard}) {
            SCOPED_TRACE(std::string(c.name) + (tapped == kPlay ? ", play button" : ", card"));
            SelectionHost s("2. Selection Scene");
            s.start(c.passed, c.passed);
            s.host.runFrames(60);
            tap(s, c.card);
            s.host.runFrames(60);
            knocks(s);
            auto x = [&s, &c] { return s.find(c.shook).get<UiRect>()->anchoredPosition().x; };
            const float rest = c.shook ? x() : 0;
            tap(s, tapped);
            EXPECT_EQ(knocks(s), c.knocks);
            if (!c.shook) {
                s.host.runFrames(120);
                EXPECT_EQ(s.host.engine().activeSceneName(), "LoadingScene");
                continue;
            }
            EXPECT_NE(x(), rest) << "it shakes";
            s.host.runFrames(40);
            EXPECT_FLOAT_EQ(x(), rest) << "and comes to rest where it was";
            EXPECT_EQ(s.host.engine().activeSceneName(), "2. Selection Scene");
        }
}

TEST(SelectionTouchTest, ASwipeFromTheChosenCardScrollsAndDoesNotPlay) {
    SelectionHost s("2. Selection Scene");
    s.start(1, 1);
    s.host.runFrames(60);
    ASSERT_EQ(s.cardAtRim(), 1);
    tap(s, kMiddleCard, {300, 0});
    s.host.runFrames(120);
    EXPECT_EQ(s.host.engine().activeSceneName(), "2. Selection Scene");
    EXPECT_EQ(s.cardAtRim(), 0);
}

TEST(SelectionScreenTest, PlayGoesToTheRoomOnTheLabelAfterTheFade) {
    SelectionHost s;
    s.start(0, 0);
    s.host.runFrames(5);
    (*s.script().roomText).name = "cellar";
    s.script().goToNextScene();
    s.host.runFrames(150);
    EXPECT_EQ(s.host.engine().activeSceneName(), "Selection Fixture");

    (*s.script().roomText).name = "lounge";
    s.state().sceneNumber = 0;
    s.script().goToNextScene();
    s.host.runFrames(47);  // 0.8 s, then the fader's 0.8 s
    EXPECT_EQ(s.host.engine().activeSceneName(), "Selection Fixture");
    s.host.runFrames(50);
    EXPECT_EQ(s.host.engine().activeSceneName(), "LoadingScene");
    EXPECT_EQ(s.state().sceneNumber, 2);
}

enum class Outcome { Watched, NotReady, ClosedEarly, Offline };

struct VideoRow {
    Outcome outcome;
    int video1;
    bool buttonShown, videoPopUp, noInternetPopUp, notAvailablePopUp, kitchenAsks;
};

class SelectionVideoTest : public ::testing::TestWithParam<VideoRow> {};

// The kitchen (unlocked, asking for a video) is chosen and its video button pressed.
TEST_P(SelectionVideoTest, OnlyAWatchedVideoUnlocksTheCard) {
    const VideoRow& row = GetParam();
    SelectionHost s;
    TestAdService& ads = s.host.ads();
    ads.setRewardedFrames(row.outcome == Outcome::ClosedEarly ? 0 : 3);
    if (row.outcome == Outcome::NotReady) ads.setFill(TestAdService::Fill::Never);
    s.host.platform().setNetworkReachable(row.outcome != Outcome::Offline);
    s.start(2, 2);
    s.state().ads->initializeAds();
    s.host.runFrames(30);  // the strip has brought the kitchen, the room to play next
    s.script().onTouchStart();
    s.find("UI/Strip")
        .get<UiRect>()
        ->setAnchoredPosition({-830, 0});  // near the kitchen, not exactly on it
    s.host.runFrames(10);
    ASSERT_EQ(s.script().index, 2);
    EXPECT_FALSE(s.playable());
    EXPECT_TRUE(s.find("UI/Strip/kitchenCard/videoButton").get<Button>()->interactable());

    s.script().videoAdButtonPressed(1);
    EXPECT_TRUE(s.shown("UI/videoAdPopUp"));
    s.script().yesPressed();
    s.host.runFrames(2);
    if (row.outcome == Outcome::ClosedEarly) ads.closeShowing();
    s.host.runFrames(10);

    EXPECT_EQ(s.prefs().getInt(prefkeys::kVideo1), row.video1);
    EXPECT_FALSE(s.prefs().hasKey(prefkeys::kVideo2));
    EXPECT_EQ(s.shown("UI/Strip/kitchenCard/videoButton"), row.buttonShown);
    EXPECT_EQ(s.shown("UI/videoAdPopUp"), row.videoPopUp);
    EXPECT_EQ(s.shown("UI/NoInternetPopUp"), row.noInternetPopUp);
    EXPECT_EQ(s.shown("UI/RewardedVideoNotAvailablePopUp"), row.notAvailablePopUp);
    EXPECT_EQ(s.script().haveRewardedVideo[2], row.kitchenAsks);
    EXPECT_EQ(s.playable(), !row.kitchenAsks);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, SelectionVideoTest,
    ::testing::Values(VideoRow{Outcome::Watched, 1, false, false, false, false, false},
                      VideoRow{Outcome::NotReady, 0, true, false, false, true, true},
                      VideoRow{Outcome::ClosedEarly, 0, true, true, false, false, true},
                      VideoRow{Outcome::Offline, 0, true, false, true, false, true}));

TEST(SelectionScreenTest, WatchedVideoKeepsItsCardOpenOnLaterVisits) {
    SelectionHost s;
    s.prefs().setInt(prefkeys::kVideo1, 1);
    s.start(3, 3);
    EXPECT_FALSE(s.shown("UI/Strip/kitchenCard/videoButton"));
    EXPECT_TRUE(s.shown("UI/Strip/washroomCard/videoButton"));
    EXPECT_EQ(s.script().haveRewardedVideo, (std::vector<bool>{false, false, false, true}));
}

}  // namespace
}  // namespace tn
