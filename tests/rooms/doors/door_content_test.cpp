// A cupboard wired by a scene file: the content names the doors' fields and the controller's
// lists, and the doors work from what the file gave them.
#include <gtest/gtest.h>

#include "engine/content/scene_loader.h"
#include "rooms/core/door_script1.h"
#include "rooms/kitchen/kitchen_script.h"
#include "tests/rooms/doors/door_fixture.h"

namespace tn {
namespace {

// The scene file has to place the doors where the press points of door_fixture.h expect them,
// since the same constants are used here.
TEST(DoorContent, KitchenCupboardWorksFromItsSceneFile) {
    Engine engine;
    std::string error;
    auto scene = SceneLoader(TN_CONTENT_DIR)
                     .loadFile(TN_TEST_DIR "/rooms/doors/fixtures/5. Kitchen Scene.yaml", error);
    // Stops on a failed load, because everything below dereferences objects of this scene.
    ASSERT_TRUE(scene) << error;
    engine.setScene(std::move(scene));
    auto& kitchen = *engine.find("Main Camera")->get<KitchenScript>();
    auto& door = *engine.find("Cupboard")->get<DoorScript1>();
    Object& cup = *engine.find("Cupboard/cup");
    auto press = [&](Vec2 at) {
        Input& input = engine.system<Input>();
        Vec2 screen = Camera::main()->worldToScreen({at.x, at.y, 0});
        // The press and the wait together run 71 frames, about 1.18 s, so a sliding door has
        // finished its move when press() returns.
        input.setFinger(0, Phase::Down, screen);
        engine.frame(test::kFrame);
        input.setFinger(0, Phase::Up, screen);
        for (int i = 0; i < 70; ++i) engine.frame(test::kFrame);  // past every door's wait
    };

    press(test::kClosedDoor);
    EXPECT_TRUE(engine.find("Cupboard/open upper")->activeSelf());
    EXPECT_EQ(kitchen.openDoor, (std::vector<bool>{true, false}));
    EXPECT_TRUE(cup.get<Collider2D>()->enabled());
    press(test::kOpenDoor);
    EXPECT_EQ(kitchen.openDoor, (std::vector<bool>{false, false}));
    // A locked door drops its reference to the closed object, so a reference that is still set
    // means the door can be opened again.
    EXPECT_TRUE(door.doorClose) << "its area still waits: \"Indicator (8)\" is first";

    press(test::kRightDoor);
    EXPECT_EQ(kitchen.openDoor, (std::vector<bool>{false, true}));
    EXPECT_FLOAT_EQ(engine.find("Cupboard/right")->position().x, 3.6f);
    // While the right door stands open, neither the left door nor the dirt on the front takes
    // presses.
    EXPECT_FALSE(engine.find("Cupboard/left")->get<BoxCollider2D>()->enabled());
    EXPECT_FALSE(engine.find("Cupboard/dirt")->get<Collider2D>()->enabled());
}

// The game's kitchen: once the stain on its front is cleaned, wherever a child taps the low
// cupboard under the counter, the one tap opens the compartment that takes the pans.
class LowCupboard : public ::testing::TestWithParam<Vec2> {};

TEST_P(LowCupboard, OneTapAnywhereOnItOpensThePansCompartment) {
    Engine engine;
    std::string error;
    auto scene = SceneLoader(TN_CONTENT_DIR).load("5. Kitchen Scene", error);
    ASSERT_TRUE(scene) << error;
    engine.setScene(std::move(scene));
    auto& kitchen = *engine.find("Main Camera")->get<KitchenScript>();
    kitchen.dirts.clear();  // the stain on its front is gone, as it is by the putting away
    Object& cupboard = *engine.find("Placing/lowerCupboard");
    const Vec3 at = cupboard.position() + Vec3{GetParam().x, GetParam().y, 0};
    Input& input = engine.system<Input>();
    const Vec2 screen = Camera::main()->worldToScreen(at);
    input.setFinger(0, Phase::Down, screen);
    engine.frame(test::kFrame);
    input.setFinger(0, Phase::Up, screen);
    for (int i = 0; i < 70; ++i) engine.frame(test::kFrame);

    EXPECT_EQ(kitchen.openDoor, (std::vector<bool>{false, true}));
    EXPECT_TRUE(engine.find("Placing/PlacingObject 1")->get<Collider2D>()->enabled());
}

INSTANTIATE_TEST_SUITE_P(Halves, LowCupboard,
                         ::testing::Values(Vec2{-0.6f, 0}, Vec2{0.6f, 0}, Vec2{-1.1f, -0.5f},
                                           Vec2{1.1f, 0.5f}));

}  // namespace
}  // namespace tn
