/*
 * Checks when contacts are reported, to whom and in what order, and when the system holds a Box2D
 * body for an object. The tests place boxes, move or change them between frames, and compare the
 * lines logged by the callbacks with an exact list. Because takeLines empties the log, each
 * comparison covers just the frames since the previous one. Trigger contacts are observed through
 * enter and exit lines, while bodyCount shows which colliders take part in the simulation.
 */
#include "engine/physics/physics_system.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/engine/physics/contact_log.h"

namespace tn {
namespace {

using Lines = std::vector<std::string>;

TEST_F(PhysicsFixture, ToolDraggedAcrossAStainEntersOnceAndLeavesOnce) {
    box("stain", {0, 0}, {1, 1}, true);
    Object& tool = box("tool", {-3, 0}, {1, 1});
    body(tool, BodyType::Kinematic);

    std::vector<std::pair<float, Lines>> seen;
    // Steps of 0.5 are exact in binary, so x hits -1 and 1 precisely, where the edges of the two
    // unit boxes touch. With a step such as 0.1, rounding could shift the frame of the first or
    // last contact.
    for (float x = -3; x <= 3; x += 0.5f) {
        tool.setPosition({x, 0});
        steps();
        // Frames without lines are left out, so comparing the whole list also proves that nothing
        // was reported at other positions.
        if (auto lines = takeLines(); !lines.empty()) seen.emplace_back(x, lines);
    }
    // Touching edges count: the contact starts at x = -1 and ends at x = 1.5.
    EXPECT_EQ(seen, (std::vector<std::pair<float, Lines>>{
                        {-1.0f, {"stain enter tool", "tool enter stain"}},
                        {1.5f, {"stain exit tool", "tool exit stain"}}}));
}

// One way to end an overlap that is already under way, with the lines it should leave behind.
struct EndCase {
    const char* name;
    std::function<void(Engine&, Object& stain, Object& tool)> end;
    Lines expected;
};

class ContactEndTest : public PhysicsFixture, public ::testing::WithParamInterface<EndCase> {};

TEST_P(ContactEndTest, OnlyTheSideStillStandingHearsOfIt) {
    Object& stain = box("stain", {0, 0}, {1, 1}, true);
    Object& tool = box("tool", {0.5f, 0}, {1, 1});
    body(tool, BodyType::Kinematic);
    steps();
    ASSERT_EQ(takeLines(), (Lines{"stain enter tool", "tool enter stain"}));

    // The change is made between frames. Running three of them rather than one would expose an
    // exit that is reported again.
    GetParam().end(engine, stain, tool);
    steps(3);
    EXPECT_EQ(takeLines(), GetParam().expected);
}

// Who hears of the end depends on what is left. A hidden or destroyed object gets no exit line,
// while its partner does. Switching off the collider or clearing the trigger flag leaves both
// objects active, so both are told.
INSTANTIATE_TEST_SUITE_P(
    MidOverlap, ContactEndTest,
    ::testing::Values(
        EndCase{"ToolHidden",
                [](Engine&, Object&, Object& t) { t.setActive(false); },
                {"stain exit tool"}},
        EndCase{"ToolColliderOff",
                [](Engine&, Object&, Object& t) { t.get<Collider2D>()->setEnabled(false); },
                {"stain exit tool", "tool exit stain"}},
        EndCase{"StainNoLongerATrigger",
                [](Engine&, Object& s, Object&) { s.get<Collider2D>()->setTrigger(false); },
                {"stain exit tool", "tool exit stain"}},
        EndCase{"ToolDestroyed",
                [](Engine& e, Object&, Object& t) { e.destroy(t); },
                {"stain exit tool"}},
        EndCase{"StainDestroyedAtOnce",
                [](Engine& e, Object& s, Object&) { e.destroyImmediate(s); },
                {"tool exit stain"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Within one step all exits come before all enters, and each group follows the order of the
// receiving objects in the scene. The tool was created first, so its two enters precede those of
// the stains.
TEST_F(PhysicsFixture, TwoStainsTouchedInOneStepAreReportedInSceneOrderExitsFirst) {
    Object& tool = box("tool", {-10, 0}, {1, 1});
    body(tool, BodyType::Kinematic);
    box("stain1", {-1, 0}, {1, 1}, true);
    box("stain2", {1, 0}, {1, 1}, true);

    tool.setPosition({0, 0});  // touches both edges
    steps();
    EXPECT_EQ(takeLines(), (Lines{"tool enter stain1", "tool enter stain2", "stain1 enter tool",
                                  "stain2 enter tool"}));
    // An overlap that merely continues is silent.
    steps(2);
    EXPECT_TRUE(takeLines().empty());

    tool.setPosition({-1.2f, 0});  // on stain1 only
    steps();
    EXPECT_EQ(takeLines(), (Lines{"tool exit stain2", "stain2 exit tool"}));
    tool.setPosition({1.2f, 0});  // straight over to stain2
    steps();
    EXPECT_EQ(takeLines(), (Lines{"tool exit stain1", "stain1 exit tool", "tool enter stain2",
                                  "stain2 enter tool"}));
}

// One pairing of tool and stain. An empty toolBody means that no body is added at all, which
// differs from a body of type Static. With stainOnTool the stain becomes a child of the tool and
// so belongs to the same body.
struct PairRule {
    const char* name;
    std::optional<BodyType> toolBody;
    bool toolTrigger, stainTrigger, stainOnTool;
    bool reported;
};

class TriggerRuleTest : public PhysicsFixture, public ::testing::WithParamInterface<PairRule> {};

TEST_P(TriggerRuleTest, NeedsATriggerAndABody) {
    const PairRule& r = GetParam();
    Object& tool = box("tool", {0, 0}, {1, 1}, r.toolTrigger);
    // Without gravity a Dynamic tool stays where it was placed over the stain.
    if (r.toolBody) body(tool, *r.toolBody).setGravityScale(0);
    box("stain", {0.5f, 0}, {1, 1}, r.stainTrigger, r.stainOnTool ? &tool : nullptr);
    steps(2);
    // Two lines are one enter for each side; the second step must not add more.
    EXPECT_EQ(takeLines().size(), r.reported ? 2u : 0u);
}

// A report needs at least one trigger, on either side, and a body, whose type does not matter. Two
// colliders of the same body never report each other.
INSTANTIATE_TEST_SUITE_P(
    Pairs, TriggerRuleTest,
    ::testing::Values(PairRule{"NoBodyAnywhere", std::nullopt, false, true, false, false},
                      PairRule{"KinematicTool", BodyType::Kinematic, false, true, false, true},
                      PairRule{"StaticTypedBody", BodyType::Static, false, true, false, true},
                      PairRule{"DynamicTool", BodyType::Dynamic, false, true, false, true},
                      PairRule{"TriggerToolOverPlainCollider", BodyType::Kinematic, true, false,
                               false, true},
                      PairRule{"NoTrigger", BodyType::Kinematic, false, false, false, false},
                      PairRule{"SameBody", BodyType::Kinematic, false, true, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The mop has a body but no collider of its own. The contact reaches both the child that owns the
// collider and the object that owns the body, while the water is told of the collider's object,
// not of the mop.
TEST_F(PhysicsFixture, ABodyHearsOfItsChildCollidersContacts) {
    Object& mop = engine.createObject("mop");
    mop.add<ContactLog>();
    body(mop, BodyType::Kinematic);
    box("mopCollider", {0, 0}, {1, 1}, false, &mop);
    box("water", {5, 0}, {1, 1}, true);

    mop.setPosition({5, 0});
    steps();
    EXPECT_EQ(takeLines(),
              (Lines{"mop enter water", "mopCollider enter water", "water enter mopCollider"}));
}

// The kept tool lives on but hears no exit for the stain that went away with its scene. The new
// stain at the same place then produces fresh enters, which shows that no state of the old pair is
// left.
TEST_F(PhysicsFixture, SceneChangeEndsTheOldScenesContactsSilently) {
    Object& tool = box("tool", {0, 0}, {1, 1});
    body(tool, BodyType::Kinematic);
    engine.keepAlive(tool);
    box("stain", {0, 0}, {1, 1}, true);
    box("wall", {5, 0}, {1, 1});
    steps();
    ASSERT_EQ(takeLines().size(), 2u);
    ASSERT_EQ(physics.bodyCount(), 2);  // triggers never reach Box2D

    engine.setScene(std::make_unique<Scene>("next"));
    steps(2);
    EXPECT_TRUE(takeLines().empty());
    EXPECT_EQ(physics.bodyCount(), 1);  // the tool's
    box("stain", {0, 0}, {1, 1}, true);
    steps();
    EXPECT_EQ(takeLines(), (Lines{"stain enter tool", "tool enter stain"}));
}

// A collider without a body component still counts as one body, as the ground does. Disabling the
// collider or hiding the object removes its body by the next step, and undoing that brings it
// back.
TEST_F(PhysicsFixture, BodiesFollowTheirComponents) {
    Object& ground = box("ground", {0, 0}, {4, 1});
    Object& ball = box("ball", {0, 3}, {1, 1});
    body(ball, BodyType::Dynamic);
    steps();
    EXPECT_EQ(physics.bodyCount(), 2);
    ground.get<Collider2D>()->setEnabled(false);
    ball.setActive(false);
    steps();
    EXPECT_EQ(physics.bodyCount(), 0);
    ball.setActive(true);
    ground.get<Collider2D>()->setEnabled(true);
    steps();
    EXPECT_EQ(physics.bodyCount(), 2);
    // Here the count drops without a step in between; after the plain destroy below it is read
    // only once a frame has run.
    engine.destroyImmediate(ball);
    EXPECT_EQ(physics.bodyCount(), 1);
    engine.destroy(ground);
    steps();
    EXPECT_EQ(physics.bodyCount(), 0);
}

}  // namespace
}  // namespace tn
