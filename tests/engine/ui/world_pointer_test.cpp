/*
 * Presses, moves and releases a finger at world points through whole engine frames and checks
 * which object hears of it. Colliders decide what can be hit, and Recorder behaviours write the
 * calls they get into the fixture's one event list. The tests compare that list as a whole, so a
 * missing, extra or misplaced call fails them.
 */
#include "engine/ui/world_pointer.h"

#include <gtest/gtest.h>

#include "engine/physics/collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/pointer_bindings.h"
#include "tests/engine/render/test_layers.h"
#include "tests/engine/ui/ui_fixture.h"

namespace tn {

// The fixture header defines Recorder without registering it; the bindings test below refers to it
// by the string "Recorder".
TN_REGISTER_BEHAVIOUR(Recorder);

namespace {

class WorldPointerTest : public UiFixture {
protected:
    // The base fixture's engine, camera and canvas already exist here, and the layers are set
    // before a test body names one.
    WorldPointerTest() { test::useTestLayers(); }
    // A touchable thing: a 2 x 2 box collider centred on `at`, noting its pointer events.
    Object& thing(const std::string& name, Vec2 at) {
        // The box reaches one unit each way from its centre, so a thing at x = 3 covers x from 2
        // to 4. It has no renderer until a test adds one.
        Object& o = engine.createObject(name);
        o.setPosition(at);
        o.add<BoxCollider2D>().setSize({2, 2});
        recorder(o);
        return o;
    }
    using Events = std::vector<std::string>;
};

TEST_F(WorldPointerTest, DownDragUpGoToThePressedObjectEvenOffIt) {
    thing("mop", {0, 0});
    thing("rug", {3, 0});
    pointerAtWorld(Phase::Down, {0.5f, 0.5f});
    pointerAtWorld(Phase::Move, {3, 0});  // over the rug now
    // A second move to the same point still counts as a drag: one for each frame with a Move
    // phase.
    pointerAtWorld(Phase::Move, {3, 0});
    pointerAtWorld(Phase::Up, {3, 0});
    // A further frame after the release must add nothing to the list.
    frames(1);
    EXPECT_EQ(events, (Events{"mop:down", "mop:drag", "mop:drag", "mop:up"}));
}

TEST_F(WorldPointerTest, TheTopmostColliderIsPressed) {
    struct Case {
        const char* name;
        // sorting layer and order of the first and second thing; empty layer = no renderer
        const char *firstLayer, *secondLayer;
        int firstOrder, secondOrder;
        const char* expected;  // the object pressed
    };
    const Case cases[] = {
        {"no renderers: the latest created", "", "", 0, 0, "second"},
        {"higher order", "Default_Layer", "Default_Layer", 5, 0, "first"},
        {"same layer and order: the latest created", "Drag_Layer", "Drag_Layer", 1, 1, "second"},
        {"layer before order", "PopUp_Layer", "Default_Layer", 0, 50, "first"},
        {"a renderer on a layer above the default", "Drag_Layer", "", 0, 0, "first"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The boxes cover x from -1 to 1 and from -0.5 to 1.5, so the press at 0.25 lies inside
        // both and only the sorting decides.
        Object& first = thing("first", {0, 0});
        Object& second = thing("second", {0.5f, 0});
        for (auto [o, layer, order] : {std::tuple{&first, c.firstLayer, c.firstOrder},
                                       std::tuple{&second, c.secondLayer, c.secondOrder}}) {
            if (*layer == 0) continue;
            auto& r = o->add<SpriteRenderer>();
            r.setSortingLayer(layer);
            r.setSortingOrder(order);
        }
        // The list lives as long as the test, so it is emptied to keep one case's events out of
        // the next.
        events.clear();
        pointerAtWorld(Phase::Down, {0.25f, 0});
        pointerAtWorld(Phase::Up, {0.25f, 0});
        const std::string winner = c.expected;
        EXPECT_EQ(events, (Events{winner + ":down", winner + ":up"}));
        // Both go at once, or their colliders would still lie under the next case's press.
        engine.destroyImmediate(first);
        engine.destroyImmediate(second);
    }
}

TEST_F(WorldPointerTest, HiddenOrSwitchedOffObjectsAreNeverHit) {
    Object& below = thing("below", {0, 0});
    Object& above = thing("above", {0, 0});
    above.setActive(false);
    pointerAtWorld(Phase::Down, {0, 0});
    pointerAtWorld(Phase::Up, {0, 0});
    // Now neither object can be hit, so this second press must leave the list as the first one
    // left it.
    below.get<Collider2D>()->setEnabled(false);
    pointerAtWorld(Phase::Down, {0, 0});
    pointerAtWorld(Phase::Up, {0, 0});
    EXPECT_EQ(events, (Events{"below:down", "below:up"}));
}

TEST_F(WorldPointerTest, AUiTouchTargetTakesThePressFirst) {
    thing("stain", {0, 0});
    // The panel is centred on the canvas and the camera looks at the world origin, so both lie
    // under the same screen point.
    Object& panel = element("panel", {0, 0}, {200, 200});
    pointerAtWorld(Phase::Down, {0, 0});
    pointerAtWorld(Phase::Up, {0, 0});
    EXPECT_TRUE(events.empty());
    // The panel stays visible but no longer takes touches, so the same press now reaches the
    // collider.
    panel.get<Image>()->setRaycastTarget(false);
    pointerAtWorld(Phase::Down, {0, 0});
    pointerAtWorld(Phase::Up, {0, 0});
    EXPECT_EQ(events, (Events{"stain:down", "stain:up"}));
}

TEST_F(WorldPointerTest, PointerBindingsCallTheContentsMethods) {
    Object& target = engine.createObject("target");
    recorder(target);
    // The door has the collider but no Recorder, and the target the reverse, so events can only
    // arrive through the bindings.
    Object& door = engine.createObject("door");
    door.add<BoxCollider2D>();
    auto& pb = door.add<PointerBindings>();
    // A different number in each list shows which one fired.
    pb.down.push_back({&target, "Recorder", "hit", 1, true});
    pb.drag.push_back({&target, "Recorder", "hit", 2, true});
    pb.up.push_back({&target, "Recorder", "hit", 3, true});
    pointerAtWorld(Phase::Down, {0, 0});
    pointerAtWorld(Phase::Move, {0.1f, 0});
    pointerAtWorld(Phase::Up, {4, 0});
    EXPECT_EQ(events, (Events{"target:hit 1", "target:hit 2", "target:hit 3"}));
}

// Destroys its own object when pressed.
class SelfDestroyer : public Behaviour {
    TN_BEHAVIOUR_CLASS(SelfDestroyer)
public:
    // The object goes while its own press is still being delivered.
    void onPointerDown() override { Engine::current().destroyImmediate(object()); }
};
void SelfDestroyer::describe(ClassBuilder<SelfDestroyer>&) {}
TN_REGISTER_BEHAVIOUR(SelfDestroyer);

TEST_F(WorldPointerTest, AnObjectGoneWhileHeldGetsNothingMore) {
    Object& bubble = thing("bubble", {0, 0});
    // Added after the Recorder, which has noted the press by the time the object is destroyed.
    bubble.add<SelfDestroyer>();
    pointerAtWorld(Phase::Down, {0, 0});
    // The finger stays down with its object gone; neither this move nor the release may add an
    // event.
    pointerAtWorld(Phase::Move, {0, 0});
    pointerAtWorld(Phase::Up, {0, 0});
    EXPECT_EQ(events, (Events{"bubble:down"}));
    EXPECT_EQ(engine.find("bubble"), nullptr);
}

}  // namespace
}  // namespace tn
