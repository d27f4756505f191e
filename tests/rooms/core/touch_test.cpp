#include "engine/render/animator.h"
#include "tests/rooms/core/room_fixture.h"

namespace tn::test {
namespace {

const char* layerOf(FixtureRoom& r, const char* path) {
    return r.at(path).get<SpriteRenderer>()->sortingLayer().c_str();
}

// Two tools whose bounds overlap (a wiggling tool's reach into its neighbour's): a press takes
// only the one nearer the finger, and once the finger is up neither is left on the drag layer.
TEST(Touch, OfTwoToolsUnderTheFingerOnlyTheNearerIsTaken) {
    const struct {
        float along;  // how far from the mop towards the brush the finger presses
        const char* taken;
        const char* other;
        const char* shownHint;
        const char* hiddenHint;
    } kCases[] = {
        {0.4f, "mop", "brush", "Hints/puddleHint#0", "Hints/webHint"},
        {0.6f, "brush", "mop", "Hints/webHint", "Hints/puddleHint#0"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.taken);
        FixtureRoom r;
        const Vec2 mop = r.where("mop");
        r.at("brush").setPosition({mop.x + 1, mop.y, 0});
        r.down({mop.x + c.along, mop.y});
        EXPECT_EQ(r.room->selectedItem.get(), &r.at(c.taken));
        EXPECT_STREQ(layerOf(r, c.taken), "Drag_Layer");
        EXPECT_STREQ(layerOf(r, c.other), "Default_Layer");
        EXPECT_TRUE(r.at(c.shownHint).activeSelf());
        EXPECT_FALSE(r.at(c.hiddenHint).activeSelf());
        r.up();
        EXPECT_STREQ(layerOf(r, "mop"), "Default_Layer");
        EXPECT_STREQ(layerOf(r, "brush"), "Default_Layer");
    }
}

TEST(Touch, ReleaseReturnsTheObjectAtOnceAndHidesEveryHint) {
    FixtureRoom r;
    const Vec3 picked = r.at("sponge").position();
    r.drag(r.where("sponge"), {-2, -1});
    r.move({-2.5f, -1.2f});
    EXPECT_NEAR(r.at("sponge").position().x, -2.5f, 1e-4f);  // under the finger
    EXPECT_NEAR(r.at("sponge").position().y, -1.2f, 1e-4f);
    EXPECT_FALSE(r.at("sponge").get<Animator>()->enabled());
    EXPECT_TRUE(r.at("Hints/soapHint").activeSelf());
    r.up();
    EXPECT_EQ(r.at("sponge").position(), picked);
    EXPECT_STREQ(layerOf(r, "sponge"), "Default_Layer");
    EXPECT_TRUE(r.at("sponge").get<Animator>()->enabled());
    EXPECT_FALSE(r.at("Hints/soapHint").activeSelf());
    EXPECT_EQ(r.room->selectedItem.get(), nullptr);
    EXPECT_FALSE(r.room->stop);
}

TEST(Touch, ATapOnNothingOrWhileStoppedChangesNothing) {
    for (bool stopped : {false, true}) {
        FixtureRoom r;
        r.frames(1);
        r.room->stop = stopped;
        r.tap({0, -1});  // between everything
        EXPECT_EQ(r.room->stop, stopped);
        EXPECT_EQ(r.room->selectedItem.get(), nullptr);
        r.down(r.where("mop"));
        EXPECT_EQ(r.room->location, Vec3(r.where("mop").x, r.where("mop").y, 0));
        EXPECT_EQ(r.room->selectedItem.get(), stopped ? nullptr : &r.at("mop"));
    }
}

}  // namespace
}  // namespace tn::test
