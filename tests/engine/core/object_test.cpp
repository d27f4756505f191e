/*
 * Checks scene objects from several sides: placement under a parent, lookup by path, copying of
 * trees, access to behaviours by field and method names, and the seeded random numbers. Most tests
 * build a small tree in an engine of their own and compare world values with ones worked out by
 * hand. The copying and registry tests use Recorder as their sample behaviour, and those that find
 * it by name need its registration to be linked in.
 */
#include <gtest/gtest.h>

#include "engine/core/binding.h"
#include "recorder.h"

namespace tn::test {
namespace {

void expectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4);
    EXPECT_NEAR(a.y, b.y, 1e-4);
    EXPECT_NEAR(a.z, b.z, 1e-4);
}

TEST(Transform, ChildFollowsParentPositionRotationAndScale) {
    Engine engine;
    auto& parent = engine.createObject("p");
    auto& child = engine.createObject("c", &parent);
    parent.setPosition({1, 2, 0});
    parent.setEulerAngles({0, 0, 90});
    parent.setLocalScale({2, 2, 1});
    child.setLocalPosition({1, 0, 0});
    // Scale, then rotation, then position: (1, 0) doubled is (2, 0), turned by 90 degrees is (0,
    // 2), and moved by (1, 2) is (1, 4).
    expectNear(child.position(), {1, 4, 0});
    EXPECT_NEAR(child.eulerAngles().z, 90, 1e-3);
    child.setPosition({0, 0, 0});
    // The same steps undone in reverse: (0, 0) less (1, 2) is (-1, -2), turned back by 90 degrees
    // is (-2, 1), and halved is (-1, 0.5).
    expectNear(child.localPosition(), {-1, 0.5f, 0});
    expectNear(child.position(), {0, 0, 0});
}

TEST(Transform, ReparentingKeepsTheWorldPlace) {
    Engine engine;
    auto& a = engine.createObject("a");
    auto& b = engine.createObject("b");
    auto& item = engine.createObject("item", &a);
    a.setPosition({3, 0, 0});
    b.setPosition({-2, 1, 0});
    b.setLocalScale({0.5f, 0.5f, 1});
    item.setLocalPosition({1, 1, 0});
    item.setParent(&b);
    // Under `a` the item stood at (3 + 1, 0 + 1). To stay there under `b`, at (-2, 1) with scale
    // 0.5, its local position has to become (12, 0) and its local scale 2.
    expectNear(item.position(), {4, 1, 0});
    expectNear(item.lossyScale(), {1, 1, 1});
    EXPECT_EQ(b.child(0), &item);
    EXPECT_EQ(a.childCount(), 0u);
    item.setParent(nullptr, false);
    // Without a parent, local and world positions are the same thing.
    expectNear(item.position(), item.localPosition());
    item.setParent(&item);  // refused, logged
    EXPECT_EQ(item.parent(), nullptr);
}

TEST(Transform, EulerAnglesRoundTrip) {
    // Angles come back in the range from 0 up to 360, so -90 returns as 270 and 370 as 10;
    // comparing input with output directly would fail for those.
    struct Case {
        Vec3 in, out;
    } cases[] = {
        {{0, 0, 45}, {0, 0, 45}},  {{0, 0, -90}, {0, 0, 270}}, {{0, 180, 0}, {0, 180, 0}},
        {{0, 0, 370}, {0, 0, 10}}, {{30, 0, 0}, {30, 0, 0}},
    };
    for (auto& c : cases) expectNear(Quat::euler(c.in).toEuler(), c.out);
    // Turning half round about the vertical axis twice faces the first way again.
    Quat q = Quat::euler({0, 180, 0}) * Quat::euler({0, 180, 0});
    // Compared by angle and not by components, since a quaternion and its negative are the same
    // rotation and two half turns end at the negative of identity.
    EXPECT_LT(Quat::angle(q, Quat::identity()), 1e-3);
}

TEST(Hierarchy, PathsFindFirstOrKthOfANameInactiveIncluded) {
    Engine engine;
    auto& popup = engine.createObject("RepairPopUp");
    auto& h0 = engine.createObject("hammer", &popup);
    auto& h1 = engine.createObject("hammer", &popup);
    h1.setActive(false);
    popup.setActive(false);
    auto& kept = engine.createObject("SoundManager");
    engine.keepAlive(kept);

    // The number after `#` counts from 0 among children of the same name, so `hammer#1` is the
    // second one and a bare name means the first. An empty path or an empty last part finds
    // nothing.
    struct Case {
        const char* path;
        Object* want;
    } cases[] = {
        {"RepairPopUp", &popup},
        {"RepairPopUp/hammer", &h0},
        {"RepairPopUp/hammer#1", &h1},
        {"RepairPopUp/hammer#2", nullptr},
        {"RepairPopUp/nail", nullptr},
        {"SoundManager", &kept},
        {"", nullptr},
        {"RepairPopUp/", nullptr},
    };
    for (auto& c : cases) EXPECT_EQ(engine.find(c.path), c.want) << c.path;
    EXPECT_EQ(engine.findActive("hammer"), nullptr) << "its parent is hidden";
    // The path carries no `#1`, so looking it up again gives the first hammer, not this one.
    EXPECT_EQ(h1.path(), "RepairPopUp/hammer");
}

TEST(Clone, CopiesTheTreeAndPointsInnerReferencesAtTheCopy) {
    Engine engine;
    auto& outside = engine.createObject("outside");
    auto& tmpl = engine.createObject("hurdle");
    auto& part = engine.createObject("part", &tmpl);
    auto& r = tmpl.add<Recorder>();
    r.label = "t";
    r.other = Ref<Object>(&part);
    // One reference out of the tree and one into it, in a list, to show that each element is
    // judged by itself when the copy is made.
    r.others = {Ref<Object>(&outside), Ref<Object>(&part)};
    tmpl.setPosition({1, 1, 0});

    Object& copy = engine.instantiate(tmpl, Vec3{5, 0, 0});
    auto* cr = copy.get<Recorder>();
    ASSERT_NE(cr, nullptr);
    EXPECT_EQ(cr->label, "t");
    EXPECT_EQ(cr->other.get(), copy.child(0)) << "inner reference follows the copy";
    EXPECT_EQ(cr->others[0].get(), &outside) << "outer reference stays";
    EXPECT_EQ(cr->others[1].get(), copy.child(0));
    expectNear(copy.position(), {5, 0, 0});
    engine.destroyImmediate(tmpl);
    // The copy owns its own child, so destroying the template must not take it along.
    EXPECT_NE(copy.child(0), nullptr);
    EXPECT_EQ(cr->counter, 0);
}

TEST(Registry, FieldsAndMethodsByName) {
    Engine engine;
    auto& o = engine.createObject("o");
    auto& r = o.add<Recorder>();
    const ClassInfo* info = Registry::get().find("Recorder");
    ASSERT_NE(info, nullptr);
    info->field("counter")->set(r, FieldValue{7});
    EXPECT_EQ(r.counter, 7);
    EXPECT_EQ(std::get<std::string>(info->field("label")->get(r).v), "r");
    EXPECT_EQ(info->field("nope"), nullptr);
    // An empty class name accepts a behaviour of whichever class has the method; a given name must
    // match. The result tells whether a method was called.
    EXPECT_TRUE(invokeMethod(o, "", "add", 3));
    EXPECT_TRUE(invokeMethod(o, "Recorder", "bump"));
    EXPECT_FALSE(invokeMethod(o, "Other", "bump"));
    EXPECT_FALSE(invokeMethod(o, "", "missing"));
    // 7 set by name, plus 3 from add, plus 1 from bump; the two refused calls leave no trace.
    EXPECT_EQ(r.counter, 11);
}

// A struct's fields are the behaviour's own under the names its table gives them.
TEST(Registry, AStructsFieldsGoUnderTheirOwnNames) {
    Engine engine;
    auto& r = engine.createObject("o").add<Recorder>();
    const ClassInfo* info = Registry::get().find("Recorder");
    ASSERT_NE(info, nullptr);
    ASSERT_NE(info->field("hits"), nullptr);
    ASSERT_NE(info->field("isOpen"), nullptr);
    EXPECT_EQ(info->field("open"), nullptr);  // the member's name is not the content's
    EXPECT_EQ(info->field("kept"), nullptr);  // named null: not shown
    EXPECT_EQ(info->field("isOpen")->type.kind, FieldKind::Bool);
    EXPECT_EQ(std::get<int>(info->field("hits")->get(r).v), 2);
    info->field("hits")->set(r, FieldValue{9});
    info->field("isOpen")->set(r, FieldValue{false});
    EXPECT_EQ(r.tally.hits, 9);
    EXPECT_FALSE(r.tally.open);
    // Writing through the struct's fields must reach `tally` and leave the behaviour's other
    // members as they were.
    EXPECT_EQ(r.counter, 0);
}

TEST(Random, RangeExcludesTheUpperBoundAndRepeatsWithTheSeed) {
    Random a(7), b(7);
    bool sawLow = false;
    for (int i = 0; i < 200; ++i) {
        int v = a.range(0, 3);
        // One draw from `b` for each draw from `a` keeps the two generators in step; an extra draw
        // on either side would part them.
        EXPECT_EQ(v, b.range(0, 3));
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 3);
        sawLow |= v == 0;
    }
    EXPECT_TRUE(sawLow);
    EXPECT_EQ(a.range(4, 4), 4) << "an empty range gives its lower bound";
}

}  // namespace
}  // namespace tn::test
