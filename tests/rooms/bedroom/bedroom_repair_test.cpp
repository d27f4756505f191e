// The air conditioner's repair in the bedroom's pop-up: lid, net and fans, the wires in their
// own pop-up, the lid back; then the smoke stops and the air stream shows.
#include <gtest/gtest.h>

#include "bedroom_fixture.h"
#include "engine/render/animator.h"
#include "engine/render/particle_system.h"

namespace tn::test {
namespace {

const std::string kPop = "repairPopUp/";
const std::string kWires = "repairPopUp/wirePopUp/";

// The step hint that shows now, by its place in the fixture (7: none).
int stepShown(BedroomPopUps& r) {
    for (int i = 0; i < 7; ++i)
        if (r.shown(kPop + "step#" + std::to_string(i))) return i;
    return 7;
}

TEST(BedroomRepair, PlaysThroughItsStepsAndTheUnitBlowsAgain) {
    BedroomPopUps r;
    r.openRepair();
    ASSERT_TRUE(r.shown("repairPopUp"));
    EXPECT_EQ(stepShown(r), 0);  // the lid
    r.times("");

    // Each part taken off slides aside, then out of view, and the next step's hint shows.
    const struct {
        const char* part;
        int nextHint;
        const char* sound;
        double seconds;  // until the next touch is taken
    } kOff[] = {{"lid", 1, "effect lidOff", BedroomPopUps::kPartOff},
                {"net", 2, "effect netOff", BedroomPopUps::kPartOff},
                {"brokenFan", 3, "", BedroomPopUps::kFansSwapped}};
    for (const auto& s : kOff) {
        SCOPED_TRACE(s.part);
        r.tap(r.where(kPop + s.part));
        EXPECT_TRUE(r.room->stop);
        if (*s.sound) {
            EXPECT_EQ(r.times(s.sound), 1);
        }
        r.seconds(0.96);
        EXPECT_NEAR(r.where(kPop + s.part).x, 0.5f, 0.01f);
        r.seconds(s.seconds - 0.96);
        EXPECT_FALSE(r.room->stop);
        EXPECT_GT(r.where(kPop + s.part).x, 5.25f);
        if (std::string(s.part) != "brokenFan") {
            EXPECT_EQ(stepShown(r), s.nextHint);
        }
    }
    EXPECT_EQ(r.where(kPop + "newFan"), Vec2(2, 0));
    EXPECT_TRUE(r.at(kPop + "newFan").get<Animator>()->enabled());

    // The new fan into its bay: the burst, the whirr, and the net comes back to the shelf.
    r.down(r.where(kPop + "newFan"));
    EXPECT_EQ(stepShown(r), 3);
    r.move({-2, 0});
    EXPECT_EQ(r.room->selectedItem, nullptr);  // let go on its place
    r.up();
    r.seconds(1.05);
    EXPECT_EQ(r.room->newFan, nullptr);
    EXPECT_EQ(r.times("effect whirr"), 1);
    r.seconds(1.0);
    EXPECT_EQ(r.where(kPop + "net"), Vec2(2, 0));
    EXPECT_FALSE(r.room->stop);

    r.carry(r.where(kPop + "net"), r.where(kPop + "fanNetArea"));
    r.seconds(BedroomPopUps::kPartIn);
    EXPECT_EQ(r.room->fanNet, nullptr);
    EXPECT_EQ(stepShown(r), 5);  // the wiring spot
    ASSERT_TRUE(r.shown(kPop + "wireObject"));

    r.tap(r.where(kPop + "wireObject"));
    EXPECT_TRUE(r.room->repair.repairWire);
    EXPECT_TRUE(r.shown(kPop + "wirePopUp"));
    EXPECT_TRUE(r.shown(kWires + "wireHint#0") && r.shown(kWires + "wireHint#1"));
    r.carry(r.where(kWires + "wire#1"), {0.5f, -1.5f});
    r.carry(r.where(kWires + "wire"), {3, 1.5f});
    EXPECT_TRUE(r.shown(kWires + "mended") && r.shown(kWires + "mended#1"));
    r.seconds(0.95);
    EXPECT_TRUE(r.shown(kPop + "wirePopUp"));  // a second to see the mended wires
    r.seconds(BedroomPopUps::kWiresClose - 0.95);
    EXPECT_FALSE(r.shown(kPop + "wirePopUp"));
    EXPECT_FALSE(r.room->repair.repairWire);
    EXPECT_EQ(r.where(kPop + "lid"), Vec2(2, 0));
    EXPECT_TRUE(r.at(kPop + "lid").get<Animator>()->enabled());  // it wiggles to be taken
    EXPECT_EQ(stepShown(r), 7);

    const size_t tasks = r.room->tasks.size();
    r.carry(r.where(kPop + "lid"), r.where(kPop + "lidArea"));
    r.seconds(1.05);
    EXPECT_EQ(r.room->compressorLid, nullptr);
    EXPECT_TRUE(r.room->repairingIndicators.empty());
    r.seconds(1.05);
    EXPECT_FALSE(r.shown("repairPopUp"));
    EXPECT_TRUE(r.shown("blower"));
    EXPECT_FALSE(r.at("Effects/smoke").get<ParticleSystem>()->isEmitting());
    EXPECT_EQ(r.room->toRepairObject, nullptr);
    EXPECT_FALSE(r.room->popUps.repairReady);
    EXPECT_TRUE(r.room->placing.open);
    EXPECT_EQ(r.room->tasks.size(), tasks - 1);
}

// A held wire slides only sideways: x within [minX, maxX], its height its own.
TEST(BedroomRepair, AHeldWireKeepsItsHeightAndStopsAtTheEndsOfItsRange) {
    const struct {
        Vec2 finger;
        float x;
    } kCases[] = {{{9, 3.4f}, 3}, {{-6, -3}, -2.5f}, {{-1, 0.2f}, -1}, {{-2.2f, 2.9f}, -2.2f}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.finger.x);
        BedroomPopUps r;
        r.toWires();
        r.down(r.where(kWires + "wire"));
        r.move({-2.1f, 1.5f});  // taken a little first
        r.move(c.finger);
        EXPECT_NEAR(r.where(kWires + "wire").x, c.x, 1e-4f);
        EXPECT_NEAR(r.where(kWires + "wire").y, 1.5f, 1e-4f);
        EXPECT_EQ(r.at(kWires + "wire").position().z, 0);
    }
}

// Each wire fits its own socket only; the order is the child's.
TEST(BedroomRepair, WiresGoOnInAnyOrderEachOnlyOnItsOwnSocket) {
    for (const bool firstWireFirst : {true, false}) {
        SCOPED_TRACE(firstWireFirst);
        BedroomPopUps r;
        r.toWires();
        // The first wire passes over the second's socket on its way: it stays in the hand.
        auto mendFirst = [&] {
            r.down(r.where(kWires + "wire"));
            r.move({0.5f, 1.5f});
            EXPECT_EQ(r.room->selectedItem, &r.at(kWires + "wire"));
            EXPECT_FALSE(r.shown(kWires + "mended"));
            r.move({3, 1.5f});
            r.up();
            EXPECT_TRUE(r.shown(kWires + "mended"));
        };
        auto mendSecond = [&] {
            r.carry(r.where(kWires + "wire#1"), {0.5f, -1.5f});
            EXPECT_TRUE(r.shown(kWires + "mended#1"));
        };
        if (firstWireFirst) {
            mendFirst();
            EXPECT_EQ(r.room->brokenWire.size(), 1u);
            EXPECT_TRUE(r.shown(kWires + "wireHint#1"));  // the one left is pointed at
            mendSecond();
        } else {
            mendSecond();
            EXPECT_TRUE(r.shown(kWires + "wireHint"));
            mendFirst();
        }
        EXPECT_TRUE(r.room->brokenWire.empty());
        EXPECT_TRUE(r.room->rightWire.empty() && r.room->newWire.empty() &&
                    r.room->wireIndicators.empty());
        r.seconds(BedroomPopUps::kWiresClose);
        EXPECT_FALSE(r.shown(kPop + "wirePopUp"));
    }
}

TEST(BedroomRepair, TheNetDroppedOverItsAreaSettlesAtTheFansPlace) {
    BedroomPopUps r;
    r.toNetBack();
    r.carry(r.where(kPop + "net"), r.where(kPop + "fanNetArea"));
    r.seconds(BedroomPopUps::kPartIn);
    EXPECT_EQ(r.where(kPop + "net"), r.where(kPop + "fanArea"));
}

// A part let go before its place goes back to where it was taken, the step hint goes, and the
// hints of the wires still broken show again (seen only while the wire pop-up is open).
TEST(BedroomRepair, AnEarlyReleaseTakesThePartBackAndShowsTheWireHints) {
    const struct {
        const char* stage;
        void (BedroomPopUps::*reach)();
        std::string part;
        bool wiresBroken;
    } kCases[] = {{"new fan", &BedroomPopUps::toNewFan, kPop + "newFan", true},
                  {"net", &BedroomPopUps::toNetBack, kPop + "net", true},
                  {"wire", &BedroomPopUps::toWires, kWires + "wire", true},
                  {"lid", &BedroomPopUps::toLidBack, kPop + "lid", false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.stage);
        BedroomPopUps r;
        (r.*c.reach)();
        const Vec2 from = r.where(c.part);
        r.down(from);
        r.move(from + Vec2{-0.3f, 0.2f});
        r.up();
        EXPECT_EQ(r.where(c.part), from);
        EXPECT_EQ(r.room->selectedItem, nullptr);
        EXPECT_FALSE(r.room->stop);
        EXPECT_EQ(stepShown(r), 7);
        for (const char* hint : {"wireHint", "wireHint#1"})
            EXPECT_EQ(r.at(kWires + hint).activeSelf(), c.wiresBroken) << hint;
        EXPECT_FALSE(r.at(c.part).get<Animator>() &&
                     r.at(c.part).get<Animator>()->enabled());  // its wiggle stays off
    }
}

TEST(BedroomRepair, TheLidIsTakenOffByATapAndAfterTheWiresPickedForDragging) {
    BedroomPopUps r;
    r.openRepair();
    r.down(r.where(kPop + "lid"));
    EXPECT_EQ(r.room->selectedItem, nullptr);
    EXPECT_TRUE(r.room->stop);  // it slides off
    r.up();
    r.seconds(BedroomPopUps::kPartOff);
    EXPECT_FALSE(r.room->repair.removeLid);
    EXPECT_GT(r.where(kPop + "lid").x, 5.25f);

    BedroomPopUps back;
    back.toLidBack();
    back.times("");
    back.down(back.where(kPop + "lid"));
    EXPECT_EQ(back.room->selectedItem, &back.at(kPop + "lid"));
    EXPECT_EQ(back.times("effect click"), 2);  // the lid's own click and the pick's
    EXPECT_EQ(stepShown(back), 6);
}

TEST(BedroomRepair, TheWiringSpotIsDeadWhileTheWirePopUpIsOpen) {
    BedroomPopUps r;
    r.toWires();
    ASSERT_TRUE(r.room->repair.repairWire);
    r.times("");
    r.tap(r.where(kPop + "wireObject"));
    EXPECT_EQ(r.times("effect click"), 0);
    EXPECT_EQ(r.room->selectedItem, nullptr);
    EXPECT_TRUE(r.shown(kWires + "wireHint"));
    EXPECT_EQ(r.room->brokenWire.size(), 2u);
}

// The repair waits for the child's next touch on a part. A part destroyed meanwhile is never
// touched: the step waits on without harm. A part held for a drop and destroyed in the hand
// is let go of. The room destroyed while a step waits takes its routine along.
TEST(BedroomRepair, AStepWaitingForAPartThatGoesWaitsOnAndGoesWithTheRoom) {
    {
        BedroomPopUps r;
        r.openRepair();
        const Vec2 lidAt = r.where(kPop + "lid");
        r.engine.destroy(r.at(kPop + "lid"));
        r.rest();
        r.times("");
        r.tap(lidAt);
        r.seconds(BedroomPopUps::kPartOff);
        EXPECT_TRUE(r.room->repair.removeLid);
        EXPECT_FALSE(r.room->stop);
        EXPECT_EQ(r.times("effect lidOff"), 0);
        EXPECT_EQ(stepShown(r), 0);
    }
    {
        BedroomPopUps r;
        r.toNewFan();
        r.down(r.where(kPop + "newFan"));
        r.move({1.7f, 0.3f});
        ASSERT_EQ(r.room->selectedItem, &r.at(kPop + "newFan"));
        r.engine.destroy(r.at(kPop + "newFan"));
        r.rest();
        r.move({-2, 0});
        r.up();
        r.seconds(2.1);
        EXPECT_EQ(r.room->selectedItem, nullptr);
        EXPECT_FALSE(r.room->repair.useNet) << "the net never comes back";
    }
    {
        BedroomPopUps r;
        r.toNetBack();
        ASSERT_GT(r.engine.routineCount(), 0u);
        r.engine.destroy(r.at("Main Camera"));
        r.rest();
        r.seconds(1.0);
        EXPECT_EQ(r.engine.routineCount(), 0u);
    }
}

}  // namespace
}  // namespace tn::test
