/*
 * Checks how a body component moves its object under gravity, velocity, force, constraints and
 * body type, and how it behaves when at rest or hidden. Expected values come from stepping by hand
 * with a fixed step of 0.02 s, so 25 steps make half a second. Most tests set the body up, run a
 * number of steps and read position and velocity back from the object. The tests with a ball share
 * a scene in which it starts at height 3 above a ground whose top edge is at 0.5.
 */
#include "engine/physics/rigid_body_2d.h"

#include <gtest/gtest.h>

#include "tests/engine/physics/contact_log.h"

namespace tn {
namespace {

using Lines = std::vector<std::string>;

// The ball and its body are made by member initializers, which run after the base class has built
// the engine and before SetUp. The ball therefore precedes the ground in the scene, and its lines
// come first in the log.
class BallTest : public PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        box("ground", {0, 0}, {10, 1});
        ball.setPosition({0, 3});
        ball.add<CircleCollider2D>().setRadius(0.5f);
        ball.add<ContactLog>();
    }
    Object& ball = engine.createObject("ball");
    RigidBody2D& rb = body(ball, BodyType::Dynamic);
};

TEST_F(BallTest, FallsOntoTheGroundAndHitsItOnce) {
    // By now the ball has dropped about 1.28 and its lower edge is near 1.22, still clear of the
    // ground at 0.5, so no hit may be logged yet.
    steps(25);
    // Box2D integrates velocity first: after n steps v = n g dt.
    EXPECT_NEAR(rb.velocity().y, 25 * PhysicsSystem::kGravity * PhysicsSystem::kStep, 1e-3);
    EXPECT_LT(ball.position().y, 3.0f);
    EXPECT_TRUE(takeLines().empty());

    steps(75);
    EXPECT_EQ(takeLines(), (Lines{"ball hit ground", "ground hit ball"}));
    EXPECT_NEAR(ball.position().y, 1.0f, 0.03f);  // resting on the ground's top edge
    EXPECT_NEAR(rb.velocity().y, 0, 1e-3);

    ball.setPosition({0, 2});  // lifted by code: falls and hits again
    steps(50);
    EXPECT_EQ(takeLines(), (Lines{"ball hit ground", "ground hit ball"}));
}

// One starting motion and its result. The field moved is relative to the start at (0, 10), and
// turned is in degrees.
struct MotionCase {
    const char* name;
    float gravityScale;
    Constraints constraints;
    Vec2 velocity;
    float spin;  // degrees per second
    Vec2 moved;  // after 0.5 s
    float turned;
};

class BodyMotionTest : public PhysicsFixture, public ::testing::WithParamInterface<MotionCase> {};

TEST_P(BodyMotionTest, FollowsVelocityGravityAndConstraints) {
    const MotionCase& c = GetParam();
    Object& o = engine.createObject("body");
    o.setPosition({0, 10});
    o.add<BoxCollider2D>();
    auto& rb = body(o, BodyType::Dynamic);
    rb.setGravityScale(c.gravityScale);
    rb.setConstraints(c.constraints);
    rb.setVelocity(c.velocity);
    rb.setAngularVelocity(c.spin);
    steps(25);
    EXPECT_NEAR(o.position().x, c.moved.x, 1e-3);
    EXPECT_NEAR(o.position().y - 10, c.moved.y, 1e-3);
    EXPECT_NEAR(o.eulerAngles().z, c.turned, 1e-2);
    // Simulation is flat and must leave the depth alone.
    EXPECT_EQ(o.position().z, 0);
}

// Falling from rest for n steps: y = g dt^2 n (n + 1) / 2.
const float kFall = -9.81f * 0.02f * 0.02f * 25 * 26 / 2;

// Floats covers 2 * 0.5 = 1 sideways and turns 90 * 0.5 = 45 degrees. The frozen cases set a
// velocity or gravity along the blocked axis on purpose, so the constraint has something to hold
// back.
INSTANTIATE_TEST_SUITE_P(
    Motion, BodyMotionTest,
    ::testing::Values(
        MotionCase{"Falls", 1, Constraints::None, {}, 0, {0, kFall}, 0},
        MotionCase{"FallsTwiceAsFast", 2, Constraints::None, {}, 0, {0, 2 * kFall}, 0},
        MotionCase{"Floats", 0, Constraints::None, {2, 0}, 90, {1, 0}, 45},
        MotionCase{"FrozenHeight", 1, Constraints::FreezePositionY, {2, 0}, 0, {1, 0}, 0},
        MotionCase{"FrozenSide", 1, Constraints::FreezePositionX, {2, 0}, 0, {0, kFall}, 0},
        MotionCase{"FrozenTurn", 0, Constraints::FreezeRotation, {}, 90, {}, 0},
        MotionCase{"FrozenAll", 1, Constraints::FreezeAll, {2, 2}, 90, {}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Changes the type of one live body twice. Ten steps at speed 1 move the kinematic ball by 10 *
// 0.02 = 0.2, and the height is compared exactly since nothing may touch it before the switch to
// Dynamic.
TEST_F(BallTest, BodyTypeDecidesWhatMovesIt) {
    rb.setBodyType(BodyType::Static);
    steps(10);
    EXPECT_EQ(ball.position().y, 3.0f);
    EXPECT_EQ(rb.velocity(), (Vec2{}));

    rb.setBodyType(BodyType::Kinematic);  // its own velocity, no gravity
    rb.setVelocity({1, 0});
    steps(10);
    EXPECT_NEAR(ball.position().x, 0.2f, 1e-4);
    EXPECT_EQ(ball.position().y, 3.0f);

    rb.setBodyType(BodyType::Dynamic);  // now it falls, keeping its sideways speed
    steps(10);
    EXPECT_LT(ball.position().y, 3.0f);
    EXPECT_NEAR(rb.velocity().x, 1, 1e-4);
    EXPECT_NEAR(rb.velocity().y, 10 * PhysicsSystem::kGravity * PhysicsSystem::kStep, 1e-3);
}

// One step adds force / mass * step: 4 / 1 * 0.02 = 0.08 for the light puck and 4 / 4 * 0.02 =
// 0.02 for the heavy one.
TEST_F(PhysicsFixture, ForceAcceleratesByMass) {
    for (float mass : {1.0f, 4.0f}) {
        Object& o = engine.createObject("puck");
        o.add<CircleCollider2D>().setRadius(0.3f);
        auto& rb = body(o, BodyType::Dynamic);
        rb.setGravityScale(0);
        rb.setMass(mass);
        rb.setMass(-1);  // ignored
        EXPECT_EQ(rb.mass(), mass);
        rb.addForce({4, 0});
        steps();
        EXPECT_NEAR(rb.velocity().x, 4 / mass * PhysicsSystem::kStep, 1e-5) << mass;
        steps();  // a force lasts one step
        EXPECT_NEAR(rb.velocity().x, 4 / mass * PhysicsSystem::kStep, 1e-5) << mass;
    }
}

TEST_F(BallTest, KeepsItsVelocityWhileHidden) {
    rb.setGravityScale(0);
    rb.setVelocity({0, 1});
    steps();
    ball.setActive(false);
    steps(5);
    EXPECT_NEAR(ball.position().y, 3.02f, 1e-4);
    ball.setActive(true);
    steps();
    EXPECT_NEAR(ball.position().y, 3.04f, 1e-4);
    EXPECT_NEAR(rb.velocity().y, 1, 1e-5);
}

}  // namespace
}  // namespace tn

namespace tn {
namespace {

TEST_F(BallTest, ABodilessColliderMovedByCodeWakesTheBallItReaches) {
    steps(200);  // the ball has come to rest on the ground and fallen asleep
    // Drops the lines from the landing; otherwise the loop below would end before the bar has
    // moved.
    takeLines();
    // The bar spans heights 0.6 to 1.8, clear of the ground but level with the ball. Its half
    // width of 0.2 plus the radius of 0.5 puts first contact near x = 0.7, which lies between the
    // two limits checked at the end. At 0.05 per step that takes about 66 of the 100 rounds.
    Object& bar = box("bar", {4, 1.2f}, {0.4f, 1.2f});
    for (int i = 0; i < 100 && takeLines().empty(); ++i) {
        bar.translate({-0.05f, 0, 0});
        steps();
    }
    EXPECT_LT(bar.position().x, 1.0f) << "the bar reached the ball";
    EXPECT_GT(bar.position().x, 0.4f) << "and met it instead of passing through";
}

}  // namespace
}  // namespace tn
