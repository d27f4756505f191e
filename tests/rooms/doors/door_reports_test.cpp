// What the cupboard doors tell their room's controller: which `openDoor` entry an opening
// sets, what a closing clears, and when a closing locks the door instead.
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
using test::kClosedDoor;
using test::kOpenDoor;
using test::kRightDoor;
using Bools = std::vector<bool>;
using Names = std::vector<std::string>;

// The doors compare against these scene names, so they have to match the rooms' own spelling,
// number included.
constexpr const char* kLounge = "3. Lounge Scene";
constexpr const char* kBedroom = "4. Bedroom Scene";
constexpr const char* kKitchen = "5. Kitchen Scene";
constexpr const char* kWashroom = "6. Washroom Scene";

enum class Ctl { Lounge, Bedroom, Kitchen };

template <class Door>
RoomController& addController(Cupboard<Door>& c, Ctl kind, Bools openDoor, const Names& names) {
    switch (kind) {
        case Ctl::Lounge:
            return c.template addController<LoungeScript>(openDoor, names);
        case Ctl::Bedroom:
            return c.template addController<BedroomScript>(openDoor, names);
        case Ctl::Kitchen:
            break;
    }
    return c.template addController<KitchenScript>(openDoor, names);
}

// Labels a failing row, for example "5. Kitchen Scene / close upper 1 / [FF]" for a list of two
// false entries.
std::string describe(const char* scene, const std::string& name, const Bools& list) {
    std::string s = std::string(scene) + " / " + name + " / [";
    for (bool b : list) s += b ? "T" : "F";
    return s + "]";
}

// One row of the hinged door tables. The controller is given apart from the scene, so a row can
// pair a room's controller with a scene that reports to nobody. `indicators` runs parallel to
// `before`: position i of one belongs to position i of the other.
struct HingedCase {
    const char* scene;
    Ctl controller;        // the one on the main camera
    const char* doorName;  // of the closed object when opening, of the open one when closing
    Bools before;
    Names indicators;
    Bools after;
    // Left out in the opening table, where it stays false and is not checked.
    bool locks = false;  // closing only
};

TEST(DoorReports, HingedDoorOpeningSetsTheEntryOfItsScene) {
    const Names bedroomHints{"Indicator (8)", "Indicator (10)", "Indicator (9)"};
    // The lounge and the bedroom's "new" set entry 0 whatever the indicators are called. The
    // bedroom's "new 1" looks for "Indicator (10)" instead: in bedroomHints it stands at position
    // 1, so {F,F,F} becomes {F,T,F}. Without a match, or with a list of four, nothing is set even
    // if the name is there. A closed object with another name, such as "close" in the bedroom or
    // "close upper" in the kitchen, reports nothing.
    const HingedCase kCases[] = {
        {kLounge, Ctl::Lounge, "cupboard", {false, false}, {"a", "b"}, {true, false}},
        {kBedroom, Ctl::Bedroom, "new", {false, false}, {"a", "b"}, {true, false}},
        {kBedroom,
         Ctl::Bedroom,
         "new 1",
         {false, false, false},
         bedroomHints,
         {false, true, false}},
        // Searched from the last position down: the later of two matches wins.
        {kBedroom,
         Ctl::Bedroom,
         "new 1",
         {false, false},
         {"Indicator (10)", "Indicator (10)"},
         {false, true}},
        {kBedroom, Ctl::Bedroom, "new 1", {false}, {"Indicator (10)"}, {true}},
        {kBedroom, Ctl::Bedroom, "new 1", {false, false}, {"a", "b"}, {false, false}},
        {kBedroom,
         Ctl::Bedroom,
         "new 1",
         {false, false, false, false},
         {"Indicator (10)", "b", "c", "d"},
         {false, false, false, false}},
        {kBedroom, Ctl::Bedroom, "close", {false}, {"Indicator (10)"}, {false}},
        {kKitchen, Ctl::Kitchen, "close upper 1", {false, false}, {"a", "b"}, {true, false}},
        {kKitchen, Ctl::Kitchen, "close upper", {false}, {"a"}, {false}},
        // Outside the three rooms nobody is told, whoever sits on the camera.
        {kWashroom, Ctl::Kitchen, "close upper 1", {false}, {"a"}, {false}},
    };
    for (const HingedCase& c : kCases) {
        SCOPED_TRACE(describe(c.scene, c.doorName, c.before));
        Cupboard<doorScript> room(c.scene);
        RoomController& ctl = addController(room, c.controller, c.before, c.indicators);
        // The name has to be in place before the press, because the door reads it while opening.
        room.door->doorClose->name = c.doorName;
        room.press(kClosedDoor);
        EXPECT_TRUE(room.hingedOpen());
        EXPECT_EQ(ctl.openDoor, c.after);
    }
}

TEST(DoorReports, HingedDoorClosingClearsItsEntryOrLocks) {
    // An empty list locks the door in each of the three rooms, provided the open object has a name
    // the room knows; "open 2" neither clears nor locks. With entries left, the bedroom decides by
    // indicator: "open" clears entry 0 when "Indicator (8)" is first, but locks with "Indicator
    // (10)" there. "open 1" clears the entry of "Indicator (10)", locks when no position matches,
    // and with four entries does neither.
    const HingedCase kCases[] = {
        {kLounge, Ctl::Lounge, "open", {}, {}, {}, true},
        {kLounge, Ctl::Lounge, "open", {true, true}, {"a", "b"}, {false, true}},
        {kLounge, Ctl::Lounge, "open 2", {true}, {"a"}, {true}},
        {kBedroom, Ctl::Bedroom, "open 1", {}, {}, {}, true},
        {kBedroom, Ctl::Bedroom, "open", {true, true}, {"Indicator (8)", "b"}, {false, true}},
        {kBedroom, Ctl::Bedroom, "open", {true}, {"Indicator (10)"}, {true}, true},
        // Searched from the first position up: the earlier of two matches is cleared.
        {kBedroom,
         Ctl::Bedroom,
         "open 1",
         {true, true, true},
         {"Indicator (10)", "Indicator (10)", "c"},
         {false, true, true}},
        {kBedroom,
         Ctl::Bedroom,
         "open 1",
         {true, true, true},
         {"a", "b", "Indicator (10)"},
         {true, true, false}},
        {kBedroom, Ctl::Bedroom, "open 1", {true, true}, {"a", "b"}, {true, true}, true},
        {kBedroom,
         Ctl::Bedroom,
         "open 1",
         {true, true, true, true},
         {"Indicator (10)", "b", "c", "d"},
         {true, true, true, true}},
        {kBedroom, Ctl::Bedroom, "open 2", {}, {}, {}},
        {kKitchen, Ctl::Kitchen, "open", {}, {}, {}, true},
        {kKitchen, Ctl::Kitchen, "open upper 1", {true, true}, {"a", "b"}, {false, true}},
        {kKitchen, Ctl::Kitchen, "open", {true}, {"a"}, {true}},
        {kWashroom, Ctl::Kitchen, "open upper 1", {}, {}, {}},
    };
    for (const HingedCase& c : kCases) {
        SCOPED_TRACE(describe(c.scene, c.doorName, c.before));
        Cupboard<doorScript> room(c.scene);
        // The controller starts with an empty list, so the opening has no entry to set and the
        // row's own list can be put in afterwards.
        RoomController& ctl = addController(room, c.controller, {}, c.indicators);
        room.door->doorOpen->name = c.doorName;
        room.press(kClosedDoor);
        ctl.openDoor = c.before;  // what the placing task left while the door stood open
        room.press(kOpenDoor);
        EXPECT_FALSE(room.hingedOpen());
        EXPECT_EQ(ctl.openDoor, c.after);
        // Locking shows as a dropped reference: the door forgets its closed object, while the
        // object itself stays in the scene.
        EXPECT_EQ(room.door->doorClose == nullptr, c.locks);
    }
}

// The kitchen's three-door cupboard opens entry 0 whatever the names and, closing, clears it
// before deciding on the lock.
TEST(DoorReports, ThreeDoorCupboardHingedDoorAlwaysUsesEntryZero) {
    struct Case {
        Bools before;
        Names indicators;
        Bools afterOpening, beforeClosing, afterClosing;
        bool locks;
    };
    // The first row clears entry 0 and stays usable, as "Indicator (8)" is first. The second
    // clears its entry too but locks, having "Indicator (10)" there. The third finds the list
    // empty at closing and locks although "Indicator (8)" is first, so an empty list outweighs the
    // name.
    const Case kCases[] = {
        {{false, false},
         {"Indicator (8)", "b"},
         {true, false},
         {true, false},
         {false, false},
         false},
        {{false}, {"Indicator (10)"}, {true}, {true}, {false}, true},
        {{false}, {"Indicator (8)"}, {true}, {}, {}, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(describe(kKitchen, c.indicators[0], c.before));
        Cupboard<DoorScript1> room(kKitchen);
        auto& kitchen = room.addController<KitchenScript>(c.before, c.indicators);
        // A name that no room looks for shows that this door reports without regard to it.
        room.door->doorClose->name = "any";
        room.press(kClosedDoor);
        EXPECT_EQ(kitchen.openDoor, c.afterOpening);
        // Stands in for what the placing task did to the list while the door was open.
        kitchen.openDoor = c.beforeClosing;
        room.press(kOpenDoor);
        EXPECT_EQ(kitchen.openDoor, c.afterClosing);
        EXPECT_EQ(room.door->doorClose == nullptr, c.locks);
    }
}

// One row for a sliding door. The list is compared twice, after the opening press and after the
// closing has ended, because the two reports come at different times.
struct SlidingCase {
    Bools before;
    Names indicators;
    Bools afterOpening, afterClosing;
    bool locks;
};

// Opens the right sliding door, lets it finish, closes it and lets the closing finish.
template <class Door, class Controller>
void checkSliding(const char* scene, const SlidingCase& c) {
    // The list of indicators may be empty, so its first name is read only when there is one.
    SCOPED_TRACE(describe(scene, c.indicators.empty() ? "" : c.indicators[0], c.before));
    Cupboard<Door> room(scene);
    auto& ctl = room.template addController<Controller>(c.before, c.indicators);
    room.press(kRightDoor);
    EXPECT_EQ(ctl.openDoor, c.afterOpening);
    // Outlasts the opening; a press made while the door still moves would be ignored and the door
    // would never close.
    room.seconds(1.1);
    room.press(kRightDoor);
    // With the two frames of the press this makes 56 frames, about 0.93 s: the 0.8 s slide is over
    // but the door has not reported yet.
    room.seconds(0.9);
    EXPECT_EQ(ctl.openDoor, c.afterOpening) << "the closing reports when it has ended";
    EXPECT_TRUE(room.door->slidingDoorRight);
    // Twelve more frames bring it to 68, about 1.13 s, by which time the closing has been reported
    // and the lock decided.
    room.seconds(0.2);
    EXPECT_EQ(ctl.openDoor, c.afterClosing);
    EXPECT_EQ(room.door->slidingDoorRight == nullptr, c.locks);
}

TEST(DoorReports, SlidingDoorTellsTheBedroomByCount) {
    // The length of the list picks the entry: three set the last, two the second, one or four the
    // first. Only the list of three is cleared again on closing. The shorter lists stay set, and
    // there the indicators decide the lock: "Indicator (10)a" keeps the door usable as the only
    // name or as the second of two, but not as the first of two. The list of four locks.
    const SlidingCase kCases[] = {
        {{false, false, false},
         {"a", "b", "c"},
         {false, false, true},
         {false, false, false},
         false},
        {{false, false}, {"a", "Indicator (10)a"}, {false, true}, {false, true}, false},
        {{false, false}, {"Indicator (10)a", "b"}, {false, true}, {false, true}, true},
        {{false}, {"Indicator (10)a"}, {true}, {true}, false},
        {{false}, {"Indicator (10)"}, {true}, {true}, true},
        {{false, false, false, false},
         {"a", "b", "c", "d"},
         {true, false, false, false},
         {true, false, false, false},
         true},
    };
    for (const SlidingCase& c : kCases) checkSliding<doorScript, BedroomScript>(kBedroom, c);
    // The bedroom is told even from another room's scene.
    checkSliding<doorScript, BedroomScript>(kKitchen, kCases[0]);
}

TEST(DoorReports, ThreeDoorCupboardSlidingDoorTellsTheKitchenByCount) {
    // A single entry is set and stays set; two or three entries use the second, which is cleared
    // on closing. The lock on a single entry runs opposite to the bedroom's: "Indicator (10)"
    // keeps the door usable and "Indicator (10)a" locks it.
    const SlidingCase kCases[] = {
        {{false}, {"Indicator (10)"}, {true}, {true}, false},
        {{false}, {"Indicator (10)a"}, {true}, {true}, true},
        {{false, false}, {"a", "b"}, {false, true}, {false, false}, false},
        {{false, false, false},
         {"a", "b", "c"},
         {false, true, false},
         {false, false, false},
         false},
    };
    for (const SlidingCase& c : kCases) checkSliding<DoorScript1, KitchenScript>(kKitchen, c);
}

// An opening whose entry is gone writes nothing past the end of the list and says so; the
// door still opens, and closing it then locks it.
TEST(DoorReports, OpeningWithoutItsEntryWritesNothing) {
    {
        Cupboard<doorScript> room(kLounge);
        auto& lounge = room.addController<LoungeScript>({}, {});
        // Created after the setup, so the captured lines come from the press alone.
        test::LogCapture log;
        room.press(kClosedDoor);
        EXPECT_TRUE(room.hingedOpen());
        EXPECT_TRUE(lounge.openDoor.empty());
        // The first line is the hinged door's own message on opening; the second replaces the
        // write to the missing entry.
        EXPECT_THAT(log.lines, ::testing::ElementsAre("open", "openDoor has no entry 0"));
    }
    // With no entries at all the list is the same before and after, and the closing ends in a
    // lock.
    const SlidingCase kEmpty{{}, {}, {}, {}, true};
    test::LogCapture log;
    checkSliding<doorScript, BedroomScript>(kBedroom, kEmpty);
    checkSliding<DoorScript1, KitchenScript>(kKitchen, kEmpty);
    // An empty list falls to entry 0 in the bedroom and entry 1 in the kitchen, one line per
    // opening. The exact match also shows that the closings log nothing.
    EXPECT_THAT(log.lines,
                ::testing::ElementsAre("openDoor has no entry 0", "openDoor has no entry 1"));
}

}  // namespace
}  // namespace tn
