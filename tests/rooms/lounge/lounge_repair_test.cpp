// The lounge's door repair played through the pop-up: the hammer's uses, a release while a
// part is on its way, one screw a hole, the screw machine taken again at once, the closing tap.
#include "engine/audio/audio_source.h"
#include "engine/render/animator.h"
#include "engine/render/sprite_renderer.h"
#include "tests/rooms/lounge/lounge_fixture.h"

namespace tn::test {
namespace {

const Vec2 kWorkSpot{1.75f, -2.14f};
const Vec2 kParking{6.35f, -2.14f};
const Vec2 kTipOffset{-1, 1};  // the screw machine's tip from its body

bool animating(LoungePopUps& r, const char* path) {
    return r.at(path).get<Animator>()->enabled();
}

void expectAt(LoungePopUps& r, const char* path, Vec2 p) {
    EXPECT_NEAR(r.where(path).x, p.x, 1e-3f) << path;
    EXPECT_NEAR(r.where(path).y, p.y, 1e-3f) << path;
}

void openRepair(LoungePopUps& r) {
    r.room->activateRepairIndicator();
    r.tap(r.where("brokenDoor"));
    ASSERT_TRUE(r.shown("repairPopUp"));
}

// One hammer use on the old door, from taking the hammer to its return.
void hammerOnce(LoungePopUps& r) {
    r.down(kWorkSpot);
    r.move(r.where("repairPopUp/oldDoor"));
    r.up();
    r.seconds(2.5);
}

TEST(LoungeRepair, TheOldDoorFallsAtTheEndOfTheLastHammerUseEachUseTwoBlows) {
    for (int uses : {1, 3}) {
        SCOPED_TRACE(uses);
        LoungePopUps r;
        r.room->maxHitsOnDoor = uses;
        openRepair(r);
        r.seconds(2.1);
        for (int use = 1; use <= uses; ++use) {
            ASSERT_FALSE(r.room->stop);
            expectAt(r, "repairPopUp/hammer", kWorkSpot);
            EXPECT_TRUE(animating(r, "repairPopUp/hammer"));
            r.down(kWorkSpot);
            EXPECT_TRUE(r.shown("repairPopUp/stepHint#0"));
            EXPECT_EQ(r.at("repairPopUp/hammer").get<SpriteRenderer>()->sortingLayer(),
                      "PopUpDrag_Layer");
            r.move(r.where("repairPopUp/oldDoor"));
            EXPECT_FALSE(r.shown("repairPopUp/stepHint#0"));
            EXPECT_EQ(r.room->selectedItem.get(), nullptr);
            r.up();
            r.seconds(1.1);  // the second blow is on its way
            EXPECT_TRUE(r.shown("repairPopUp/oldDoor"));
            EXPECT_EQ(r.room->hitCount, use - 1);
            r.seconds(1.4);
            EXPECT_EQ(r.times("effect blow"), 2);
            EXPECT_EQ(r.room->hitCount, use < uses ? use : 0);
            EXPECT_EQ(r.shown("repairPopUp/oldDoor"), use < uses);
        }
        EXPECT_EQ(r.at("repairPopUp/hammer").get<SpriteRenderer>()->sortingLayer(), "PopUp_Layer");
        r.seconds(2.1);
        expectAt(r, "repairPopUp/hammer", kParking);
        expectAt(r, "repairPopUp/door", {1.75f, -1.5f});
        EXPECT_TRUE(r.room->useDoor);
        EXPECT_TRUE(animating(r, "repairPopUp/door"));
        ASSERT_EQ(r.room->tool.size(), 1u);
        EXPECT_EQ(r.room->tool[0].get(), &r.at("repairPopUp/screwMachine"));
        EXPECT_EQ(r.room->repairingIndicators.size(), 3u);
        EXPECT_FALSE(r.room->stop);
    }
}

TEST(LoungeRepair, TheHammerIsTakenOnItsWayInAndLiftingAfterAMatchChangesNothing) {
    LoungePopUps r;
    r.room->maxHitsOnDoor = 2;
    openRepair(r);
    r.seconds(1.6);  // gliding in
    const Vec2 taken = r.where("repairPopUp/hammer");
    ASSERT_GT(taken.x, kWorkSpot.x + 0.1f);
    r.down(taken);
    ASSERT_EQ(r.room->selectedItem.get(), &r.at("repairPopUp/hammer"));
    r.move({0, -1});
    expectAt(r, "repairPopUp/hammer", {0, -1});  // in the hand, not pulled on
    r.seconds(0.6);
    expectAt(r, "repairPopUp/hammer", {0, -1});
    EXPECT_TRUE(r.room->stop) << "held";
    r.up();
    expectAt(r, "repairPopUp/hammer", taken);
    EXPECT_TRUE(animating(r, "repairPopUp/hammer"));
    EXPECT_FALSE(r.room->stop);

    // Lifted while the hammer reaches for the door: the use goes on.
    r.down(taken);
    r.move(r.where("repairPopUp/oldDoor"));
    r.up();
    EXPECT_NE(r.where("repairPopUp/hammer").x, taken.x);
    EXPECT_TRUE(r.room->stop);
    EXPECT_FALSE(animating(r, "repairPopUp/hammer"));
    r.seconds(2.5);
    EXPECT_EQ(r.room->hitCount, 1);
    expectAt(r, "repairPopUp/hammer", kWorkSpot);

    // Let go away from the door: back to the work spot, ready again.
    r.carry(kWorkSpot, {0, 2.5f});
    expectAt(r, "repairPopUp/hammer", kWorkSpot);
    EXPECT_TRUE(animating(r, "repairPopUp/hammer"));
    EXPECT_EQ(r.room->hitCount, 1);
    EXPECT_FALSE(r.room->stop);
}

// Drives the screw in `hole` with the machine taken at `from`.
void drive(LoungePopUps& r, Vec2 from, const char* hole) {
    const Vec2 h = r.where(hole);
    r.down(from);
    r.move({h.x - kTipOffset.x, h.y - kTipOffset.y});
    r.up();
    r.seconds(1.1);
    EXPECT_EQ(r.times("loop drill"), 1);
    r.seconds(5.1);
}

TEST(LoungeRepair, DoorHingeOneScrewAHoleTheMachineTakenAgainAndTheClosingTap) {
    LoungePopUps r;
    openRepair(r);
    r.seconds(2.1);
    hammerOnce(r);
    r.seconds(2.1);

    // The new door into the frame; the hinge comes.
    r.down({1.75f, -1.5f});
    EXPECT_TRUE(r.shown("repairPopUp/stepHint#1"));
    r.move(r.where("repairPopUp/doorPoint"));
    r.up();
    r.seconds(1.1);
    expectAt(r, "repairPopUp/door", r.where("repairPopUp/doorPoint"));
    EXPECT_EQ(r.at("repairPopUp/door").localScale(), Vec3(1, 1, 1));
    EXPECT_FALSE(r.room->useDoor);
    r.seconds(1.1);
    ASSERT_TRUE(r.room->useHinge);

    r.carry(kWorkSpot, r.where("repairPopUp/hingePoint"));
    r.seconds(2.2);
    expectAt(r, "repairPopUp/hinge", r.where("repairPopUp/hingePoint"));
    ASSERT_TRUE(r.room->useScrews);
    EXPECT_TRUE(animating(r, "repairPopUp/screwSet/screw#1"));
    EXPECT_EQ(r.room->repairingIndicators.size(), 1u);

    // Screws: the first fills its hole; the second is refused there and goes back.
    Object& first = r.at("repairPopUp/screwSet/screw#0");
    Object& second = r.at("repairPopUp/screwSet/screw#1");
    Object& holeA = r.at("repairPopUp/screwPlacing");
    Object& holeB = r.at("repairPopUp/screwPlacing (2)");
    const Vec2 secondAt = second.position().xy();
    r.down(first.position().xy());
    EXPECT_TRUE(r.shown("repairPopUp/screwHint#1"));
    EXPECT_FALSE(second.get<Animator>()->enabled());
    r.move(holeA.position().xy());
    r.up();
    r.seconds(1.1);
    EXPECT_EQ(first.parent(), &holeA);
    EXPECT_EQ(first.get<SpriteRenderer>()->sortingOrder(), 5);
    EXPECT_EQ(r.room->screwPlacingAreas, std::vector<Ref<Object>>{&holeB});
    EXPECT_TRUE(second.get<Animator>()->enabled());

    r.carry(secondAt, holeA.position().xy());
    EXPECT_EQ(second.position().xy(), secondAt);
    EXPECT_EQ(holeA.childCount(), 1u);
    r.carry(secondAt, holeB.position().xy());
    r.seconds(1.1);
    EXPECT_EQ(second.parent(), &holeB);
    EXPECT_EQ(second.get<SpriteRenderer>()->sortingOrder(), 9);
    EXPECT_FALSE(r.room->useScrews);
    EXPECT_EQ(r.room->screwPlacingAreas.size(), 2u);  // refilled: now the holes to drive
    EXPECT_EQ(r.room->screws.size(), 2u);
    r.seconds(2.1);
    expectAt(r, "repairPopUp/screwMachine", kWorkSpot);
    ASSERT_FALSE(r.room->stop);

    // The machine drives the first screw and is taken again while it moves back.
    drive(r, kWorkSpot, "repairPopUp/screwPlacing");
    EXPECT_FALSE(first.activeSelf());
    EXPECT_TRUE(r.shown("repairPopUp/head#0"));
    EXPECT_FALSE(r.shown("repairPopUp/head#1"));
    EXPECT_EQ(r.room->screwPlacingAreas, std::vector<Ref<Object>>{&holeB});
    EXPECT_EQ(r.at("SoundManager/loop").get<AudioSource>()->isPlaying(), false);
    ASSERT_FALSE(r.room->stop);
    r.down(r.where("repairPopUp/screwMachine"));
    r.move({2, 0});
    r.seconds(0.6);
    expectAt(r, "repairPopUp/screwMachine", {2, 0});  // in the hand, not pulled back
    r.up();
    drive(r, r.where("repairPopUp/screwMachine"), "repairPopUp/screwPlacing (2)");
    EXPECT_TRUE(r.shown("repairPopUp/head#1"));
    EXPECT_TRUE(r.room->screwPlacingAreas.empty());
    r.seconds(2.2);
    expectAt(r, "repairPopUp/screwMachine", kParking);
    EXPECT_TRUE(r.room->tool.empty());
    EXPECT_TRUE(r.room->doorRepaired);
    EXPECT_TRUE(r.shown("repairPopUp/stepHint#3"));

    // The closing tap swaps the doors and closes the pop-up.
    r.tap(r.where("repairPopUp/door"));
    EXPECT_EQ(r.times("effect shut"), 1);
    EXPECT_FALSE(r.shown("repairPopUp/stepHint#3"));
    EXPECT_TRUE(r.room->repairingIndicators.empty());
    EXPECT_FALSE(r.shown("repairPopUp/door"));
    EXPECT_TRUE(r.shown("repairPopUp/closedDoor"));
    EXPECT_FALSE(r.shown("repairPopUp/hinge"));
    EXPECT_FALSE(r.shown("brokenDoor"));
    EXPECT_EQ(r.room->toRepairObject.get(), nullptr);
    EXPECT_TRUE(r.shown("fixedDoor"));
    EXPECT_TRUE(r.room->stop);
    r.seconds(1.1);
    EXPECT_FALSE(r.shown("repairPopUp"));
    EXPECT_FALSE(r.room->popUpOn);
    EXPECT_FALSE(r.room->repairFlag);
    EXPECT_TRUE(r.room->placeObject);
    EXPECT_EQ(r.room->tasks.size(), 2u);
    EXPECT_FALSE(r.room->stop);
}

}  // namespace
}  // namespace tn::test
