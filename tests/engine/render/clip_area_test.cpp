// A pop-up's frame keeps what the pop-up draws over its backdrop inside it.
#include "engine/render/clip_area.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "tests/engine/render/test_layers.h"

namespace tn {
namespace {

// The name is what the test later looks items up by. The size is one unit square and the pivot its
// centre, so a picture lies centred on its object.
SpriteRef makeSprite(std::string name) {
    return std::make_shared<Sprite>(Sprite{std::move(name), "", {1, 1}, {0.5f, 0.5f}});
}

// A null parent puts the picture outside the pop-up. The returned renderer gives access to its
// object, for adding a ClipArea or children.
SpriteRenderer& picture(Engine& engine, const std::string& name, Object* parent,
                        const std::string& layer, int order) {
    auto& r = engine.createObject(name, parent).add<SpriteRenderer>();
    r.setSprite(makeSprite(name));
    r.setSortingLayer(layer);
    r.setSortingOrder(order);
    return r;
}

TEST(ClipArea, CutsWhatThePopUpDrawsOverItsBackdropToTheFrameAsThePopUpGrows) {
    test::useTestLayers();
    Engine engine;
    Object& popUp = engine.createObject("popUp");
    // Off the origin, so a clip box that left out the pop-up's own position would fail the test.
    popUp.setPosition({1, 0, 0});
    picture(engine, "dim", &popUp, "PopUp_Layer", -30);
    SpriteRenderer& backdrop = picture(engine, "backdrop", &popUp, "PopUp_Layer", -20);
    auto& frame = backdrop.object().add<ClipArea>();
    frame.setSize({4, 2});
    frame.setOffset({0.5f, 0});
    Object& part = picture(engine, "part", &popUp, "PopUp_Layer", 10).object();
    // A child of "part", not of the pop-up itself: the cut must reach deeper descendants too.
    picture(engine, "screw", &part, "PopUp_Layer", 11);
    picture(engine, "held", &popUp, "PopUpDrag_Layer", 10);
    // Same layer and order as "part", so only the missing parent can keep it from being cut.
    picture(engine, "room", nullptr, "PopUp_Layer", 10);
    auto& bubbles = engine.createObject("bubbles", &popUp).add<ParticleSystem>();
    bubbles.settings.sprite = makeSprite("bubble");
    bubbles.settings.sortingLayer = "PopUp_Layer";
    bubbles.settings.sortingOrder = 5;
    bubbles.settings.burstCount = 1;
    bubbles.play();

    // One frame is drawn per scale, with the same objects, so the clip box must be worked out anew
    // as the pop-up's scale changes.
    for (float scale : {1.0f, 0.5f}) {
        SCOPED_TRACE(scale);
        popUp.setLocalScale({scale, scale, 1});
        engine.frame(1.0 / 60);
        // Holds pointers into the draw list of this frame, so it is local to the pass and goes
        // before the next frame.
        std::map<std::string, const WorldItem*> drawn;
        for (const WorldItem& item : engine.system<RenderSystem>().lastDrawList().world)
            drawn[item.sprite->name] = &item;
        // The frame is 4 by 2 around an offset of 0.5, and both scale about the pop-up at x = 1.
        // Scale 1 gives x from -0.5 to 3.5 and y from -1 to 1; scale 0.5 gives x from 0.25 to 2.25
        // and y from -0.5 to 0.5.
        const Bounds box{{1 + (0.5f - 2) * scale, -1 * scale}, {1 + (0.5f + 2) * scale, scale}};
        const struct {
            const char* name;
            bool cut;
        } cases[] = {
            {"dim", false},  // under the backdrop: the room stays dimmed all round
            {"backdrop", false}, {"part", true},  // over it
            {"screw", true},                      // under a part
            {"bubble", true},                     // a particle
            {"held", false},                      // held on its own layer
            {"room", false},                      // not the pop-up's
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            // Must stop the test here: operator[] below would insert a null pointer for a missing
            // name and then read through it.
            ASSERT_TRUE(drawn.count(c.name));
            EXPECT_EQ(drawn[c.name]->clipped, c.cut);
            if (!c.cut) continue;
            EXPECT_NEAR(drawn[c.name]->clip.min.x, box.min.x, 1e-4f);
            EXPECT_NEAR(drawn[c.name]->clip.min.y, box.min.y, 1e-4f);
            EXPECT_NEAR(drawn[c.name]->clip.max.x, box.max.x, 1e-4f);
            EXPECT_NEAR(drawn[c.name]->clip.max.y, box.max.y, 1e-4f);
        }
    }
}

}  // namespace
}  // namespace tn
