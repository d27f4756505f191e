// How the cupboard doors move over time: the things inside waking after the hinged door, the
// sliding doors blocking presses while they move and blocking each other, sounds, locking.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "rooms/bedroom/bedroom_script.h"
#include "rooms/core/door_script.h"
#include "rooms/core/door_script1.h"
#include "rooms/kitchen/kitchen_script.h"
#include "rooms/lounge/lounge_script.h"
#include "tests/engine/services/log_capture.h"
#include "tests/rooms/doors/door_fixture.h"

namespace tn {
namespace {

using test::Cupboard;
using test::heard;
using test::kClosedDoor;
using test::kLeftDoor;
using test::kOpenDoor;
using test::kRightDoor;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Brackets the delay from both sides: still off 0.4 s after the press, on after another 0.1 s.
// heard() gives the sounds played since its previous call, so the close is checked without the
// earlier doorOpen in the list.
TEST(DoorSequence, ThingsInsideWakeHalfASecondAfterTheHingedDoorOpens) {
    Cupboard<doorScript> room("6. Washroom Scene");
    room.press(kClosedDoor);
    EXPECT_TRUE(room.hingedOpen());
    EXPECT_FALSE(room.door->doorClose->activeSelf());
    EXPECT_THAT(heard(room.engine), ElementsAre("effect doorOpen"));
    room.seconds(0.4);
    EXPECT_FALSE(room.insideOn());
    room.seconds(0.1);
    EXPECT_TRUE(room.insideOn());

    room.press(kOpenDoor);
    EXPECT_FALSE(room.hingedOpen());
    EXPECT_TRUE(room.door->doorClose->activeSelf());
    EXPECT_FALSE(room.insideOn()) << "closing switches them off at once";
    EXPECT_THAT(heard(room.engine), ElementsAre("effect doorClose"));

    // Closed again within the half second: the late wake-up finds the door closed.
    room.press(kClosedDoor);
    // This press lands inside the 0.5 s delay, and the full second after it carries the test past
    // the moment the wake-up was due.
    room.press(kOpenDoor);
    room.seconds(1);
    EXPECT_FALSE(room.insideOn());
    // A lock shows as an emptied reference on the door component, so a doorClose that is still set
    // means the door can be used again.
    EXPECT_TRUE(room.door->doorClose) << "outside the three rooms nothing locks";
}

TEST(DoorSequence, ThingsInsideStayOffWithoutHasPlacingObject) {
    Cupboard<doorScript> room("6. Washroom Scene");
    // Set before the press. The one-second wait is twice the usual delay, so the things inside are
    // really left off and not merely late.
    room.door->hasPlacingObject = false;
    room.press(kClosedDoor);
    room.seconds(1);
    EXPECT_TRUE(room.hingedOpen());
    EXPECT_FALSE(room.insideOn());
}

TEST(DoorSequence, PressesWhileASlidingDoorMovesAreIgnored) {
    Cupboard<doorScript> room("4. Bedroom Scene");
    auto& bedroom = room.addController<BedroomScript>({false}, {"Indicator (10)a"});
    room.press(kRightDoor);
    EXPECT_THAT(heard(room.engine), ElementsAre("loop slideOpen"));
    EXPECT_FALSE(room.dirtOn());
    EXPECT_EQ(room.door->slidingDoorRight->get<Animator>()->state(), "OpenDoor1Animation");

    // Capturing starts after the opening press, so the empty log speaks for the two presses made
    // during the move and says nothing about the opening itself.
    test::LogCapture log;
    room.press(kClosedDoor);
    room.press(kRightDoor);
    EXPECT_FALSE(room.hingedOpen());
    EXPECT_TRUE(room.door->slidingDoors.rightOpen);
    EXPECT_THAT(log.lines, IsEmpty());
    EXPECT_FALSE(room.insideOn());

    // The loop stops when the door has finished opening, not when it closes.
    room.seconds(1);
    EXPECT_THAT(heard(room.engine), ElementsAre("stopLoop slideOpen"));
    EXPECT_TRUE(room.insideOn());
    // The animator is switched off once the slide ends, and the door has to rest at x = 3.6
    // without it.
    EXPECT_FALSE(room.door->slidingDoorRight->get<Animator>()->enabled());
    EXPECT_FLOAT_EQ(room.door->slidingDoorRight->position().x, 3.6f);

    room.press(kRightDoor);
    EXPECT_THAT(heard(room.engine), ElementsAre("effect slideClose"));
    EXPECT_FALSE(room.insideOn());
    EXPECT_TRUE(room.dirtOn());
    // Closing blocks presses too, even on the hinged door; the same press works after the
    // one-second wait.
    room.press(kClosedDoor);
    EXPECT_FALSE(room.hingedOpen());
    room.seconds(1);
    room.press(kClosedDoor);
    EXPECT_TRUE(room.hingedOpen());
    EXPECT_EQ(bedroom.openDoor, std::vector<bool>{true});
}

// Entry 1 of the kitchen's list follows the right sliding door: opening turns {false, false} into
// {false, true} and closing turns it back. The sliding doors hold each other shut through their
// boxes: while one is open its neighbour's box is off, so a press there does not open it.
TEST(DoorSequence, ThreeDoorCupboardOpensOneSlidingDoorAtATime) {
    Cupboard<DoorScript1> room("5. Kitchen Scene");
    auto& kitchen = room.addController<KitchenScript>({false, false}, {"a", "b"});
    auto& left = room.door->slidingDoorLeft;
    auto& right = room.door->slidingDoorRight;

    room.press(kRightDoor);
    EXPECT_EQ(kitchen.openDoor, (std::vector<bool>{false, true}));
    EXPECT_FALSE(room.boxOn(left));
    // Waits past the one-second move, so that the left door's refusal comes from the open right
    // door and not from the block during movement.
    room.seconds(1.1);
    room.press(kLeftDoor);
    EXPECT_FALSE(room.door->slidingDoors.leftOpen);
    EXPECT_FALSE(room.dirtOn());

    room.press(kRightDoor);  // closing
    EXPECT_TRUE(room.dirtOn());
    // 0.9 s and then 0.2 s bracket the closing time: the dirt is back at once, but the left box
    // returns between 0.9 s and 1.1 s after the press.
    room.seconds(0.9);
    EXPECT_FALSE(room.boxOn(left)) << "the left door waits until the right one has closed";
    room.seconds(0.2);
    EXPECT_TRUE(room.boxOn(left));
    EXPECT_EQ(kitchen.openDoor, (std::vector<bool>{false, false}));
    // Drops the right door's sounds so that the next check sees the left door's alone.
    heard(room.engine);

    // The left door: same moves, reports nothing, never locks.
    kitchen.openDoor.clear();
    // The controller's list is empty from here on, the state that locks the hinged door in the
    // lounge; the left door has to open and close without an entry.
    room.press(kLeftDoor);
    EXPECT_TRUE(room.door->slidingDoors.leftOpen);
    EXPECT_EQ(left->get<Animator>()->state(), "OpenDoorAnimation");
    EXPECT_FALSE(room.boxOn(right));
    EXPECT_FALSE(room.dirtOn());
    EXPECT_THAT(heard(room.engine), ElementsAre("loop slideOpen"));
    room.seconds(1);
    EXPECT_THAT(heard(room.engine), ElementsAre("stopLoop slideOpen"));
    EXPECT_TRUE(room.insideOn());
    room.press(kRightDoor);
    EXPECT_FALSE(room.door->slidingDoors.rightOpen);

    room.press(kLeftDoor);
    EXPECT_EQ(left->get<Animator>()->state(), "CloseDoorAnimation");
    EXPECT_FALSE(room.insideOn());
    EXPECT_TRUE(room.dirtOn());
    room.seconds(1);
    EXPECT_TRUE(room.boxOn(right));
    // Still set after a full open and close with the list empty, so no lock was applied.
    EXPECT_TRUE(left);
    EXPECT_TRUE(kitchen.openDoor.empty());
}

// doorScript leaves the left door out in both directions: a press on it does not start its
// animator, and opening the right door does not switch off its box, as happens with DoorScript1.
TEST(DoorSequence, TheTwoDoorCupboardIgnoresItsLeftDoor) {
    Cupboard<doorScript> room("4. Bedroom Scene");
    room.addController<BedroomScript>({false, false}, {"a", "b"});
    room.press(kLeftDoor);
    EXPECT_FALSE(room.door->slidingDoors.leftOpen);
    EXPECT_FALSE(room.door->slidingDoorLeft->get<Animator>()->enabled());
    room.press(kRightDoor);
    EXPECT_TRUE(room.boxOn(room.door->slidingDoorLeft));
}

TEST(DoorSequence, ALockedHingedDoorNeverOpensAgain) {
    Cupboard<doorScript> room("3. Lounge Scene");
    auto& lounge = room.addController<LoungeScript>({false}, {"a"});
    room.press(kClosedDoor);
    EXPECT_EQ(lounge.openDoor, std::vector<bool>{true});
    lounge.openDoor.clear();  // the task has finished while the door stood open
    // The close still works with the list empty. Its sound is drained next, so the later check
    // covers just the third press.
    room.press(kOpenDoor);
    heard(room.engine);

    test::LogCapture log;
    room.press(kClosedDoor);
    room.seconds(1);
    EXPECT_FALSE(room.hingedOpen());
    // Looked up by name because a lock empties references on the door component.
    EXPECT_TRUE(room.engine.find("close")->activeSelf());
    EXPECT_FALSE(room.insideOn());
    EXPECT_THAT(heard(room.engine), IsEmpty());
    EXPECT_THAT(log.lines, IsEmpty());
}

TEST(DoorSequence, ALockedSlidingDoorNeverMovesAgain) {
    Cupboard<doorScript> room("4. Bedroom Scene");
    auto& bedroom = room.addController<BedroomScript>({false}, {"Indicator (9)"});
    // Bound before the lock: slidingDoorRight is empty after the close, and the door object is
    // still needed to read its animator state.
    Object& right = *room.door->slidingDoorRight;
    room.press(kRightDoor);
    room.seconds(1);
    room.press(kRightDoor);
    room.seconds(1);
    ASSERT_FALSE(room.door->slidingDoorRight);
    heard(room.engine);
    room.press(kRightDoor);
    room.seconds(1);
    // The state is still the closing one, so the third press did not start the opening animation
    // again.
    EXPECT_EQ(right.get<Animator>()->state(), "CloseDoor1Animation");
    EXPECT_THAT(heard(room.engine), IsEmpty());
    EXPECT_EQ(bedroom.openDoor, std::vector<bool>{true});
    room.press(kClosedDoor);
    EXPECT_TRUE(room.hingedOpen()) << "the hinged door is not held up by a lock";
}

TEST(DoorSequence, ASwitchedOffDoorIgnoresPressesButFinishesItsMove) {
    Cupboard<doorScript> room("4. Bedroom Scene");
    room.addController<BedroomScript>({false}, {"Indicator (10)a"});
    room.press(kRightDoor);
    // Switched off in mid-slide. The wait that follows lets the move end, so the two later presses
    // are refused because the component is off and not because a door is moving.
    room.door->setEnabled(false);
    room.seconds(1);
    EXPECT_TRUE(room.insideOn());
    EXPECT_FALSE(room.door->slidingDoorRight->get<Animator>()->enabled());
    room.press(kClosedDoor);
    room.press(kRightDoor);
    EXPECT_FALSE(room.hingedOpen());
    EXPECT_TRUE(room.door->slidingDoors.rightOpen);
    room.door->setEnabled(true);
    room.press(kClosedDoor);
    EXPECT_TRUE(room.hingedOpen());
}

// A sliding door in a scene without the controller it tells still moves and frees presses.
TEST(DoorSequence, SlidingDoorWithoutItsControllerStillMoves) {
    Cupboard<doorScript> room("6. Washroom Scene");
    test::LogCapture log;
    room.press(kRightDoor);
    room.seconds(1);
    room.press(kRightDoor);
    room.seconds(1);
    // One line for the opening and one for the closing: the absent controller is reported on each
    // move, yet it holds up neither the move nor the release of presses.
    EXPECT_THAT(log.lines, ElementsAre("no room controller on the main camera",
                                       "no room controller on the main camera"));
    EXPECT_TRUE(room.door->slidingDoorRight);
    room.press(kClosedDoor);
    EXPECT_TRUE(room.hingedOpen());
}

// A sliding door stays shut while the dirt on its front waits to be cleaned: opened, it would
// switch off a stain that still shows, and the sponge would rub it for ever.
TEST(DoorSequence, SlidingDoorsStayShutUntilTheirDirtIsCleaned) {
    Cupboard<DoorScript1> room("5. Kitchen Scene");
    auto& kitchen = room.addController<KitchenScript>({false, false}, {"a", "b"});
    kitchen.dirts.push_back(room.door->dirt);
    // Both doors are tried against the same stain. An opening door switches the dirt off at once,
    // so dirt that still shows confirms that nothing opened.
    for (Vec2 door : {kRightDoor, kLeftDoor}) {
        room.press(door);
        room.seconds(1.1);
        EXPECT_FALSE(room.door->slidingDoors.rightOpen || room.door->slidingDoors.leftOpen);
        EXPECT_TRUE(room.dirtOn());
    }
    kitchen.dirts.clear();  // cleaned
    // The press refused in the loop works as soon as the list no longer holds the dirt.
    room.press(kRightDoor);
    EXPECT_TRUE(room.door->slidingDoors.rightOpen);
}

}  // namespace
}  // namespace tn
