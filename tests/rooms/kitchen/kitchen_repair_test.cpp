// The hinge repair in the kitchen's pop-up: the old screws turned out on the big handle, the
// hinges swapped, the new screws put in and turned tight; and the handle's turning rules.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/render/animator.h"
#include "engine/render/sprite_renderer.h"
#include "kitchen_fixture.h"

namespace tn::test {
namespace {

using K = KitchenPopUps;
const std::string kPop = K::kPop;

bool squeaking() {
    SoundManager* sound = SoundManager::instance.get();
    return sound && sound->loopSource && sound->loopSource->isPlaying();
}

bool arrowMirrored(K& k) {
    return k.at(kPop + "arrow").get<SpriteRenderer>()->flipX();
}

TEST(KitchenRepair, ThreeOldScrewsTakeThreeTurnsAndOnlyTheThirdSwapsTheHinges) {
    K k;
    k.openRepair();
    ASSERT_TRUE(k.shown("repairPopUp"));
    EXPECT_EQ(k.where(kPop + "screwdriver"), (Vec2{3, -2.2f}));
    EXPECT_FALSE(k.room->stop);
    for (int screw = 0; screw < 3; ++screw) {
        SCOPED_TRACE(screw);
        const std::string path = kPop + "oldScrew#" + std::to_string(screw);
        k.setScrewdriverOn(path);
        // The handle and its anticlockwise arrow over the screw; the screwdriver hides.
        ASSERT_TRUE(k.shown(kPop + "handle"));
        EXPECT_EQ(k.where(kPop + "handle"), k.where(path));
        EXPECT_TRUE(arrowMirrored(k));
        EXPECT_FALSE(k.shown(kPop + "screwdriver"));
        EXPECT_EQ(k.at(kPop + "handle").get<handleRotation>()->bolt, &k.at(path));
        EXPECT_TRUE(k.room->stop);

        k.turnOnce(3);
        EXPECT_FALSE(k.shown(path));
        EXPECT_FALSE(k.shown(kPop + "handle"));
        EXPECT_TRUE(k.shown(kPop + "screwdriver"));
        EXPECT_EQ(k.room->oldScrews.size(), size_t(2 - screw));
        EXPECT_EQ(k.room->oldScrewIndicator.size(), size_t(2 - screw));
        EXPECT_EQ(k.times("effect stepDone"), 1);
        EXPECT_EQ(k.room->stop, screw == 2) << "the last one starts the swap";
        if (screw < 2) {
            EXPECT_EQ(k.where(kPop + "oldHinge"), (Vec2{-0.3f, 0.6f}));
        }
    }
    EXPECT_TRUE(k.logged("here"));
    EXPECT_TRUE(k.logged("destroy"));

    k.seconds(K::kSwap);
    EXPECT_EQ(k.where(kPop + "oldHinge"), (Vec2{-0.3f, -4.6f}));
    EXPECT_EQ(k.where(kPop + "screwdriver"), (Vec2{6.8f, -2.2f}));
    EXPECT_EQ(k.where(kPop + "hinge"), (Vec2{3, -2.2f}));
    EXPECT_TRUE(k.at(kPop + "hinge").get<Animator>()->enabled());
    EXPECT_TRUE(k.room->repair.oldHingeOff);
    EXPECT_FALSE(k.anticlockwise());
    EXPECT_FALSE(k.room->stop);
}

TEST(KitchenRepair, TheNinetiethCountedFrameFinishesATurnAndTheCountStartsAgain) {
    K k;
    k.openRepair();
    k.setScrewdriverOn(kPop + "oldScrew#0");
    k.press(0);
    k.circle(handleRotation::kFramesPerTurn - 1, 3);
    EXPECT_EQ(k.count(), 89);
    EXPECT_TRUE(k.shown(kPop + "handle"));
    k.circle(1, 3);
    EXPECT_EQ(k.count(), 0);
    EXPECT_FALSE(k.shown(kPop + "handle"));
    EXPECT_EQ(k.room->oldScrews.size(), 2u);
    k.up();

    // The next screw counts from nothing.
    k.setScrewdriverOn(kPop + "oldScrew#1");
    k.press(0);
    k.circle(1, 3);
    EXPECT_EQ(k.count(), 1);
}

// The content may ask for fewer counted frames a screw: the last of them finishes it.
TEST(KitchenRepair, AScrewTakesTheHandlesFramesPerTurn) {
    for (int frames : {handleRotation::kFramesPerTurn, 45}) {
        K k;
        k.at(kPop + "handle").get<handleRotation>()->framesPerTurn = frames;
        k.openRepair();
        k.setScrewdriverOn(kPop + "oldScrew#0");
        k.press(0);
        k.circle(frames - 1, 3);
        EXPECT_TRUE(k.shown(kPop + "handle")) << frames;
        k.circle(1, 3);
        EXPECT_FALSE(k.shown(kPop + "handle")) << frames;
        EXPECT_EQ(k.room->oldScrews.size(), 2u) << frames;
        k.up();
    }
}

TEST(KitchenRepair, AStillOrBackwardFingerStopsTheSqueakAndTurningOnStartsItAgain) {
    K k;
    k.openRepair();
    k.setScrewdriverOn(kPop + "oldScrew#0");
    k.times("");
    k.press(0);
    k.circle(10, 3);
    EXPECT_EQ(k.times("loop squeak"), 1) << "one start for the whole turn";
    EXPECT_TRUE(squeaking());
    const float turned = k.at(kPop + "handle").eulerAngles().z;
    EXPECT_NEAR(turned, 30, 0.1f);
    EXPECT_NEAR(k.at(kPop + "oldScrew#0").eulerAngles().z, 30, 0.1f) << "the screw turns too";

    k.circle(5, 0);  // still
    EXPECT_FALSE(squeaking());
    EXPECT_EQ(k.count(), 10);
    k.circle(5, -3);  // the wrong way: the handle stays put
    EXPECT_FALSE(squeaking());
    EXPECT_EQ(k.count(), 10);
    EXPECT_NEAR(k.at(kPop + "handle").eulerAngles().z, turned, 0.1f);

    // Back past where it stood: the handle goes on only once the finger is ahead of it again.
    k.circle(8, 3);
    EXPECT_EQ(k.times("loop squeak"), 1);
    EXPECT_TRUE(squeaking());
    EXPECT_EQ(k.count(), 13);
    k.up();
    EXPECT_FALSE(squeaking());
}

TEST(KitchenRepair, ALiftedFingerKeepsTheCountAndTheHandleWhereItWas) {
    K k;
    k.openRepair();
    k.setScrewdriverOn(kPop + "oldScrew#0");
    k.press(0);
    k.circle(40, 3);
    k.up();
    EXPECT_EQ(k.count(), 40);
    const float turned = k.at(kPop + "handle").eulerAngles().z;

    // Pressed again on the other side: the handle does not jump to the finger.
    k.press(200, 1.3f);
    k.circle(1, 0);
    EXPECT_NEAR(k.at(kPop + "handle").eulerAngles().z, turned, 0.1f);
    EXPECT_EQ(k.count(), 40);
    k.circle(50, 3);
    EXPECT_FALSE(k.shown(kPop + "handle"));
    EXPECT_EQ(k.room->oldScrews.size(), 2u);
}

// A small child's circle: slow, wobbly in its size, with stops and short slips backwards, at
// 60 frames a second. Every frame that goes the right way counts, however little it turns.
TEST(KitchenRepair, ASlowWobblyCircleWithSlipsBackTurnsTheScrewOut) {
    K k;
    k.openRepair();
    k.setScrewdriverOn(kPop + "oldScrew#1");
    k.press(-90, 0.8f);
    int frames = 0;
    float angle = -90;
    for (; frames < 600 && k.shown(kPop + "handle"); ++frames) {
        const int phase = frames % 24;
        angle += phase < 16 ? 1.5f : phase < 20 ? 0 : -2.0f;
        const float radius = 0.8f + 0.45f * std::sin(float(frames) * 0.15f);
        const Vec2 c = k.where(kPop + "handle");
        k.move({c.x + radius * std::cos(angle * kDegToRad),
                c.y + radius * std::sin(angle * kDegToRad)});
    }
    k.up();
    EXPECT_FALSE(k.shown(kPop + "handle"));
    EXPECT_FALSE(k.shown(kPop + "oldScrew#1"));
    // The stops and slips count nothing, nor do the frames that only catch up with the handle
    // after a slip: about half the frames count, and the screw is out in some three seconds.
    EXPECT_GT(frames, 150);
    EXPECT_LT(frames, 200);
}

TEST(KitchenRepair, TheScrewdriverCannotBeTakenWhileTheHingesSwap) {
    K k;
    k.openRepair();
    for (int screw = 0; screw < 3; ++screw) {
        k.setScrewdriverOn(kPop + "oldScrew#" + std::to_string(screw));
        k.turnOnce(3);
    }
    // The old hinge drops, the screwdriver comes to the work spot and goes: 2.65 s in all.
    for (int step = 0; step < 5; ++step) {
        SCOPED_TRACE(step);
        k.seconds(0.5);
        k.down(k.where(kPop + "screwdriver"));
        EXPECT_EQ(k.room->selectedItem, nullptr);
        k.up();
    }
}

// Its idle wiggle stops where it is when the hinge is taken; however it leant then, it settles
// straight in its place.
class NewHingeLean : public ::testing::TestWithParam<float> {};

TEST_P(NewHingeLean, TheNewHingeSettlesStraightInItsPlace) {
    K k;
    k.toNewHinge();
    const Vec2 area = k.where(kPop + "hingeArea");
    k.down(k.where(kPop + "hinge"));
    k.at(kPop + "hinge").setEulerAngles({0, 0, GetParam()});
    k.move((k.where(kPop + "hinge") + area) * 0.5f);
    k.move(area);
    k.up();
    k.seconds(K::kPlaceAndBring);
    ASSERT_EQ(k.room->newHinge, nullptr);
    EXPECT_NEAR(k.at(kPop + "hinge").eulerAngles().z, k.at(kPop + "hingeArea").eulerAngles().z,
                0.01f);
}

INSTANTIATE_TEST_SUITE_P(Leans, NewHingeLean, ::testing::Values(6.0f, -5.0f, 0.0f));

TEST(KitchenRepair, ATouchOnTheScrewdriverAndANewScrewEndsWithTheScrewHeld) {
    K k;
    k.toNewHinge();
    k.carry(k.where(kPop + "hinge"), k.where(kPop + "hingeArea"));
    EXPECT_FALSE(k.shown(kPop + "hingeHint"));
    k.seconds(K::kPlaceAndBring);
    EXPECT_EQ(k.room->newHinge, nullptr);
    EXPECT_EQ(k.where(kPop + "hinge"), (Vec2{-0.3f, 0.6f}));
    EXPECT_TRUE(k.at(kPop + "screwSet/screw#1").get<Animator>()->enabled());

    // The parked screwdriver brought over the middle screw by hand, and both pressed at once.
    k.at(kPop + "screwdriver").setPosition({3, -2.2f, 0});
    k.down(k.where(kPop + "screwSet/screw#1"));
    EXPECT_EQ(k.room->selectedItem, &k.at(kPop + "screwSet/screw#1"));
    EXPECT_FALSE(k.at(kPop + "screwSet/screw#0").get<Animator>()->enabled());
    EXPECT_TRUE(k.shown(kPop + "holeHint#2"));
    k.up();
    EXPECT_FALSE(k.shown(kPop + "holeHint#2"));
    EXPECT_EQ(k.where(kPop + "screwSet/screw#1"), (Vec2{3, -2.2f})) << "back where it was taken";
}

TEST(KitchenRepair, TheNewScrewsGoInAndTurnTightClockwiseAndTheDoorHangsStraight) {
    K k;
    k.toTightening();
    for (int hole = 0; hole < 3; ++hole) {
        const Object* screw = k.at(kPop + "hole#" + std::to_string(hole)).child(0);
        ASSERT_NE(screw, nullptr);
        EXPECT_EQ(screw->name, "screw");
    }
    EXPECT_EQ(k.at(kPop + "screwSet").childCount(), 0u) << "every screw left the set";
    EXPECT_EQ(k.room->screwAreas.size(), 3u) << "the holes start over for tightening";
    EXPECT_EQ(k.room->newScrews.size(), 3u);
    EXPECT_EQ(k.where(kPop + "screwdriver"), (Vec2{3, -2.2f}));
    EXPECT_FALSE(k.room->stop);

    // The nearest hole first: on its way to a far one the tip would meet a near one.
    for (int hole = 2; hole >= 0; --hole) {
        SCOPED_TRACE(hole);
        const std::string path = kPop + "hole#" + std::to_string(hole);
        k.setScrewdriverOn(path);
        ASSERT_TRUE(k.shown(kPop + "handle"));
        EXPECT_FALSE(arrowMirrored(k)) << "clockwise now";
        EXPECT_EQ(k.at(kPop + "handle").get<handleRotation>()->bolt, k.at(path).child(0));
        // Anticlockwise counts nothing now (for less than half a turn: past it, the shortest
        // way from the handle to the finger is clockwise again).
        k.press(0);
        k.circle(50, 3);
        k.up();
        EXPECT_EQ(k.count(), 0);
        EXPECT_TRUE(k.shown(kPop + "handle"));
        k.turnOnce(-3);
        EXPECT_FALSE(k.shown(kPop + "handle"));
        EXPECT_TRUE(k.shown(path + "/screw")) << "a tightened screw stays in sight";
        // A screw in its hole is not taken again, not even from under the screwdriver.
        k.down(k.where(path));
        EXPECT_NE(k.room->selectedItem, k.at(path).child(0));
        k.up();
    }
    k.seconds(2.05);  // the screwdriver leaves
    EXPECT_EQ(k.where(kPop + "screwdriver"), (Vec2{6.8f, -2.2f}));
    EXPECT_TRUE(k.shown("repairPopUp"));
    k.seconds(2.55);
    EXPECT_FALSE(k.shown("repairPopUp"));
    EXPECT_FALSE(k.shown("cupboard"));
    EXPECT_TRUE(k.shown("fixedCupboard"));
    EXPECT_EQ(k.room->toRepairObject, nullptr);
    EXPECT_TRUE(k.anticlockwise());
    EXPECT_TRUE(k.room->placing.open);
    EXPECT_EQ(k.room->tasks.size(), 1u);
}

// Leaving in the middle of tightening keeps the handle clockwise in the game's state; the next
// kitchen starts with unscrewing, as its arrow shows.
TEST(KitchenRepair, TheNextKitchenUnscrewsAgainAfterOneLeftWhileTightening) {
    K k;
    k.toTightening();
    ASSERT_FALSE(k.anticlockwise());
    std::string error;
    k.engine.setScene(
        SceneLoader(TN_TEST_DIR "/rooms/core/fixtures")
            .loadFile(TN_TEST_DIR "/rooms/kitchen/fixtures/scenes/Kitchen Pop-Ups.yaml", error));
    k.rest();
    EXPECT_TRUE(k.anticlockwise());
    k.room = k.at("Main Camera").get<KitchenScript>();
    k.openRepair();
    k.setScrewdriverOn(kPop + "oldScrew#0");
    k.turnOnce(3);
    EXPECT_FALSE(k.shown(kPop + "oldScrew#0"));
}

}  // namespace
}  // namespace tn::test
