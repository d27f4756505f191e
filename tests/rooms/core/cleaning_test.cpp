#include <cmath>

#include "engine/render/animator.h"
#include "engine/render/particle_system.h"
#include "tests/rooms/core/room_fixture.h"

namespace tn::test {
namespace {

// The mop held with its working end over the first puddle.
constexpr Vec2 kMopOverPuddle{-4.5f, 1.2f};

// Rounds to the nearest whole step, because repeated float subtraction drifts: an opacity near
// 0.95 gives 5, where plain truncation could give 4.
int fadeSteps(float opacity) {
    return static_cast<int>(std::lround((1.0f - opacity) / 0.01f));
}

struct GateCase {
    const char* frames;  // M: the finger moves, R: it rests
    int fades;
};

class MovementGate : public ::testing::TestWithParam<GateCase> {};

// The mop is over the puddle from the first M on, so every M counts towards the gate. A new x for
// each M makes it a real movement.
TEST_P(MovementGate, CleansOnEverySecondFrameOfMovement) {
    FixtureRoom r;
    r.down(r.where("mop"));
    int step = 0;
    for (const char* f = GetParam().frames; *f; ++f) {
        if (*f == 'M')
            r.move({kMopOverPuddle.x + 0.01f * static_cast<float>(++step), kMopOverPuddle.y});
        else
            r.rest();
    }
    EXPECT_EQ(fadeSteps(r.opacity("puddle#0")), GetParam().fades);
    EXPECT_EQ(fadeSteps(r.opacity("puddle#1")), 0);  // not under the working end
}

INSTANTIATE_TEST_SUITE_P(Frames, MovementGate,
                         ::testing::Values(GateCase{"MMMMMMMMMM", 5}, GateCase{"MRRRRRRRRR", 0},
                                           GateCase{"MMRRRRMM", 2}, GateCase{"MMMRRRMMM", 3},
                                           // moves that reach the game on every other frame
                                           // or every third (a 30 Hz touch, a slow finger)
                                           GateCase{"MRMRMRMR", 2}, GateCase{"MRRMRRMRRMRR", 2}));

TEST(Cleaning, AStainVanishesOnItsHundredAndFirstStepAndItsHintGoesWithIt) {
    FixtureRoom r;
    r.down(r.where("mop"));
    r.move(kMopOverPuddle);  // arms the gate
    // With the arming move this makes 200 moves, so 100 steps. Float rounding leaves a trace of
    // opacity above zero, which is why the stain is still listed and only step 101 removes it.
    r.scrub(kMopOverPuddle, 199);
    EXPECT_EQ(fadeSteps(r.opacity("puddle#0")), 100);
    EXPECT_GT(r.opacity("puddle#0"), 0.0f);
    ASSERT_EQ(r.room->puddles.size(), 2u);
    EXPECT_TRUE(r.at("Hints/puddleHint#0").activeSelf());

    r.scrub(kMopOverPuddle, 2);
    ASSERT_EQ(r.room->puddles.size(), 1u);
    // Stain and hint share an index, so both lists must lose entry 0 together or the remaining
    // puddle would point at the wrong hint.
    EXPECT_EQ(r.room->puddles[0].get(), &r.at("puddle#1"));
    ASSERT_EQ(r.room->puddleIndicators.size(), 1u);
    EXPECT_EQ(r.room->puddleIndicators[0].get(), &r.at("Hints/puddleHint#1"));
    EXPECT_FALSE(r.at("Hints/puddleHint#0").activeSelf());
    EXPECT_FALSE(r.at("puddle#0").get<Collider2D>()->enabled());
    EXPECT_EQ(r.at("Effects/complete").position().xy(), r.where("puddle#0"));
    EXPECT_EQ(r.room->selectedItem.get(), &r.at("mop"));  // one kind left to finish
}

// A room may take a stain as clean while a faint trace of it is left: the step that brings it
// below the room's `stainGoneBelow` finishes it as the last step to nothing would, and the trace
// fades out by itself.
TEST(Cleaning, AFaintTraceBelowTheRoomsThresholdIsCleanAndFadesOut) {
    struct Case {
        float step, goneBelow;
        int stepsAbove;  // fade steps that leave it just at or above the threshold
    };
    for (Case c : {Case{0.01f, 0.35f, 65}, Case{0.015f, 0.35f, 43}}) {
        FixtureRoom r;
        r.room->fadeStep = c.step;
        r.room->stainGoneBelow = c.goneBelow;
        r.down(r.where("mop"));
        r.move(kMopOverPuddle);
        r.scrub(kMopOverPuddle, 2 * c.stepsAbove - 1);
        EXPECT_GE(r.opacity("puddle#0"), c.goneBelow) << c.step;
        ASSERT_EQ(r.room->puddles.size(), 2u) << c.step;

        r.scrub(kMopOverPuddle, 2);
        EXPECT_GT(r.opacity("puddle#0"), 0.3f) << c.step;
        ASSERT_EQ(r.room->puddles.size(), 1u) << c.step;
        EXPECT_FALSE(r.at("puddle#0").get<Collider2D>()->enabled());
        EXPECT_FALSE(r.at("Hints/puddleHint#0").activeSelf());
        r.up();
        r.seconds(0.35);
        EXPECT_EQ(r.opacity("puddle#0"), 0.0f) << c.step;
    }
}

TEST(Cleaning, TheLastStainOfAKindSendsTheToolAwayForGood) {
    FixtureRoom r;
    r.setOpacity("puddle#0", 0.01f);
    r.setOpacity("puddle#1", 0.01f);
    r.down(r.where("mop"));
    r.scrub(kMopOverPuddle, 2);
    r.scrub({-3.1f, 1.2f}, 2);
    EXPECT_TRUE(r.room->puddles.empty());
    EXPECT_EQ(r.room->selectedItem.get(), nullptr);
    EXPECT_TRUE(r.room->stop);
    EXPECT_EQ(r.room->cleaning.kindsDone, 1);
    EXPECT_EQ(r.room->tasks.size(), 4u);  // two more kinds to go

    r.up();
    r.seconds(1.05);
    Object& mop = r.at("mop");
    EXPECT_EQ(mop.position(), Vec3(6, 0, 0));
    EXPECT_EQ(mop.get<SpriteRenderer>()->sortingLayer(), "Default_Layer");
    EXPECT_EQ(r.room->mop.get(), nullptr);
    EXPECT_FALSE(r.room->stop);
    r.tap({6, 0});
    EXPECT_EQ(r.room->selectedItem.get(), nullptr);
}

TEST(Cleaning, WrongToolOrUnsoapedSpongeChangesNothing) {
    struct Case {
        const char* tool;
        const char* stain;
    };
    for (Case c : {Case{"brush", "puddle#0"}, Case{"mop", "web"}, Case{"sponge", "dirt"}}) {
        // A fresh room for each pair keeps one tool's state out of the next. Twenty moves would
        // make ten steps with the right tool, so an opacity of exactly 1 means that none got
        // through.
        FixtureRoom r;
        r.at("dirt").get<Collider2D>()->setEnabled(true);  // even reachable, it needs soap
        r.down(r.where(c.tool));
        const Vec2 over = r.where(c.stain);
        r.scrub({over.x, over.y + (std::string(c.tool) == "sponge" ? 0.0f : 0.6f)}, 20);
        EXPECT_EQ(r.opacity(c.stain), 1.0f) << c.tool << " over " << c.stain;
    }
}

TEST(Cleaning, SoapingTheSpongeMakesTheDirtCleanable) {
    FixtureRoom r;
    const Vec3 home = r.at("sponge").position();
    const Vec2 bottle = r.where("soapBottle");
    r.drag(r.where("sponge"), {bottle.x - 1.5f, bottle.y});
    EXPECT_TRUE(r.at("Hints/soapHint").activeSelf());
    r.move({bottle.x - 0.5f, bottle.y});
    EXPECT_EQ(r.room->selectedItem.get(), nullptr);
    EXPECT_FALSE(r.at("Hints/soapHint").activeSelf());
    r.up();
    r.seconds(1.2);  // beside the bottle, which pours onto it
    EXPECT_EQ(r.at("sponge").position(), Vec3(bottle.x + 0.35f, bottle.y, 0));
    r.seconds(2.5);  // the bottle back upright: soaped, free, and on its way home
    EXPECT_NEAR(r.at("soapBottle").eulerAngles().z, 27.0f, 0.01f);
    EXPECT_TRUE(r.room->cleaning.spongeSoaped);
    EXPECT_FALSE(r.room->stop);
    EXPECT_TRUE(r.at("dirt").get<Collider2D>()->enabled());
    EXPECT_TRUE(r.at("sponge").get<Animator>()->enabled());
    r.seconds(0.5);
    // It stands again where it was taken, clear of the bottle, ready to be taken.
    EXPECT_EQ(r.at("sponge").position(), home);
    EXPECT_FALSE(overlaps(&r.at("sponge"), &r.at("soapBottle")));

    // Soaped, the sponge shows the dirt hints and cleans.
    r.down(r.where("sponge"));
    EXPECT_TRUE(r.at("Hints/dirtHint").activeSelf());
    EXPECT_FALSE(r.at("Hints/soapHint").activeSelf());
    r.scrub(r.where("dirt"), 10);
    EXPECT_EQ(fadeSteps(r.opacity("dirt")), 5);
}

TEST(Cleaning, TheSoapedSpongeTakenOnItsWayHomeFollowsTheFinger) {
    FixtureRoom r;
    const Vec2 bottle = r.where("soapBottle");
    r.drag(r.where("sponge"), {bottle.x - 0.5f, bottle.y});
    r.up();
    r.seconds(3.7);  // soaped; the glide home has just begun
    ASSERT_TRUE(r.room->cleaning.spongeSoaped);
    r.down(r.where("sponge"));
    const Vec2 finger{bottle.x - 2, bottle.y - 1};
    r.move(finger);
    r.seconds(0.25);  // halfway through what the glide would have taken
    EXPECT_EQ(r.room->selectedItem.get(), &r.at("sponge"));
    EXPECT_NEAR(r.where("sponge").x, finger.x, 1e-4f);
    EXPECT_NEAR(r.where("sponge").y, finger.y, 1e-4f);
}

}  // namespace
}  // namespace tn::test
