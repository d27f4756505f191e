// The lounge's door repair played through the pop-up: the hammer's uses, a release while a
// part is on its way, one screw a hole, the screw machine taken again at once, the closing tap.
#include "engine/audio/audio_source.h"
#include "engine/render/animator.h"
#include "engine/render/sprite_renderer.h"
#include "tests/rooms/lounge/lounge_fixture.h"

namespace tn::test {
namespace {

// The rules' fixed points of the pop-up: where each tool or part is brought for the player,
// where the new door comes in, where a finished tool is sent away.
const Vec2 kWorkSpot{1.75f, -2.14f};
const Vec2 kDoorArrival{1.75f, -1.5f};
const Vec2 kParking{6.35f, -2.14f};

bool animating(LoungePopUps& r, const char* path) {
    return r.at(path).get<Animator>()->enabled();
}

void expectAt(LoungePopUps& r, const char* path, Vec2 p) {
    EXPECT_NEAR(r.where(path).x, p.x, 1e-3f) << path;
    EXPECT_NEAR(r.where(path).y, p.y, 1e-3f) << path;
}

using Heard = std::vector<std::string>;
Heard heardNow(LoungePopUps& r) {
    return heard(r.engine);
}

const char* layerOf(LoungePopUps& r, const char* path) {
    return r.at(path).get<SpriteRenderer>()->sortingLayer().c_str();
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
            EXPECT_STREQ(layerOf(r, "repairPopUp/hammer"), "PopUpDrag_Layer");
            r.move(r.where("repairPopUp/oldDoor"));
            EXPECT_FALSE(r.shown("repairPopUp/stepHint#0"));
            r.up();
            heardNow(r);  // the pick's click
            EXPECT_NE(r.where("repairPopUp/hammer"), kWorkSpot)
                << "let go at the door, not put back";
            r.seconds(0.8);
            EXPECT_EQ(heardNow(r), (Heard{"effect blow"}));
            EXPECT_TRUE(r.shown("repairPopUp/oldDoor"));
            r.seconds(0.7);  // the second blow, then the use is counted
            EXPECT_EQ(heardNow(r), (Heard{"effect blow", "effect stepDone"}));
            EXPECT_EQ(r.shown("repairPopUp/oldDoor"), use < uses);
            r.seconds(1.0);
        }
        EXPECT_STREQ(layerOf(r, "repairPopUp/hammer"), "PopUp_Layer");
        r.seconds(2.1);
        expectAt(r, "repairPopUp/hammer", kParking);
        expectAt(r, "repairPopUp/door", kDoorArrival);
        EXPECT_TRUE(r.room->repair.useDoor);
        EXPECT_TRUE(animating(r, "repairPopUp/door"));
        EXPECT_FALSE(r.room->stop);
        // The hammer's hint is used up: taking the new door shows the door's.
        r.down(kDoorArrival);
        EXPECT_TRUE(r.shown("repairPopUp/stepHint#1"));
        EXPECT_FALSE(r.shown("repairPopUp/stepHint#0"));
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
    EXPECT_EQ(r.times("effect blow"), 2);
    EXPECT_TRUE(r.shown("repairPopUp/oldDoor")) << "one use of two";
    expectAt(r, "repairPopUp/hammer", kWorkSpot);

    // Let go away from the door: back to the work spot, ready again, no use counted.
    r.carry(kWorkSpot, {0, 2.5f});
    expectAt(r, "repairPopUp/hammer", kWorkSpot);
    EXPECT_TRUE(animating(r, "repairPopUp/hammer"));
    EXPECT_FALSE(r.room->stop);
    r.seconds(3);
    EXPECT_EQ(r.times("effect blow"), 0);

    // The second use brings the door down.
    hammerOnce(r);
    EXPECT_FALSE(r.shown("repairPopUp/oldDoor"));
}

// Drives the screw in `hole` with the machine taken at `from`.
void drive(LoungePopUps& r, Vec2 from, const char* hole) {
    const Vec2 h = r.where(hole);
    const Vec2 tip = r.where("repairPopUp/screwMachine/tip") - r.where("repairPopUp/screwMachine");
    r.down(from);
    r.move(h - tip);
    r.up();
    r.seconds(1.1);
    EXPECT_EQ(r.times("loop drill"), 1);
    r.seconds(5.1);
}

// The repair up to the screw machine at the work spot: the old door down, the new door and
// hinge in place, a screw in each of the two holes.
void upToTheMachine(LoungePopUps& r) {
    openRepair(r);
    r.seconds(2.1);
    hammerOnce(r);
    r.seconds(2.1);

    // The new door into the frame; the hinge comes.
    r.down(kDoorArrival);
    EXPECT_TRUE(r.shown("repairPopUp/stepHint#1"));
    r.move(r.where("repairPopUp/doorPoint"));
    r.up();
    r.seconds(1.1);
    expectAt(r, "repairPopUp/door", r.where("repairPopUp/doorPoint"));
    EXPECT_EQ(r.at("repairPopUp/door").localScale(), Vec3(1, 1, 1));
    EXPECT_FALSE(r.room->repair.useDoor);
    r.seconds(1.1);
    ASSERT_TRUE(r.room->repair.useHinge);

    r.down(kWorkSpot);
    EXPECT_TRUE(r.shown("repairPopUp/stepHint#2"));
    r.move(r.where("repairPopUp/hingePoint"));
    r.up();
    r.seconds(2.2);
    expectAt(r, "repairPopUp/hinge", r.where("repairPopUp/hingePoint"));
    expectAt(r, "repairPopUp/screwSet", kWorkSpot);
    ASSERT_TRUE(r.room->repair.useScrews);
    EXPECT_TRUE(animating(r, "repairPopUp/screwSet/screw#1"));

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
    EXPECT_TRUE(second.get<Animator>()->enabled());

    r.carry(secondAt, holeA.position().xy());
    EXPECT_EQ(second.position().xy(), secondAt);
    EXPECT_EQ(holeA.childCount(), 1u);
    r.carry(secondAt, holeB.position().xy());
    r.seconds(1.1);
    EXPECT_EQ(second.parent(), &holeB);
    EXPECT_EQ(second.get<SpriteRenderer>()->sortingOrder(), 9);
    EXPECT_FALSE(r.room->repair.useScrews);
    r.seconds(2.1);
    expectAt(r, "repairPopUp/screwSet", kParking);
    expectAt(r, "repairPopUp/screwMachine", kWorkSpot);
    ASSERT_FALSE(r.room->stop);
}

TEST(LoungeRepair, DoorHingeOneScrewAHoleTheMachineTakenAgainAndTheClosingTap) {
    LoungePopUps r;
    upToTheMachine(r);
    Object& first = *r.at("repairPopUp/screwPlacing").child(0);

    // The machine drives the first screw and is taken again while it moves back.
    drive(r, kWorkSpot, "repairPopUp/screwPlacing");
    EXPECT_FALSE(first.activeSelf());
    EXPECT_TRUE(r.shown("repairPopUp/head#0"));
    EXPECT_FALSE(r.shown("repairPopUp/head#1"));
    EXPECT_EQ(r.at("SoundManager/loop").get<AudioSource>()->isPlaying(), false);
    ASSERT_FALSE(r.room->stop);
    r.down(r.where("repairPopUp/screwMachine"));
    r.move({2, 0});
    r.seconds(0.6);
    expectAt(r, "repairPopUp/screwMachine", {2, 0});  // in the hand, not pulled back
    r.up();
    drive(r, r.where("repairPopUp/screwMachine"), "repairPopUp/screwPlacing (2)");
    EXPECT_TRUE(r.shown("repairPopUp/head#1"));
    EXPECT_FALSE(r.shown("repairPopUp/stepHint#3"));
    r.seconds(2.2);
    expectAt(r, "repairPopUp/screwMachine", kParking);
    EXPECT_TRUE(r.room->repair.doorRepaired);
    EXPECT_TRUE(r.shown("repairPopUp/stepHint#3"));

    // The closing tap swaps the doors and closes the pop-up.
    r.tap(r.where("repairPopUp/door"));
    EXPECT_EQ(r.times("effect shut"), 1);
    EXPECT_FALSE(r.shown("repairPopUp/stepHint#3"));
    EXPECT_FALSE(r.shown("repairPopUp/door"));
    EXPECT_TRUE(r.shown("repairPopUp/closedDoor"));
    EXPECT_FALSE(r.shown("repairPopUp/hinge"));
    EXPECT_FALSE(r.shown("brokenDoor"));
    EXPECT_EQ(r.room->toRepairObject.get(), nullptr);
    EXPECT_TRUE(r.shown("fixedDoor"));
    EXPECT_TRUE(r.room->stop);
    r.seconds(1.1);
    EXPECT_FALSE(r.shown("repairPopUp"));
    EXPECT_FALSE(r.room->popUps.open);
    EXPECT_FALSE(r.room->popUps.repairReady);
    EXPECT_TRUE(r.room->placing.open);
    EXPECT_EQ(r.room->tasks.size(), 2u);
    EXPECT_FALSE(r.room->stop);
}

// The machine drives a screw in the room's own time.
TEST(LoungeRepair, TheMachineDrivesAScrewInTheRoomsSeconds) {
    for (float s : {LoungeScript::kDriveSeconds, 1.5f}) {
        LoungePopUps r;
        r.room->screwDriveSeconds = s;
        upToTheMachine(r);
        const Vec2 h = r.where("repairPopUp/screwPlacing");
        const Vec2 tip =
            r.where("repairPopUp/screwMachine/tip") - r.where("repairPopUp/screwMachine");
        r.down(kWorkSpot);
        r.move(h - tip);
        r.up();
        r.seconds(1.0 + s - 0.1);
        EXPECT_FALSE(r.shown("repairPopUp/head#0")) << s;
        r.seconds(0.2);
        EXPECT_TRUE(r.shown("repairPopUp/head#0")) << s;
    }
}

}  // namespace
}  // namespace tn::test
