/*
 * Checks the mapping between screen pixels and world units, and which camera Camera::main() picks.
 * The view size is held by RenderSystem and the position by the camera's object, so a conversion
 * depends on both. No test shares an Engine with another, so each starts with no cameras and the
 * default view size.
 */
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/render/render_system.h"

namespace tn {
namespace {

TEST(CameraTest, ScreenCornersMapToTheViewEdges) {
    struct Case {
        Vec2 viewSize;
        Vec3 cameraAt;
        Vec2 screen;
        Vec2 world;
    };
    // The view is 7 units high and its width follows the aspect ratio: 7 * 1200 / 800 = 10.5, so
    // the edges lie 5.25 and 3.5 from the camera. 600x400 has the same ratio and therefore the
    // same edges.
    const Case cases[] = {
        {{1200, 800}, {0, 0, -10}, {0, 0}, {-5.25f, -3.5f}},
        {{1200, 800}, {0, 0, -10}, {1200, 800}, {5.25f, 3.5f}},
        {{1200, 800}, {0, 0, -10}, {0, 800}, {-5.25f, 3.5f}},
        {{1200, 800}, {0, 0, -10}, {600, 400}, {0, 0}},
        {{600, 400}, {0, 0, -10}, {600, 0}, {5.25f, -3.5f}},
        {{1200, 800}, {2, -1, -10}, {600, 400}, {2, -1}},
        {{1200, 800}, {2, -1, -10}, {0, 0}, {-3.25f, -4.5f}},
    };
    for (const Case& c : cases) {
        Engine engine;
        engine.system<RenderSystem>().setViewSize(c.viewSize.x, c.viewSize.y);
        Object& o = engine.createObject("Main Camera");
        o.setPosition(c.cameraAt);
        Camera& cam = o.add<Camera>();
        SCOPED_TRACE(testing::Message() << "screen " << c.screen.x << "," << c.screen.y);
        Vec3 w = cam.screenToWorld(c.screen);
        EXPECT_NEAR(w.x, c.world.x, 1e-4);
        EXPECT_NEAR(w.y, c.world.y, 1e-4);
        EXPECT_EQ(w.z, 0);
        Vec2 back = cam.worldToScreen({c.world.x, c.world.y, 0});
        EXPECT_NEAR(back.x, c.screen.x, 1e-2);
        EXPECT_NEAR(back.y, c.screen.y, 1e-2);
    }
}

TEST(CameraTest, RoundTripKeepsPointsAndIgnoresDepth) {
    Engine engine;
    Camera& cam = engine.createObject("Main Camera").add<Camera>();
    // The second point lies outside the view, where the mapping must hold as well. z is not
    // compared, because screenToWorld gives 0 whatever depth went in.
    for (Vec3 p : {Vec3{1.25f, -2, 3}, Vec3{6, -4.4f, 0}, Vec3{-5.25f, 3.5f, -1}}) {
        Vec3 back = cam.screenToWorld(cam.worldToScreen(p));
        EXPECT_NEAR(back.x, p.x, 1e-4);
        EXPECT_NEAR(back.y, p.y, 1e-4);
    }
}

TEST(CameraTest, BadViewSizeIsIgnored) {
    Engine engine;
    auto& render = engine.system<RenderSystem>();
    render.setViewSize(0, 800);
    render.setViewSize(-3, 5);
    EXPECT_EQ(render.viewSize(), (Vec2{1200, 800}));
}

TEST(CameraTest, MainPrefersTheMainCameraAmongLiveOnes) {
    Engine engine;
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& other = engine.createObject("Other").add<Camera>();
    EXPECT_EQ(Camera::main(), &other);
    Object& mainObject = engine.createObject("Main Camera");
    Camera& mainCam = mainObject.add<Camera>();
    EXPECT_EQ(Camera::main(), &mainCam);
    // An inactive camera is passed over even when it has the preferred name.
    mainObject.setActive(false);
    EXPECT_EQ(Camera::main(), &other);
    engine.destroyImmediate(other.object());
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace tn
