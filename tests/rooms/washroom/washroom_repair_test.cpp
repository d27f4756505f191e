// The geyser's repair: two valve passes, the joints, the wire that slides up, the transmitter
// wires onto their sockets and the voltage counted up.
#include <gtest/gtest.h>

#include "engine/physics/collider_2d.h"
#include "engine/render/particle_system.h"
#include "washroom_fixture.h"

namespace tn::test {
namespace {

const std::string kPop = Washroom::kPop;

float turnedZ(Washroom& r, const char* valve) {
    return r.at(kPop + valve).eulerAngles().z;
}

TEST(WashroomRepair, ValvesTurnOneAtATimeAndTheJointWakesASecondAfterTheWaterIsShut) {
    Washroom r;
    r.openRepair();
    ASSERT_TRUE(r.shown("RepairPopUp"));
    EXPECT_TRUE(r.shown(kPop + std::string("UI/numText")));
    EXPECT_TRUE(r.shown(kPop + std::string("Hints/valveHint#1")));
    r.times("");

    // The broken joint is dead until the water is shut.
    r.tap(r.where(kPop + "brokenJoint"));
    EXPECT_FALSE(r.room->stop);
    EXPECT_TRUE(r.room->brokenJoint);

    r.tap(r.where(kPop + "valve#0"));
    EXPECT_EQ(r.times("effect valveSqueak"), 1);
    EXPECT_TRUE(r.room->stop);
    EXPECT_FALSE(r.shown(kPop + std::string("Hints/valveHint#1")));
    // Halfway through (out-quad: three quarters turned) the first pass turns anticlockwise.
    r.seconds(0.45);
    EXPECT_NEAR(turnedZ(r, "valve#0"), 270, 8);
    // Presses while it turns are ignored.
    r.tap(r.where(kPop + "valve#1"));
    r.seconds(0.6);
    EXPECT_EQ(r.room->valve.size(), 1u);
    EXPECT_EQ(turnedZ(r, "valve#1"), 0);
    EXPECT_FALSE(r.room->stop);
    EXPECT_TRUE(r.shown(kPop + std::string("Hints/valveHint#1")));

    r.tap(r.where(kPop + "valve#1"));
    r.seconds(1.05);
    EXPECT_TRUE(r.room->valve.empty());
    EXPECT_EQ(r.times("effect waterStop"), 1);
    EXPECT_FALSE(r.at("Effects/drips").get<ParticleSystem>()->isEmitting());
    // Still dead for a second after the water stopped.
    r.tap(r.where(kPop + "brokenJoint"));
    EXPECT_TRUE(r.room->brokenJoint);
    EXPECT_FALSE(r.shown(kPop + std::string("Hints/brokenJointHint")));
    r.seconds(1.0);
    EXPECT_TRUE(r.shown(kPop + std::string("Hints/brokenJointHint")));
    EXPECT_FALSE(r.room->stop);
    r.tap(r.where(kPop + "brokenJoint"));
    EXPECT_TRUE(r.room->stop);
    r.seconds(3.05);
    EXPECT_FALSE(r.room->brokenJoint);
    EXPECT_EQ(r.where(kPop + "new joint"), Vec2(3.075f, -2));
    EXPECT_FALSE(r.room->stop);
}

TEST(WashroomRepair, TheWireSlidesOnlyUpAndDownWithinItsRangeAndWaitsForTheNewJoint) {
    Washroom r;
    r.shutTheWater();
    const Vec2 start = r.where(kPop + "wire");
    // Before the new joint is in, the wire does not answer.
    r.carry(start, start + Vec2{0, 1});
    EXPECT_EQ(r.where(kPop + "wire"), start);

    r.tap(r.where(kPop + "brokenJoint"));
    r.seconds(3.05);
    r.carry(r.where(kPop + "new joint"), r.where(kPop + "newJointArea") + Vec2{0.3f, -0.2f});
    r.seconds(1.05);
    EXPECT_FALSE(r.room->newJoint);
    const struct {
        Vec2 finger;
        float y;
    } kCases[] = {{{-3, 0.1f}, 0.1f}, {{4, -3}, r.room->minY}, {{2.9f, -0.55f}, -0.55f}};
    for (const auto& c : kCases) {
        r.down(start);
        r.move(c.finger);
        EXPECT_EQ(r.where(kPop + "wire").x, start.x) << c.finger.x;
        EXPECT_NEAR(r.where(kPop + "wire").y, c.y, 1e-5f) << c.finger.x;
        r.up();
        EXPECT_EQ(r.where(kPop + "wire"), start) << "an unfinished drag puts it back";
    }
    // Above the range it stops at `maxY`, which reaches the joint: it connects.
    r.down(start);
    r.move({1, 3});
    EXPECT_FALSE(r.room->wire);
    EXPECT_TRUE(r.shown(kPop + std::string("connectedWire")));
    r.up();
}

TEST(WashroomRepair, AStillTransmitterWireIsNotTestedUntilItMoves) {
    Washroom r;
    r.toTransmitterWires();
    ASSERT_FALSE(r.room->stop);
    const Vec2 at = r.where(kPop + "transWireRed");
    EXPECT_EQ(at, Vec2(-1.82f, -2.25f));
    r.down(at);
    r.move(at);
    // Its socket comes under the resting plug: nothing, as long as the finger stays still.
    Object& socket = r.at(kPop + "socketRed");
    const Vec3 home = socket.position();
    socket.setPosition({at.x, at.y - 0.5f, 0});
    r.move(at);
    r.move(at);
    EXPECT_TRUE(r.room->selectedItem) << "still in the hand";
    // It moves a hair: now it is tested, taken from the finger and glides into its socket.
    r.move(at + Vec2{0.05f, 0});
    EXPECT_FALSE(r.room->selectedItem);
    r.up();
    socket.setPosition(home);
    r.seconds(1.05);
    EXPECT_EQ(r.room->transmitterWire.size(), 1u);
}

TEST(WashroomRepair, TheVoltageCountsUpEveryTenthOfASecondAndTheSecondPassTurnsBack) {
    Washroom r;
    r.toTransmitterWires();
    r.plugIn("Red");
    r.seconds(1.05);
    r.times("");
    r.plugIn("Blue");
    // From the landing on, one value a frame is read: each must come 0.1 s after the last.
    std::vector<std::string> shown;
    double landedAt = -1, lastAt = 0;
    for (int f = 0; f < 60 * 5 && r.text(kPop + std::string("UI/numText")) != "220"; ++f) {
        r.rest();
        const std::string now = r.text(kPop + std::string("UI/numText"));
        const double t = f * RoomPlay::kFrame;
        if (shown.empty() ? now != "0" : now != shown.back()) {
            if (shown.empty()) {
                landedAt = t;
            } else {
                EXPECT_NEAR(t - lastAt, 0.1, 0.02) << now;
            }
            shown.push_back(now);
            lastAt = t;
        }
    }
    ASSERT_FALSE(shown.empty());
    std::vector<std::string> expected;
    for (int v = 10; v <= 220; v += 10) expected.push_back(std::to_string(v));
    EXPECT_EQ(shown, expected);
    EXPECT_LT(landedAt, 1.05) << "10 shows as the wire lands, at the end of its 1 s glide";
    EXPECT_EQ(r.times("effect voltageTick"), 21);
    // The valve hints show a second after 220, when the wires have gone down.
    r.seconds(0.95);
    EXPECT_FALSE(r.shown(kPop + std::string("Hints/valveHint#0")));
    r.seconds(0.1);
    EXPECT_TRUE(r.shown(kPop + std::string("Hints/valveHint#0")));
    EXPECT_TRUE(r.room->repair.openValve);
    EXPECT_EQ(r.room->valve.size(), 2u);

    // The second pass turns clockwise, and its last valve closes the pop-up for good.
    r.tap(r.where(kPop + "valve#0"));
    r.seconds(0.45);
    EXPECT_NEAR(turnedZ(r, "valve#0"), 90, 8);
    r.seconds(0.6);
    r.tap(r.where(kPop + "valve#1"));
    r.seconds(1.05);
    r.seconds(1.05);
    EXPECT_FALSE(r.shown("RepairPopUp"));
    EXPECT_FALSE(r.room->toRepairObject);
    EXPECT_FALSE(r.at("Repair/geyser").get<Collider2D>()->enabled());
    EXPECT_EQ(r.room->tasks.size(), 3u);
    EXPECT_TRUE(r.room->placing.open);
}

}  // namespace
}  // namespace tn::test
