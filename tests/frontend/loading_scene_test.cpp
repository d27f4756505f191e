#include "frontend/loading_scene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/host/game_host.h"
#include "shell/game_state.h"
#include "shell/scene_catalogue.h"
#include "shell/screen_fader.h"
#include "tests/engine/services/log_capture.h"
#include "tests/support/hosted_game.h"

namespace tn {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A scene number that names no scene: the loading screen stays up.
constexpr int kNowhere = -1;

// The loading screen as the game ships it, played headless.
class LoadingSceneTest : public ::testing::Test, public test::HostedGame {
protected:
    LoadingSceneTest() : HostedGame("LoadingScene") {}

    test::LogCapture quiet;

    LoadingScene& controller() { return *find("LoadingScene").get<LoadingScene>(); }
    float fill() { return controller().loadingBar->fillAmount(); }
    std::string percentage() { return controller().percentageText->text(); }

    // The scenes asked for since the last call, with the frame of each request.
    std::vector<std::pair<std::string, int64_t>> requests() {
        std::vector<std::pair<std::string, int64_t>> out;
        for (const auto& e : host.takeEvents())
            if (e.contains("sceneRequest"))
                out.emplace_back(e["sceneRequest"].get<std::string>(), e["frame"].get<int64_t>());
        return out;
    }
};

TEST_F(LoadingSceneTest, PercentageFollowsTheBarFrameByFrame) {
    state().sceneNumber = kNowhere;
    start();
    // 0.6 per second at 60 frames per second: one percent a frame, full after 1.67 s.
    struct Step {
        int frames;  // run before reading
        const char* text;
    };
    const Step kSteps[] = {{1, "Loading: 1%"},
                           {36, "Loading: 37%"},
                           {62, "Loading: 99%"},
                           {3, "Loading: 100%"},
                           {60, "Loading: 100%"}};
    for (const Step& s : kSteps) {
        host.runFrames(s.frames);
        EXPECT_EQ(percentage(), s.text) << "frame " << host.engine().time.frameCount;
    }
}

TEST_F(LoadingSceneTest, TimeStandingStillHoldsTheBar) {
    start();
    host.runFrames(30);
    host.engine().time.timeScale = 0;
    host.runFrames(200);
    EXPECT_EQ(percentage(), "Loading: 30%");
    EXPECT_THAT(requests(), IsEmpty());
}

TEST_F(LoadingSceneTest, WantedSceneIsRequestedOnceOnTheFirstFrameThatStartsFull) {
    state().sceneNumber = 3;
    start();
    requests();
    // The screen's state when it asks (the wanted scene may replace it at the end of that frame).
    ScreenFader& fader = *ScreenFader::instance;
    int directionAtRequest = 0;
    bool filledAtRequest = false;
    auto record = host.engine().onSceneRequested;
    host.engine().onSceneRequested = [&, record](const std::string& name) {
        directionAtRequest = fader.fadingDirection;
        filledAtRequest = controller().barFilled;
        record(name);
    };
    int frames = 0;
    while (fill() < 1 && frames < 200) {
        host.runFrame();
        ++frames;
        ASSERT_THAT(requests(), IsEmpty()) << "frame " << frames;
        ASSERT_EQ(fader.fadingDirection, -1);
    }
    EXPECT_NEAR(frames, 100, 2);  // about 1.67 s
    host.runFrame();
    auto asked = requests();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].first, "4. Bedroom Scene");
    EXPECT_EQ(asked[0].second, host.engine().time.frameCount);
    EXPECT_EQ(directionAtRequest, 1);
    EXPECT_TRUE(filledAtRequest);
    host.runFrames(120);
    EXPECT_THAT(requests(), IsEmpty());
}

TEST_F(LoadingSceneTest, EachSceneNumberLeadsToItsSceneAndOthersNowhere) {
    struct Case {
        int number;
        const char* scene;  // nullptr: none
        bool interstitialPoint;
    };
    const Case kCases[] = {
        {0, "1. MainMenu Scene", false},
        {1, "2. Selection Scene", false},
        {2, "3. Lounge Scene", true},
        {3, "4. Bedroom Scene", false},
        {4, "5. Kitchen Scene", true},
        {5, "6. Washroom Scene", false},
        {6, nullptr, false},
        {-1, nullptr, false},
        {99, nullptr, false},
    };
    start();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.number);
        state().sceneNumber = c.number;
        // A fresh visit, as LoadScene would give; the load itself is done at once.
        ASSERT_TRUE(host.engine().loadSceneNow("LoadingScene"));
        requests();
        host.takeLog();
        host.runFrames(130);

        auto asked = requests();
        auto log = host.takeLog();
        EXPECT_THAT(
            log, Contains(".....................Loading The Desired Scene....................."));
        EXPECT_EQ(std::count(log.begin(), log.end(), "interstitial point"),
                  c.interstitialPoint ? 1 : 0);
        if (c.scene) {
            ASSERT_EQ(asked.size(), 1u);
            EXPECT_EQ(asked[0].first, c.scene);
            continue;
        }
        // Nothing is loaded: the screen stays with a full bar behind the fader going opaque.
        EXPECT_THAT(asked, IsEmpty());
        EXPECT_THAT(log, Contains("no scene has the number " + std::to_string(c.number)));
        EXPECT_EQ(host.engine().activeSceneName(), "LoadingScene");
        EXPECT_EQ(percentage(), "Loading: 100%");
        EXPECT_EQ(ScreenFader::instance->fadingDirection, 1);
    }
}

TEST_F(LoadingSceneTest, AdsNoticeShowsOnTheFirstVisitAfterItWasAskedFor) {
    struct Case {
        bool showAds;
        std::vector<bool> noticeShown;  // on this visit and the next two
    };
    const Case kCases[] = {{true, {true, false, false}}, {false, {false, false, false}}};
    start();
    for (const Case& c : kCases) {
        state().flags.showAds = c.showAds;
        std::vector<bool> shown;
        for (size_t visit = 0; visit < c.noticeShown.size(); ++visit) {
            ASSERT_TRUE(host.engine().loadSceneNow("LoadingScene"));
            host.runFrame();
            shown.push_back(find("UI/adsText").activeSelf());
            EXPECT_FALSE(state().flags.showAds);
        }
        EXPECT_EQ(shown, c.noticeShown) << "showAds " << c.showAds;
    }
}

TEST_F(LoadingSceneTest, LoadSceneRemembersTheNumberAndOpensTheLoadingScreen) {
    state().sceneNumber = kNowhere;
    start();
    host.runFrames(110);
    requests();
    LoadingScene::loadScene(host.engine(), 4);
    EXPECT_EQ(state().sceneNumber, 4);
    EXPECT_THAT(requests(), ElementsAre(std::pair<std::string, int64_t>{
                                std::string(kLoadingSceneName), host.engine().time.frameCount}));
    host.runFrames(2);  // the swap at the end of the frame, then the new visit's first frame
    // The new visit starts from an empty bar, whatever the last one reached.
    EXPECT_EQ(percentage(), "Loading: 1%");
    host.runFrames(110);
    auto asked = requests();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].first, "5. Kitchen Scene");
}

}  // namespace
}  // namespace tn
