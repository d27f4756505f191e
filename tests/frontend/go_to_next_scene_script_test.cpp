/*
 * Steps a bare engine frame by frame to check the timing of leaving a scene through a button. A
 * tap starts a wait of about 0.8 s in game time, then the fader turns to 1, and after the fader's
 * own time in real time "LoadingScene" is requested. The engine's request callback collects the
 * names, and the wanted scene number is read from the game state.
 */
#include "frontend/go_to_next_scene_script.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/binding.h"
#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "frontend/loading_scene.h"
#include "shell/game_state.h"
#include "shell/screen_fader.h"
#include "tests/engine/services/log_capture.h"

namespace tn {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr double kFrame = 1.0 / 60;

// A scene-change button and a fader, built in code.
class GoToNextSceneScriptTest : public ::testing::Test {
protected:
    GoToNextSceneScriptTest() {
        engine.onSceneRequested = [this](const std::string& name) { requested.push_back(name); };
        fader.fadingSpeed = 0.5f;  // the wait follows the fader, not a fixed time
        script.sceneNumber = 3;
        engine.frame(kFrame);  // the button's behaviour starts
    }

    // Declared ahead of the engine so that it is built first and destroyed last, and the engine's
    // whole life is captured.
    test::LogCapture log;  // the failed loads of scenes this bare engine cannot build
    Engine engine;
    std::vector<std::string> requested;
    ScreenFader& fader = engine.createObject("ScreenFader").add<ScreenFader>();
    Object& object = engine.createObject("play");
    Button& button = object.add<Button>();
    GoToNextSceneScript& script = object.add<GoToNextSceneScript>();

    void seconds(double s) {
        // Adding 0.5 rounds to the nearest frame; without it a product just below a whole number
        // would lose a frame. 0.85 s becomes 51 frames.
        for (int i = 0, n = static_cast<int>(s * 60 + 0.5); i < n; ++i) engine.frame(kFrame);
    }
};

TEST_F(GoToNextSceneScriptTest, TapWaitsFadesOutThenOpensTheLoadingScreen) {
    button.invokeClick();
    // 0.75 s and 0.85 s lie on either side of the first wait's end, which leaves a few frames of
    // tolerance.
    seconds(0.75);
    EXPECT_EQ(fader.fadingDirection, -1);
    seconds(0.1);  // 0.85 s
    EXPECT_EQ(fader.fadingDirection, 1);
    seconds(0.4);  // 0.4 of the fader's 0.5 s
    EXPECT_THAT(requested, IsEmpty());
    seconds(0.15);
    EXPECT_THAT(requested, ElementsAre("LoadingScene"));
    EXPECT_EQ(engine.system<GameState>().sceneNumber, 3);
    // Long enough for a second request to show up if the sequence repeated itself.
    seconds(2);
    EXPECT_EQ(requested.size(), 1u);
}

TEST_F(GoToNextSceneScriptTest, FirstWaitIsGameTimeAndTheFadeWaitRealTime) {
    engine.time.timeScale = 0;
    button.invokeClick();
    // With game time stopped, three seconds of frames must not use up any of the first wait.
    seconds(3);
    EXPECT_EQ(fader.fadingDirection, -1);
    EXPECT_THAT(requested, IsEmpty());

    engine.time.timeScale = 1;
    seconds(0.85);
    ASSERT_EQ(fader.fadingDirection, 1);
    engine.time.timeScale = 0;  // a pause after the fade began does not hold the way out
    // Slightly more than the fade's 0.5 s, so the request has to come although game time stands
    // still.
    seconds(0.55);
    EXPECT_THAT(requested, ElementsAre("LoadingScene"));
}

TEST_F(GoToNextSceneScriptTest, EveryTapOrBoundCallStartsItsOwnWay) {
    button.invokeClick();
    seconds(0.4);
    ASSERT_TRUE(invokeMethod(object, "GoToNextSceneScript", "GoToNextScene"));
    // The second call started at 0.4 s and neither restarts nor cancels the first, so it leaves at
    // 0.4 + 1.3 = 1.7 s.
    seconds(1.1);  // 1.5 s: the first has left (1.3 s), the second not yet (1.7 s)
    EXPECT_EQ(requested.size(), 1u);
    seconds(0.3);
    EXPECT_THAT(requested, ElementsAre("LoadingScene", "LoadingScene"));
    EXPECT_EQ(engine.system<GameState>().sceneNumber, 3);
}

TEST_F(GoToNextSceneScriptTest, WithoutAFaderTheWayOutSkipsTheFade) {
    engine.destroyImmediate(fader.object());
    button.invokeClick();
    seconds(0.75);
    EXPECT_THAT(requested, IsEmpty());
    // 0.85 s in all: the first wait still applies, but the request follows it with no fade time
    // added.
    seconds(0.1);
    EXPECT_THAT(requested, ElementsAre("LoadingScene"));
}

TEST_F(GoToNextSceneScriptTest, WithoutAButtonItIsOnlyReachedByBinding) {
    Object& bare = engine.createObject("bare");
    auto& lone = bare.add<GoToNextSceneScript>();
    // It differs from the fixture's 3, so the final check shows which script set the state.
    lone.sceneNumber = 5;
    // The missing button is reported when the script starts, which takes a frame.
    engine.frame(kFrame);
    EXPECT_THAT(log.lines, ::testing::Contains("GoToNextSceneScript on bare has no button"));
    lone.goToNextScene();
    seconds(1.4);
    EXPECT_THAT(requested, ElementsAre("LoadingScene"));
    EXPECT_EQ(engine.system<GameState>().sceneNumber, 5);
}

}  // namespace
}  // namespace tn
