// What the cupboard doors tell the room they stand in: each door knows its placing area by the
// area's hint; opening sets that area's `openDoor` entry, closing clears it, and closing once
// the area is full locks the door.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "rooms/bedroom/bedroom_script.h"
#include "rooms/core/door_script.h"
#include "rooms/core/door_script1.h"
#include "rooms/kitchen/kitchen_script.h"
#include "rooms/lounge/lounge_script.h"
#include "rooms/washroom/washroom_script.h"
#include "tests/engine/services/log_capture.h"
#include "tests/rooms/doors/door_fixture.h"

namespace tn {
namespace {

using test::Cupboard;
using test::kClosedDoor;
using test::kOpenDoor;
using test::kRightDoor;
using ::testing::ElementsAre;
using Bools = std::vector<bool>;
using Names = std::vector<std::string>;

std::string describe(const std::string& hint, const Bools& list) {
    std::string s = "\"" + hint + "\" / [";
    for (bool b : list) s += b ? "T" : "F";
    return s + "]";
}

struct Case {
    Names hints;  // the room's placing hints, in the order of `openDoor`
    Bools before;
    std::string areaHint;  // the door's
    Bools afterOpening;
    // The placing task may fill areas while the door stands open: what it left.
    Names hintsBeforeClosing;
    Bools beforeClosing;
    Bools afterClosing;
    bool locks;
};

const Case kCases[] = {
    // The door's area is found by its hint wherever it stands in the lists.
    {{"a", "b"},
     {false, false},
     "b",
     {false, true},
     {"a", "b"},
     {false, true},
     {false, false},
     false},
    {{"a", "b", "c"},
     {false, false, true},
     "a",
     {true, false, true},
     {"b", "c"},
     {false, true},
     {false, true},
     true},
    // An area filled while the door stood open: the other area moved up, this door locks.
    {{"a", "b"}, {false, false}, "b", {false, true}, {"a"}, {false}, {false}, true},
    // The last area filled: the lists are empty and the door locks.
    {{"a"}, {false}, "a", {true}, {}, {}, {}, true},
    // A hint without its entry (the lists are shorter than the hints) counts as no area.
    {{"a", "b"}, {false}, "b", {false}, {"a", "b"}, {false}, {false}, true},
    // A door that names no area tells nothing and never locks.
    {{"a"}, {false}, "", {false}, {}, {}, {}, false},
};

TEST(DoorReports, HingedDoorSetsAndClearsTheEntryOfItsAreaAndLocksWhenItIsFull) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(describe(c.areaHint, c.before));
        Cupboard<doorScript> room("any scene");
        auto& ctl = room.addController<LoungeScript>(c.before, c.hints);
        room.door->doorAreaHint = c.areaHint;
        room.press(kClosedDoor);
        EXPECT_TRUE(room.hingedOpen());
        EXPECT_EQ(ctl.openDoor, c.afterOpening);
        room.setHints(ctl, c.hintsBeforeClosing, c.beforeClosing);
        room.press(kOpenDoor);
        EXPECT_FALSE(room.hingedOpen());
        EXPECT_EQ(ctl.openDoor, c.afterClosing);
        EXPECT_EQ(room.door->doorClose == nullptr, c.locks);
    }
}

// Opens the right sliding door, lets it finish, closes it and lets the closing finish.
template <class Door, class Controller>
void checkSliding(const Case& c) {
    SCOPED_TRACE(describe(c.areaHint, c.before));
    Cupboard<Door> room("any scene");
    auto& ctl = room.template addController<Controller>(c.before, c.hints);
    room.door->slidingDoorAreaHint = c.areaHint;
    room.press(kRightDoor);
    EXPECT_EQ(ctl.openDoor, c.afterOpening);
    room.seconds(1.1);
    room.setHints(ctl, c.hintsBeforeClosing, c.beforeClosing);
    room.press(kRightDoor);
    room.seconds(0.9);
    EXPECT_EQ(ctl.openDoor, c.beforeClosing) << "the closing reports when it has ended";
    EXPECT_TRUE(room.door->slidingDoorRight);
    room.seconds(0.2);
    EXPECT_EQ(ctl.openDoor, c.afterClosing);
    EXPECT_EQ(room.door->slidingDoorRight == nullptr, c.locks);
}

TEST(DoorReports, SlidingDoorsReportTheSameWayOnceTheyHaveClosed) {
    for (const Case& c : kCases) {
        checkSliding<doorScript, BedroomScript>(c);
        checkSliding<DoorScript1, KitchenScript>(c);
    }
}

// The door tells whichever room controller is on the main camera, when its room has cupboards.
TEST(DoorReports, EveryRoomWithCupboardsHearsItsDoorsTheWashroomNone) {
    auto check = [](auto addController, bool told) {
        Cupboard<doorScript> room("any scene");
        RoomController& ctl = addController(room);
        room.door->doorAreaHint = "a";
        room.press(kClosedDoor);
        EXPECT_EQ(ctl.openDoor, (Bools{told}));
        room.press(kOpenDoor);
        EXPECT_TRUE(room.door->doorClose) << "a room without cupboards never locks a door";
    };
    using Room = Cupboard<doorScript>;
    check([](Room& r) -> RoomController& { return r.addController<LoungeScript>({false}, {"a"}); },
          true);
    check([](Room& r) -> RoomController& { return r.addController<BedroomScript>({false}, {"a"}); },
          true);
    check([](Room& r) -> RoomController& { return r.addController<KitchenScript>({false}, {"a"}); },
          true);
    check(
        [](Room& r) -> RoomController& { return r.addController<WashroomScript>({false}, {"a"}); },
        false);
}

TEST(DoorReports, OpeningWithoutItsAreaOrWithoutARoomSaysSoAndStillOpens) {
    {
        Cupboard<doorScript> room("any scene");
        auto& lounge = room.addController<LoungeScript>({false}, {"a"});
        room.door->doorAreaHint = "gone";
        test::LogCapture log;
        room.press(kClosedDoor);
        EXPECT_TRUE(room.hingedOpen());
        EXPECT_EQ(lounge.openDoor, Bools{false});
        EXPECT_THAT(log.lines, ElementsAre("open", "no waiting area has the placing hint gone"));
    }
    Cupboard<doorScript> room("any scene");
    room.door->doorAreaHint = "a";
    test::LogCapture log;
    room.press(kClosedDoor);
    room.press(kOpenDoor);
    EXPECT_THAT(log.lines, ElementsAre("open", "no room controller on the main camera", "close",
                                       "no room controller on the main camera"));
    EXPECT_TRUE(room.door->doorClose) << "without a room there is no full area to lock for";
}

}  // namespace
}  // namespace tn
