/*
 * Checks how long the engine's game state lives: it keeps its values through scene changes, and a
 * reset brings it back to what a new engine starts with. Both tests take the state from an engine
 * whose scenes are empty, so no content is read.
 */
#include "shell/game_state.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "shell/scene_catalogue.h"

namespace tn {
namespace {

// An engine whose scenes are empty: enough to change scenes.
struct EmptyScenes : ::testing::Test {
    EmptyScenes() {
        engine.setSceneFactory(
            [](const std::string& name, std::string&) { return std::make_unique<Scene>(name); });
    }
    Engine engine;
};

TEST_F(EmptyScenes, TheStateOutlivesEveryScene) {
    ASSERT_TRUE(engine.loadSceneNow(std::string(*sceneName(0))));
    GameState& state = engine.system<GameState>();
    // Both flags are set opposite to their starting values, so a state rebuilt by a scene load
    // would show.
    state.flags.showAds = true;
    state.flags.showPopUp = false;
    // None of the loads below uses index 3, so a load that wrote its own index here would be
    // caught.
    state.sceneNumber = 3;
    Object& music = engine.createObject("BGMusic");
    // Without this the music would go with its scene, and the pointer check in the loop would
    // fail.
    engine.keepAlive(music);
    state.menu.bgMusic = &music;

    for (int scene : {1, 2, 0}) {
        ASSERT_TRUE(engine.loadSceneNow(std::string(*sceneName(scene))));
        EXPECT_TRUE(state.flags.showAds);
        EXPECT_FALSE(state.flags.showPopUp);
        EXPECT_EQ(state.sceneNumber, 3);
        EXPECT_EQ(state.menu.bgMusic.get(), &music);
    }
}

TEST_F(EmptyScenes, ResetStartsANewRunAsANewEngineDoes) {
    GameState& state = engine.system<GameState>();
    state.flags = {true, true, true, false, true};
    state.sceneNumber = 5;
    state.menu.iterationCounter = 4;
    Object& music = engine.createObject("BGMusic");
    state.menu.bgMusic = &music;

    state.reset();

    // Comparing with a second engine keeps most starting values out of this test.
    Engine fresh;
    const GameState& first = fresh.system<GameState>();
    EXPECT_EQ(state.flags.showAds, first.flags.showAds);
    EXPECT_EQ(state.flags.rateUsActive, first.flags.rateUsActive);
    EXPECT_EQ(state.flags.mobAdsInitialized, first.flags.mobAdsInitialized);
    EXPECT_EQ(state.flags.showPopUp, first.flags.showPopUp);
    EXPECT_EQ(state.flags.isBannerHide, first.flags.isBannerHide);
    EXPECT_EQ(state.sceneNumber, first.sceneNumber);
    EXPECT_EQ(state.menu.iterationCounter, first.menu.iterationCounter);
    EXPECT_FALSE(state.menu.bgMusic) << "the music of the last run is forgotten";
    // The state is the engine's own: the new engine's started at the first values.
    EXPECT_TRUE(first.flags.showPopUp);
    EXPECT_FALSE(first.flags.showAds);
}

}  // namespace
}  // namespace tn
