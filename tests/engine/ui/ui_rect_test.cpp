/*
 * Checks how a UI rectangle turns anchor, pivot, size and anchored position into a canvas
 * rectangle and a world position, and back again when the object itself is moved. The numbers rest
 * on a canvas of 1200 x 800 units centred on the camera, with 0.00875 world units to each canvas
 * unit. The tests also cover nesting, scale, a moving camera and values out of range.
 */
#include "engine/ui/ui_rect.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/ui/ui_fixture.h"

namespace tn {
namespace {

constexpr float kEps = 1e-4f;

// The label tells which case or step failed, since the reported line is the one in this helper.
void expectNear(Vec2 got, Vec2 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, kEps) << what;
    EXPECT_NEAR(got.y, want.y, kEps) << what;
}

using UiRectTest = UiFixture;

TEST_F(UiRectTest, CanvasUnitsMapToTheWorldAroundTheCameraCentre) {
    struct Case {
        const char* name;
        Vec2 anchor, pivot, size, anchored;
        Vec2 world;             // expected world position of the object
        Vec2 rectMin, rectMax;  // expected canvas rectangle
    };
    // World position is the pivot's canvas point minus the centre (600, 400), times 0.00875. For
    // "top right, inset" the anchor is (1200, 800) and the pivot point (1080, 720), which gives
    // (480, 320) * 0.00875 = (4.2, 2.8). With its pivot at (1, 1) the rectangle reaches left and
    // down from there, to (960, 640).
    const Case cases[] = {
        {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {0, 0}, {0, 0}, {550, 350}, {650, 450}},
        {"bottom left corner",
         {0, 0},
         {0.5f, 0.5f},
         {100, 50},
         {0, 0},
         {-5.25f, -3.5f},
         {-50, -25},
         {50, 25}},
        {"top right, inset",
         {1, 1},
         {1, 1},
         {120, 80},
         {-120, -80},
         {4.2f, 2.8f},
         {960, 640},
         {1080, 720}},
        {"pivot at its bottom left",
         {0.5f, 0.5f},
         {0, 0},
         {200, 100},
         {100, 0},
         {0.875f, 0},
         {700, 400},
         {900, 500}},
    };
    for (const Case& c : cases) {
        Object& o = engine.createObject(c.name, &canvas);
        auto& r = o.add<UiRect>();
        r.setAnchor(c.anchor);
        r.setPivot(c.pivot);
        r.setSize(c.size);
        r.setAnchoredPosition(c.anchored);
        expectNear(o.position().xy(), c.world, c.name);
        expectNear(r.anchoredPosition(), c.anchored, c.name);
        expectNear(r.rectInCanvas().min, c.rectMin, c.name);
        expectNear(r.rectInCanvas().max, c.rectMax, c.name);
        Bounds w = r.worldBounds();
        expectNear(w.size(), c.size * kWorldPerCanvasUnit, c.name);
    }
}

TEST_F(UiRectTest, MovingTheObjectMovesTheRectangle) {
    Object& o = element("card", {0, 0}, {100, 100});
    auto* r = o.get<UiRect>();
    // 1.05 / 0.00875 = 120 and -0.875 / 0.00875 = -100, so the anchored position is worked out
    // from the world position.
    o.setPosition({1.05f, -0.875f, 0});  // as a tween would
    expectNear(r->anchoredPosition(), {120, -100}, "moved in the world");
    expectNear(r->rectInCanvas().center(), {720, 300}, "rectangle follows");

    // Changing the anchor keeps the anchored position: the object moves with its anchor.
    r->setAnchor({0, 0.5f});
    expectNear(r->anchoredPosition(), {120, -100}, "kept");
    // The anchor is now on the left edge, so the pivot is at canvas x = 0 + 120, which is 480 left
    // of the centre. The anchor's y is still 0.5, so the height does not change.
    expectNear(o.position().xy(), {(120 - 600) * kWorldPerCanvasUnit, -0.875f}, "re-anchored");
}

TEST_F(UiRectTest, AChildIsAnchoredInItsParentsRectangleAndMovesWithIt) {
    Object& panel = element("panel", {0, 0}, {400, 200});
    Object& badge = element("badge", {0, 0}, {20, 20}, &panel);
    // The panel is 400 x 200 around the centre, so its top right corner is (200, 100) away from
    // it.
    badge.get<UiRect>()->setAnchor({1, 1});
    expectNear(badge.position().xy(), {200 * kWorldPerCanvasUnit, 100 * kWorldPerCanvasUnit},
               "corner of the panel");
    panel.get<UiRect>()->setAnchoredPosition({-100, 0});
    expectNear(badge.position().xy(), {100 * kWorldPerCanvasUnit, 100 * kWorldPerCanvasUnit},
               "follows the panel");
    expectNear(badge.get<UiRect>()->anchoredPosition(), {0, 0}, "still at the corner");
}

TEST_F(UiRectTest, ScaleGrowsTheRectangleAboutItsPivot) {
    Object& o = element("pulse", {0, 0}, {100, 60});
    // The pivot is the middle, so both sides move equally: the width of 200 gives 600 - 100 to 600
    // + 100, and the height of 30 gives 400 - 15 to 400 + 15.
    o.setLocalScale({2, 0.5f, 1});
    Bounds r = o.get<UiRect>()->rectInCanvas();
    expectNear(r.min, {500, 385}, "min");
    expectNear(r.max, {700, 415}, "max");
}

TEST_F(UiRectTest, TheCanvasFollowsTheCamera) {
    Object& o = element("hud", {120, 0}, {100, 100});
    camera.setPosition({10, 2, -10});
    // The frame is needed for the canvas to catch up with the camera; positions are compared after
    // it.
    frames(1);
    expectNear(o.position().xy(), {10 + 1.05f, 2}, "world position in step with the view");
    expectNear(o.get<UiRect>()->anchoredPosition(), {120, 0}, "same place on the canvas");
}

TEST_F(UiRectTest, BadValuesAreKeptInRange) {
    Object& o = element("odd", {0, 0}, {100, 100});
    auto* r = o.get<UiRect>();
    // NaN falls back to a value for each property: 0 for a size, 0.5 for an anchor. Other values
    // go to the nearest end of the range, so -5 becomes 0 and an anchor of 3 becomes 1.
    r->setSize({-5, NAN});
    r->setAnchor({3, NAN});
    r->setPivot({-1, 2});
    r->setAnchoredPosition({NAN, 1});
    EXPECT_EQ(r->size(), (Vec2{0, 0}));
    EXPECT_EQ(r->anchor(), (Vec2{1, 0.5f}));
    EXPECT_EQ(r->pivot(), (Vec2{0, 1}));
    // A NaN that reached the object's position would spread to whatever is computed from it.
    EXPECT_TRUE(std::isfinite(o.position().x));
}

}  // namespace
}  // namespace tn
