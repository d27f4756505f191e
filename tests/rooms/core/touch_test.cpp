#include "engine/render/animator.h"
#include "tests/rooms/core/room_fixture.h"

namespace tn::test {
namespace {

const char* layerOf(FixtureRoom& r, const char* path) {
    return r.at(path).get<SpriteRenderer>()->sortingLayer().c_str();
}

TEST(Touch, TwoToolsUnderTheFingerAreBothPickedAndTheLastIsHeld) {
    FixtureRoom r;
    r.at("brush").setPosition(r.at("mop").position());
    r.down(r.where("mop"));
    EXPECT_EQ(r.room->selectedItem.get(), &r.at("brush"));
    EXPECT_STREQ(layerOf(r, "mop"), "Drag_Layer");
    EXPECT_STREQ(layerOf(r, "brush"), "Drag_Layer");
    EXPECT_TRUE(r.at("Hints/puddleHint#0").activeSelf());
    EXPECT_TRUE(r.at("Hints/webHint").activeSelf());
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
