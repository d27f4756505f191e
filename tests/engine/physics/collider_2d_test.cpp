/*
 * Checks the shape side of 2D physics: where a collider lies in the world, when it has no bounds
 * at all, which points it covers, and which shapes are kept out of the simulation. The
 * parameterized test poses a parent and a child, gives the child a box or a circle, and compares
 * the world-space bounds with numbers worked out by hand. The other tests build scenes through the
 * fixture's helpers and then ask the collider or the physics system directly. Apart from the
 * bad-shape test, no frame is run, so the answers must follow transform and active state at once,
 * without waiting for a physics step.
 */
#include "engine/physics/collider_2d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/engine/physics/contact_log.h"

namespace tn {
namespace {

// One row of the bounds table. The parent fields go on the outer object and the plain ones on its
// child as local values, while expected is in world space. For a box, size is the full width and
// height, so {2, 1} reaches 1 and 0.5 from its centre.
struct BoundsCase {
    const char* name;
    Vec3 parentAt, parentTurn, parentScale;
    Vec3 at, turn, scale;
    bool circle;
    Vec2 size;  // a circle's radius is size.x
    Vec2 offset;
    Bounds expected;
};

class ColliderBoundsTest : public PhysicsFixture,
                           public ::testing::WithParamInterface<BoundsCase> {};

// The child is created under a parent that is already posed and then receives local values, so the
// expected bounds have to combine both transforms with the collider's offset.
TEST_P(ColliderBoundsTest, FollowsTheWorldTransform) {
    const BoundsCase& c = GetParam();
    Object& parent = engine.createObject("parent");
    parent.setPosition(c.parentAt);
    parent.setEulerAngles(c.parentTurn);
    parent.setLocalScale(c.parentScale);
    Object& o = engine.createObject("shape", &parent);
    o.setLocalPosition(c.at);
    o.setLocalEulerAngles(c.turn);
    o.setLocalScale(c.scale);
    // Both shapes are reached through the common base from here on, so offset and bounds take the
    // same calls for a box and a circle.
    Collider2D* collider;
    if (c.circle) {
        auto& circle = o.add<CircleCollider2D>();
        circle.setRadius(c.size.x);
        collider = &circle;
    } else {
        auto& box = o.add<BoxCollider2D>();
        box.setSize(c.size);
        collider = &box;
    }
    collider->setOffset(c.offset);

    auto b = collider->bounds();
    // This stops the test on an empty result, because the lines below dereference it.
    ASSERT_TRUE(b);
    EXPECT_NEAR(b->min.x, c.expected.min.x, 1e-4);
    EXPECT_NEAR(b->min.y, c.expected.min.y, 1e-4);
    EXPECT_NEAR(b->max.x, c.expected.max.x, 1e-4);
    EXPECT_NEAR(b->max.y, c.expected.max.y, 1e-4);
}

// Half the diagonal of a unit square, about 0.7071. Turned by 45 degrees, the corner (0.5, 0.5)
// lands at (0, 0.7071), so the axis-aligned bounds of the turned box reach h on every side.
const float h = std::sqrt(2.0f) / 2;

// Offsets are scaled and turned with the object. BoxWithOffset has its centre at (1 + 0.5, 2), so
// x runs from 0.5 to 2.5. BoxUnderScaledParent sits at 10 + 2 * 1 = 12 with a half width of 0.5 *
// 2 = 1, giving 11 to 13. A negative scale moves the offset to -1 but still has to yield min below
// max. A circle stays round under uneven scale: with scale (2, 1) its radius is 0.5 * 2 = 1 on
// both axes, around an offset of 1 * 2 = 2.
INSTANTIATE_TEST_SUITE_P(Shapes, ColliderBoundsTest,
                         ::testing::Values(BoundsCase{"BoxWithOffset",
                                                      {},
                                                      {},
                                                      {1, 1, 1},
                                                      {1, 2},
                                                      {},
                                                      {1, 1, 1},
                                                      false,
                                                      {2, 1},
                                                      {0.5f, 0},
                                                      {{0.5f, 1.5f}, {2.5f, 2.5f}}},
                                           BoundsCase{"BoxTurnedQuarter",
                                                      {},
                                                      {},
                                                      {1, 1, 1},
                                                      {1, 2},
                                                      {0, 0, 90},
                                                      {1, 1, 1},
                                                      false,
                                                      {2, 1},
                                                      {},
                                                      {{0.5f, 1}, {1.5f, 3}}},
                                           BoundsCase{"BoxTurnedEighth",
                                                      {},
                                                      {},
                                                      {1, 1, 1},
                                                      {},
                                                      {0, 0, 45},
                                                      {1, 1, 1},
                                                      false,
                                                      {1, 1},
                                                      {},
                                                      {{-h, -h}, {h, h}}},
                                           BoundsCase{"BoxUnderScaledParent",
                                                      {10, 0},
                                                      {},
                                                      {2, 3, 1},
                                                      {1, 0},
                                                      {},
                                                      {1, 1, 1},
                                                      false,
                                                      {1, 1},
                                                      {},
                                                      {{11, -1.5f}, {13, 1.5f}}},
                                           BoundsCase{"BoxUnderTurnedParent",
                                                      {},
                                                      {0, 0, 90},
                                                      {1, 1, 1},
                                                      {2, 0},
                                                      {},
                                                      {1, 1, 1},
                                                      false,
                                                      {2, 1},
                                                      {},
                                                      {{-0.5f, 1}, {0.5f, 3}}},
                                           BoundsCase{"OffsetMirroredByNegativeScale",
                                                      {},
                                                      {},
                                                      {1, 1, 1},
                                                      {},
                                                      {},
                                                      {-1, 1, 1},
                                                      false,
                                                      {1, 1},
                                                      {1, 0},
                                                      {{-1.5f, -0.5f}, {-0.5f, 0.5f}}},
                                           BoundsCase{"CircleTakesTheLargerScale",
                                                      {},
                                                      {},
                                                      {1, 1, 1},
                                                      {},
                                                      {},
                                                      {2, 1, 1},
                                                      true,
                                                      {0.5f, 0},
                                                      {1, 0},
                                                      {{1, -1}, {3, 1}}},
                                           BoundsCase{"CircleOffsetTurnsWithParent",
                                                      {},
                                                      {0, 0, 90},
                                                      {1, 1, 1},
                                                      {},
                                                      {},
                                                      {1, 1, 1},
                                                      true,
                                                      {0.5f, 0},
                                                      {1, 0},
                                                      {{-0.5f, 0.5f}, {0.5f, 1.5f}}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Walks one collider through the three ways of being out of play: its own enabled flag, its
// object's active flag and its parent's active flag. Each is undone before the next is tried, so a
// failure points at a single cause.
TEST_F(PhysicsFixture, BoundsAreEmptyWhileSwitchedOffOrHidden) {
    Object& parent = engine.createObject("parent");
    Object& o = box("stain", {0, 0}, {1, 1}, false, &parent);
    auto& c = *o.get<Collider2D>();
    // The starting state has to give bounds, or the empty results below would prove nothing.
    ASSERT_TRUE(c.bounds());

    c.setEnabled(false);
    EXPECT_FALSE(c.bounds());
    EXPECT_FALSE(c.overlapPoint({0, 0}));
    c.setEnabled(true);
    o.setActive(false);
    EXPECT_FALSE(c.bounds());
    o.setActive(true);
    // The object's own flag is on again here, so empty bounds can only come from the parent being
    // inactive.
    parent.setActive(false);
    EXPECT_FALSE(c.bounds());
    EXPECT_TRUE(physics.overlapPoint({0, 0}).empty());
    parent.setActive(true);
    EXPECT_TRUE(c.bounds());
}

// Box a covers x from -1 to 1 and b from 1 to 2, so they share the edge x = 1. The hidden box
// covers -2 to 2 and would turn up in both non-empty system queries if inactive objects were not
// skipped.
TEST_F(PhysicsFixture, PointQueriesCountEdgesAndSkipHiddenColliders) {
    Object& a = box("a", {0, 0}, {2, 2});
    Object& b = box("b", {1.5f, 0}, {1, 1});
    Object& hidden = box("hidden", {0, 0}, {4, 4});
    hidden.setActive(false);
    auto& ca = *a.get<Collider2D>();

    EXPECT_TRUE(ca.overlapPoint({1, 1}));  // the corner
    // Just 0.001 past the right edge is already outside, so counting edges does not mean a loose
    // tolerance.
    EXPECT_FALSE(ca.overlapPoint({1.001f, 0}));
    // The vectors are compared in order, so the result must list a before b, the order in which
    // they were created.
    EXPECT_EQ(physics.overlapPoint({1, 0}), (std::vector<Collider2D*>{&ca, b.get<Collider2D>()}));
    EXPECT_EQ(physics.overlapPoint({-0.5f, 0}), (std::vector<Collider2D*>{&ca}));
    EXPECT_TRUE(physics.overlapPoint({5, 5}).empty());
}

// Separates degenerate shapes, which are legal for queries, from NaN values, which the setters
// refuse. Zero width, zero radius, a zero scale on one axis and a NaN position each keep an object
// without a simulated body, which leaves one body out of five objects.
TEST_F(PhysicsFixture, BadShapesKeepTheirBoundsAndNeverReachBox2D) {
    // NaN is unequal to everything, itself included, so a NaN that had been stored would fail the
    // equality checks on size and offset below.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Object& flat = box("flat", {0, 0}, {0, 1});
    Object& dot = engine.createObject("dot");
    dot.add<CircleCollider2D>().setRadius(0);
    Object& squashed = box("squashed", {3, 0}, {1, 1});
    squashed.setLocalScale({1, 0, 1});
    auto& kept = *box("kept", {6, 0}, {1, 1}).get<BoxCollider2D>();
    // A size with one bad component is refused as a whole, leaving the earlier {1, 1}. The offset
    // likewise stays at its default of zero.
    kept.setSize({nan, 1});
    kept.setOffset({0, nan});
    Object& lost = box("lost", {0, 0}, {1, 1});
    body(lost, BodyType::Dynamic);
    // The position turns bad after the dynamic body component was added but before the first step,
    // so the system meets the NaN when it first looks at this object.
    lost.setPosition({nan, 0});

    steps(3);
    EXPECT_EQ(kept.size(), (Vec2{1, 1}));
    EXPECT_EQ(kept.offset(), (Vec2{}));
    EXPECT_EQ(physics.bodyCount(), 1);  // only "kept"
    // Being left out of the simulation does not empty the bounds: the flat box still reports zero
    // width and a height of 1.
    auto b = flat.get<Collider2D>()->bounds();
    ASSERT_TRUE(b);
    EXPECT_EQ(b->size(), (Vec2{0, 1}));
    // A circle of radius 0 still covers its own centre, in keeping with the rule that edges count.
    EXPECT_TRUE(dot.get<Collider2D>()->overlapPoint({0, 0}));
}

}  // namespace
}  // namespace tn
