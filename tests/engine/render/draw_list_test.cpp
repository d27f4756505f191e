/*
 * Checks the list of things to draw that the render system builds in a frame: which renderers get
 * in, in what order, and with what centre, size, rotation and flip. Tests set up objects, run one
 * frame through the fixture and read the last draw list, finding items by their sprite's name.
 * Since the list is built during the frame, a change to a renderer shows only after the next one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/render_system.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite_renderer.h"
#include "tests/engine/render/test_layers.h"
#include "tests/engine/services/log_capture.h"

namespace tn {
namespace {

SpriteRef makeSprite(std::string name, Vec2 size = {1, 1}, Vec2 pivot = {0.5f, 0.5f}) {
    return std::make_shared<Sprite>(Sprite{std::move(name), "", size, pivot});
}

class DrawListTest : public ::testing::Test {
protected:
    // Sets the layers before any sprite is made, so the layer names used below are known.
    DrawListTest() { test::useTestLayers(); }
    // The object and its sprite share the name, which is how drawnNames() tells items apart.
    SpriteRenderer& sprite(const std::string& name, const std::string& layer = "Default_Layer",
                           int order = 0) {
        auto& r = engine.createObject(name).add<SpriteRenderer>();
        r.setSprite(makeSprite(name));
        r.setSortingLayer(layer);
        r.setSortingOrder(order);
        return r;
    }
    // The reference is to the system's last list, so read what you need from it before calling
    // this again.
    const DrawList& draw() {
        engine.frame(1.0 / 60);
        return engine.system<RenderSystem>().lastDrawList();
    }
    // Runs a frame of its own, so each call shows the state as it is now.
    std::vector<std::string> drawnNames() {
        std::vector<std::string> out;
        for (auto& item : draw().world) out.push_back(item.sprite->name);
        return out;
    }

    Engine engine;
};

TEST_F(DrawListTest, SortsByLayerThenOrderThenCreation) {
    // Puts the new layer under the default one. "back" then comes first in spite of its order 100,
    // because the layer is compared before the order.
    SortingLayers::addBelow("Background");
    sprite("popupDrag", "PopUpDrag_Layer", -5);
    sprite("dragLow", "Drag_Layer", 1);
    sprite("popup", "PopUp_Layer", 0);
    sprite("dragHigh", "Drag_Layer", 2);
    sprite("back", "Background", 100);
    // Equal layer and order with the next sprite: only the order of creation places it first.
    sprite("firstDefault", "Default_Layer", 3);
    sprite("secondDefault", "Default_Layer", 3);
    sprite("belowDefault", "Default_Layer", -1);

    EXPECT_EQ(drawnNames(),
              (std::vector<std::string>{"back", "belowDefault", "firstDefault", "secondDefault",
                                        "dragLow", "dragHigh", "popup", "popupDrag"}));
}

TEST_F(DrawListTest, ComponentOrderBreaksTiesOnOneObject) {
    Object& o = engine.createObject("two");
    // Neither has a layer or order set, so the one added first is drawn first and the second lies
    // over it.
    for (const char* name : {"under", "over"}) o.add<SpriteRenderer>().setSprite(makeSprite(name));
    sprite("later");
    EXPECT_EQ(drawnNames(), (std::vector<std::string>{"under", "over", "later"}));
}

TEST_F(DrawListTest, ResortsWhenALayerChanges) {
    auto& a = sprite("a");
    sprite("b");
    // This first draw matters: it lets an order settle, so the second check would catch a sorted
    // list that was kept after the layer change.
    EXPECT_EQ(drawnNames(), (std::vector<std::string>{"a", "b"}));
    a.setSortingLayer("Drag_Layer");
    EXPECT_EQ(drawnNames(), (std::vector<std::string>{"b", "a"}));
}

// The sprites differ in the one thing that hides them: no sprite, zero alpha, a disabled renderer,
// an inactive parent or a destroyed object. Only "shown" has none of these.
TEST_F(DrawListTest, ListsOnlyVisibleRenderers) {
    sprite("shown");
    sprite("noSprite").setSprite(nullptr);
    sprite("clear").setColor({1, 1, 1, 0});
    sprite("off").setEnabled(false);
    Object& hidden = engine.createObject("hiddenParent");
    hidden.setActive(false);
    auto& child = engine.createObject("hiddenChild", &hidden).add<SpriteRenderer>();
    child.setSprite(makeSprite("hiddenChild"));
    engine.destroy(sprite("destroyed").object());

    EXPECT_EQ(drawnNames(), (std::vector<std::string>{"shown"}));
}

TEST_F(DrawListTest, UnknownLayerLogsOnceAndDrawsAsDefault) {
    test::LogCapture log;
    // Created first but with order 1, so as a default-layer sprite it must come after "plain" with
    // order 0 and before "drag" on the higher layer.
    sprite("stray", "NoSuchLayer", 1);
    sprite("drag", "Drag_Layer", 0);
    sprite("plain", "Default_Layer", 0);
    // An extra frame: with the one inside drawnNames() the unknown layer is met twice, yet a
    // single line may be logged.
    draw();
    EXPECT_EQ(drawnNames(), (std::vector<std::string>{"plain", "stray", "drag"}));
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines.at(0).find("NoSuchLayer"), std::string::npos);
}

TEST_F(DrawListTest, PlacesSpriteByPivotScaleAndRotation) {
    struct Case {
        const char* what;
        Vec2 pivot;
        Vec3 scale;
        Vec3 euler;
        bool flipX;
        Vec2 center, size;
        float rotation;
        bool drawnFlipped;
    };
    // The object is at (1, 1) and the sprite is 2 by 1. With a bottom-left pivot the centre lies
    // (1, 0.5) from the object; scale (2, 3) makes that (2, 1.5), so the centre is (3, 2.5). A
    // quarter turn makes it (-0.5, 1), giving (0.5, 2), and a flip makes it (-1, 0.5), giving (0,
    // 1.5). Size stays positive under a negative scale: the mirroring goes into the flip flag, as
    // does a half turn about y, which leaves the rotation 0.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {1, 1, 1}, {0, 0, 0}, false, {1, 1}, {2, 1}, 0, false},
        {"bottom-left pivot, scaled",
         {0, 0},
         {2, 3, 1},
         {0, 0, 0},
         false,
         {3, 2.5f},
         {4, 3},
         0,
         false},
        {"turned a quarter", {0, 0}, {1, 1, 1}, {0, 0, 90}, false, {0.5f, 2}, {2, 1}, 90, false},
        {"flipped about its pivot", {0, 0}, {1, 1, 1}, {0, 0, 0}, true, {0, 1.5f}, {2, 1}, 0, true},
        {"negative scale mirrors",
         {0.5f, 0.5f},
         {-1, 1, 1},
         {0, 0, 0},
         false,
         {1, 1},
         {2, 1},
         0,
         true},
        {"half turn about y mirrors",
         {0.5f, 0.5f},
         {1, 1, 1},
         {0, 180, 0},
         false,
         {1, 1},
         {2, 1},
         0,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An engine of its own per case, so the list holds exactly the one sprite under test.
        Engine local;
        Object& o = local.createObject("thing");
        o.setPosition({1, 1, 0});
        o.setLocalScale(c.scale);
        o.setLocalEulerAngles(c.euler);
        auto& r = o.add<SpriteRenderer>();
        r.setSprite(makeSprite("thing", {2, 1}, c.pivot));
        r.setFlipX(c.flipX);
        r.setColor({0.5f, 0.25f, 1, 0.75f});
        local.frame(1.0 / 60);
        const auto& world = local.system<RenderSystem>().lastDrawList().world;
        ASSERT_EQ(world.size(), 1u);
        const WorldItem& item = world[0];
        EXPECT_NEAR(item.center.x, c.center.x, 1e-4);
        EXPECT_NEAR(item.center.y, c.center.y, 1e-4);
        EXPECT_NEAR(item.size.x, c.size.x, 1e-4);
        EXPECT_NEAR(item.size.y, c.size.y, 1e-4);
        EXPECT_NEAR(item.rotation, c.rotation, 1e-3);
        EXPECT_EQ(item.flipX, c.drawnFlipped);
        EXPECT_EQ(item.color, (Color{0.5f, 0.25f, 1, 0.75f}));
    }
}

TEST_F(DrawListTest, FollowsTheParentTransform) {
    Object& parent = engine.createObject("parent");
    parent.setPosition({2, 0, 0});
    parent.setLocalScale({2, 2, 1});
    Object& child = engine.createObject("child", &parent);
    child.setLocalPosition({1, 1, 0});
    child.add<SpriteRenderer>().setSprite(makeSprite("child"));
    const auto& world = draw().world;
    ASSERT_EQ(world.size(), 1u);
    // The child's offset (1, 1) is doubled by the parent's scale and added to its position: 2 + 2
    // = 4 across, 0 + 2 = 2 up. The unit sprite doubles to 2 as well.
    EXPECT_NEAR(world[0].center.x, 4, 1e-4);
    EXPECT_NEAR(world[0].center.y, 2, 1e-4);
    EXPECT_NEAR(world[0].size.x, 2, 1e-4);
}

TEST_F(DrawListTest, UiPassFillsTheCanvasSection) {
    // The pass appends to the vector it is given and does not clear it, so the render system has
    // to hand it an empty one each frame.
    engine.system<RenderSystem>().setUiPass([](std::vector<UiItem>& ui) {
        UiItem text;
        text.kind = UiKind::Text;
        text.text = "3";
        ui.push_back(text);
    });
    const DrawList& list = draw();
    ASSERT_EQ(list.ui.size(), 1u);
    EXPECT_EQ(list.ui[0].text, "3");
    EXPECT_EQ(draw().ui.size(), 1u);  // rebuilt, not accumulated
}

}  // namespace
}  // namespace tn
