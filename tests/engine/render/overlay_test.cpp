/*
 * Checks which overlay drawers are called during a frame, with what time steps, and how their
 * output is ordered in the draw list. TestCurtain adds one picture per pass and records what it
 * was given, so tests can look at both the component and RenderSystem's list.
 */
#include "engine/render/overlay.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/render/render_system.h"

namespace tn {

// Draws one tinted full-screen picture at its depth and remembers the passes it saw.
class TestCurtain : public Behaviour, public OverlayDrawer {
    TN_BEHAVIOUR_CLASS(TestCurtain)
public:
    void onOverlay(OverlayPass& pass) override {
        passes++;
        lastDelta = pass.deltaTime;
        lastRealDelta = pass.unscaledDeltaTime;
        pass.drawTexture(nullptr, {0, 0, 0, 0.5f}, depth);
    }
    int depth = 0;
    int passes = 0;
    // The start value -1 tells "no pass yet" apart from a real step of 0.
    double lastDelta = -1, lastRealDelta = -1;
};
void TestCurtain::describe(ClassBuilder<TestCurtain>&) {}
TN_REGISTER_BEHAVIOUR(TestCurtain);

namespace {

TEST(OverlayTest, EachLiveDrawerGetsOnePassPerFrame) {
    Engine engine;
    engine.system<RenderSystem>();  // the platform sets it up before the first frame
    auto& shown = engine.createObject("shown").add<TestCurtain>();
    Object& hiddenParent = engine.createObject("hidden");
    auto& hidden = engine.createObject("child", &hiddenParent).add<TestCurtain>();
    hiddenParent.setActive(false);
    auto& off = engine.createObject("off").add<TestCurtain>();
    off.setEnabled(false);
    // At half speed a 0.02 s frame gives a scaled step of 0.01, while the unscaled one stays 0.02.
    engine.time.timeScale = 0.5;
    for (int i = 0; i < 3; ++i) engine.frame(0.02);
    EXPECT_EQ(shown.passes, 3);
    EXPECT_EQ(hidden.passes, 0);
    EXPECT_EQ(off.passes, 0);
    EXPECT_DOUBLE_EQ(shown.lastDelta, 0.01);
    EXPECT_DOUBLE_EQ(shown.lastRealDelta, 0.02);
    // Three frames ran, yet there is one entry: the list holds the last frame's overlays only.
    EXPECT_EQ(engine.system<RenderSystem>().lastDrawList().overlays.size(), 1u);
}

TEST(OverlayTest, OverlaysAreOrderedBackToFrontByDepth) {
    Engine engine;
    engine.system<RenderSystem>();
    // The depths are created out of order, so creation order cannot pass for sorting.
    for (int depth : {-1000, 5, 0, 5})
        engine.createObject("curtain").add<TestCurtain>().depth = depth;
    engine.frame(0.02);
    std::vector<int> depths;
    for (auto& o : engine.system<RenderSystem>().lastDrawList().overlays) depths.push_back(o.depth);
    EXPECT_EQ(depths, (std::vector<int>{5, 5, 0, -1000}));  // -1000 drawn last, in front
}

}  // namespace
}  // namespace tn
