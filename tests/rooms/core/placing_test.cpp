/*
 * Checks how things are put away: which area takes an object, which slot it lands in, and how a
 * full area and its matching entries leave the controller's lists. The tests set placing.open
 * themselves instead of playing the cleaning and the repair. Areas, hints and openDoor go together
 * by position, so they must shrink at the same place.
 */
#include "engine/render/animator.h"
#include "tests/rooms/core/room_fixture.h"

namespace tn::test {
namespace {

// An empty reference is listed as "none", so a gap shows up in the comparison instead of crashing
// it.
std::vector<std::string> names(const std::vector<Ref<Object>>& list) {
    std::vector<std::string> out;
    for (const Ref<Object>& o : list) out.push_back(o ? o->path() : "none");
    return out;
}

// The repair is done: things can be put away.
void placingOpen(FixtureRoom& r) {
    r.frames(1);
    r.room->placing.open = true;
}

// Drags `what` onto `area` and waits for it to land.
void putAway(FixtureRoom& r, const char* what, const char* area) {
    const Vec2 to = r.where(area);
    r.drag(r.where(what), {to.x, to.y + 2});
    r.move(to);
    r.up();
    r.seconds(0.6);
}

// A wrong area neither takes the shoe nor changes lastPosition. The right one takes it out of the
// hand on contact, with the finger still down, and the room is stopped until the shoe has landed.
TEST(Placing, TheBedroomKeepsAnObjectOverTheWrongAreaInTheHand) {
    FixtureRoom r;
    placingOpen(r);
    Object& shoe = r.at("shoe");
    const Vec2 itemArea = r.where("PlacingObject");
    r.drag(r.where("shoe"), {itemArea.x, itemArea.y + 2});
    const Vec3 before = r.room->lastPosition;
    r.move(itemArea);
    EXPECT_EQ(r.room->selectedItem.get(), &shoe);
    EXPECT_EQ(r.room->lastPosition, before);
    EXPECT_EQ(r.at("PlacingObject/slot#0").childCount(), 0u);

    r.move(r.where("PlacingObject 1"));
    EXPECT_EQ(r.room->selectedItem.get(), nullptr);
    EXPECT_TRUE(r.room->stop);
    r.up();
    r.seconds(0.6);
    EXPECT_EQ(shoe.parent(), &r.at("PlacingObject 1/slot"));
    EXPECT_FALSE(r.room->stop);
}

TEST(Placing, AnAreaWithItsCupboardClosedTakesNothing) {
    FixtureRoom r;
    placingOpen(r);
    Object& shirt = r.at("shirt");
    const Vec3 picked = shirt.position();
    // The finger goes straight onto the area and then moves a little on it, so the shirt gets a
    // second chance to be taken and must still stay in the hand. Lifting puts it back exactly
    // where it was picked.
    r.drag(r.where("shirt"), r.where("PlacingObject 10"));
    r.move(r.where("PlacingObject 10") + Vec2{0.1f, 0});
    EXPECT_EQ(r.room->selectedItem.get(), &r.at("shirt"));
    r.up();
    EXPECT_EQ(r.at("shirt").position(), picked);

    r.tap(r.where("cupboard/closed"));  // the door opens; the area's collider follows
    r.seconds(0.6);
    putAway(r, "shirt", "PlacingObject 10");
    EXPECT_EQ(shirt.parent(), &r.at("PlacingObject 10/slot"));
    // The shirt itself is hidden once it is in its slot, and the one on the hanger shows in its
    // place.
    EXPECT_FALSE(shirt.activeSelf());
    EXPECT_TRUE(r.at("shirtOnHanger").activeSelf());
}

TEST(Placing, SlotsFillInOrderAndAFullAreaLeavesEveryListTogether) {
    FixtureRoom r;
    placingOpen(r);
    // With the ball's tag, the shirt and the shoe suit the same area, so three objects can fill
    // its three slots.
    r.at("shirt").tag = "item";
    r.at("shoe").tag = "item";
    // The area being filled is at position 1, the only false entry. Removing the right one leaves
    // two trues, and removing any other would leave the false behind.
    r.room->openDoor = {true, false, true};

    const char* things[] = {"ball", "shirt", "shoe"};
    for (size_t i = 0; i < 3; ++i) {
        Object& thing = r.at(things[i]);
        putAway(r, things[i], "PlacingObject");
        EXPECT_EQ(thing.parent(), r.at("PlacingObject").child(i)) << things[i];
        EXPECT_EQ(thing.position(), r.at("PlacingObject").child(i)->position());
        // The slot's position is logged first, so the ball gives "0 3" and the shoe "2 3".
        EXPECT_TRUE(r.logged(std::to_string(i) + " 3"));
        if (i < 2) {
            EXPECT_EQ(r.room->areaToPlaceObjects.size(), 3u);
        }
    }
    EXPECT_EQ(names(r.room->areaToPlaceObjects),
              (std::vector<std::string>{"PlacingObject 10", "PlacingObject 1"}));
    EXPECT_EQ(r.room->placingIndicators.size(), 2u);
    // Hint 2 has moved up to position 1, which shows that the full area's own hint was the one
    // removed.
    EXPECT_EQ(r.room->placingIndicators[1].get(), &r.at("Hints/placingHint#2"));
    EXPECT_EQ(r.room->openDoor, (std::vector<bool>{true, true}));

    // The last object put away finishes the task.
    EXPECT_TRUE(r.room->objectsToPlace.empty());
    EXPECT_EQ(r.room->tasks.size(), 3u);
    EXPECT_TRUE(r.room->popUps.miniGameReady);
    EXPECT_TRUE(r.at("Hints/minigameHint").activeSelf());
    EXPECT_TRUE(r.at("Effects/taskEnd").get<ParticleSystem>()->isPlaying());
}

// A hint shows for each area whose openDoor entry is false. With only the middle one open, hints 0
// and 2 show, hint 1 is hidden and the ball, which belongs there, is animated.
TEST(Placing, TheTickHintsEveryClosedCupboardAndAnimatesWhileOneIsOpen) {
    struct Case {
        std::vector<bool> open;
        bool hints[3];
        bool animating;
    };
    for (const Case& c : {Case{{false, false, false}, {true, true, true}, false},
                          Case{{false, true, false}, {true, false, true}, true}}) {
        FixtureRoom r;
        placingOpen(r);
        r.room->openDoor = c.open;
        // The hints and the animator change in the room's frame, so one has to run after openDoor
        // is set.
        r.frames(1);
        for (int j = 0; j < 3; ++j)
            EXPECT_EQ(r.room->placingIndicators[j]->activeSelf(), c.hints[j]) << j;
        EXPECT_EQ(r.at("ball").get<Animator>()->enabled(), c.animating);
    }
}

}  // namespace
}  // namespace tn::test
