/*
 * Steps a ScreenFader inside a real engine and compares its opacity with the overlay the render
 * system drew in the same frame. A frame moves the opacity by direction times speed times elapsed
 * time, keeps it within 0 and 1, and draws the texture with that value as its alpha. The direction
 * starts at -1, towards clear, and sceneLoaded(1) turns it towards opaque. The tests call
 * engine.frame first and look at the draw list afterwards, since it describes the last frame.
 */
#include "shell/screen_fader.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/binding.h"
#include "engine/core/engine.h"
#include "engine/render/render_system.h"

namespace tn {
namespace {

constexpr double kFrame = 1.0 / 60;

class ScreenFaderTest : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared: the render system and the object
    // come from the engine, and makeFader reads the texture, so each must stand above what uses
    // it.
    Engine engine;
    RenderSystem& render = engine.system<RenderSystem>();
    SpriteRef texture = std::make_shared<Sprite>(Sprite{"black", "black.svg"});
    Object& object = engine.createObject("ScreenFader");
    ScreenFader& fader = makeFader(object);

    ScreenFader& makeFader(Object& o) {
        auto& f = o.add<ScreenFader>();
        f.fadingTexture = texture;
        return f;
    }

    // The fader's picture in the last frame's overlays.
    const OverlayItem& drawn() const {
        const auto& overlays = render.lastDrawList().overlays;
        EXPECT_EQ(overlays.size(), 1u);
        return overlays.front();
    }
};

TEST_F(ScreenFaderTest, OpensCoveredAndClearsOneStepPerFrame) {
    EXPECT_EQ(fader.opacity, 1.0f);
    EXPECT_EQ(fader.fadingDirection, -1);
    engine.frame(kFrame);
    // The default speed is 0.8 per second, so one frame of 1/60 s takes off about 0.0133 and
    // leaves about 0.9867.
    EXPECT_NEAR(fader.opacity, 1.0 - 0.8 * kFrame, 1e-6);
    const OverlayItem& item = drawn();
    EXPECT_EQ(item.texture, texture);
    EXPECT_EQ(item.depth, -1000);
    EXPECT_EQ(item.tint, (Color{1, 1, 1, fader.opacity}));
}

TEST_F(ScreenFaderTest, TheFadeInWaitsCoveredWhileTheScenesPicturesAreMade) {
    bool pending = true;
    // The callback captures the flag by reference, so changing the variable below is enough to
    // change the answer the renderer gets.
    render.setPicturesPending([&] { return pending; });
    for (int i = 0; i < 3; ++i) engine.frame(kFrame);
    EXPECT_EQ(fader.opacity, 1.0f);
    EXPECT_EQ(drawn().tint.a, 1.0f);
    pending = false;
    engine.frame(kFrame);
    EXPECT_NEAR(fader.opacity, 1.0 - 0.8 * kFrame, 1e-6);
    pending = true;  // pictures of a pop-up later on: the fade goes on
    engine.frame(kFrame);
    EXPECT_NEAR(fader.opacity, 1.0 - 2 * 0.8 * kFrame, 1e-6);
    fader.sceneLoaded(1);  // towards opaque: never held
    float before = fader.opacity;
    engine.frame(kFrame);
    EXPECT_GT(fader.opacity, before);
    EXPECT_EQ(render.previewOverlays().front().tint.a, fader.opacity) << "a preview moves nothing";
    EXPECT_EQ(render.previewOverlays().front().tint.a, fader.opacity);
}

TEST_F(ScreenFaderTest, StepRunsOnRealTimeWhateverTheTimeScale) {
    for (double scale : {0.5, 0.0}) {
        // At scale 0 anything stepped by scaled time would stand still; the same full step is
        // expected at both scales.
        engine.time.timeScale = scale;
        float before = fader.opacity;
        engine.frame(kFrame);
        EXPECT_NEAR(fader.opacity, before - 0.8 * kFrame, 1e-6) << scale;
        EXPECT_EQ(drawn().tint.a, fader.opacity) << scale;
    }
}

TEST_F(ScreenFaderTest, ClampsAtBothEnds) {
    // 0.8 per second: 1.25 s from one end to the other; run 2 s each way.
    for (int i = 0; i < 120; ++i) {
        engine.frame(kFrame);
        ASSERT_GE(fader.opacity, 0.0f) << "frame " << i;
    }
    // Exact equality works because clamping stores the limit itself; repeated float subtraction
    // alone could stop slightly off 0.
    EXPECT_EQ(fader.opacity, 0.0f);
    EXPECT_EQ(drawn().tint.a, 0.0f);

    // Calls the method by component and method name, so the name lookup is tested too. If it fails
    // the direction stays -1 and the second half means nothing, hence the ASSERT.
    ASSERT_TRUE(invokeMethod(object, "ScreenFader", "sceneLoaded", 1));
    EXPECT_EQ(fader.fadingDirection, 1);
    for (int i = 0; i < 120; ++i) {
        engine.frame(kFrame);
        ASSERT_LE(fader.opacity, 1.0f) << "frame " << i;
    }
    EXPECT_EQ(fader.opacity, 1.0f);
    EXPECT_EQ(drawn().tint.a, 1.0f);
}

TEST_F(ScreenFaderTest, UsesTheDesignersSpeedAndDepth) {
    fader.fadingSpeed = 2;
    fader.depth = 5;
    fader.opacity = 0.5f;
    fader.sceneLoaded(1);
    engine.frame(0.1);
    // 0.5 + 1 * 2 * 0.1 = 0.7: direction, speed and seconds.
    EXPECT_NEAR(fader.opacity, 0.7, 1e-6);
    EXPECT_EQ(drawn().depth, 5);
}

TEST_F(ScreenFaderTest, InstanceNamesTheNewestLiveFader) {
    EXPECT_EQ(ScreenFader::instance.get(), &fader);
    Object& next = engine.createObject("ScreenFader");
    ScreenFader& newer = makeFader(next);
    EXPECT_EQ(ScreenFader::instance.get(), &newer);
    engine.destroyImmediate(next);
    // The first fader is still alive here, yet the instance does not fall back to it: losing the
    // newest one leaves null.
    EXPECT_EQ(ScreenFader::instance.get(), nullptr);
}

}  // namespace
}  // namespace tn
