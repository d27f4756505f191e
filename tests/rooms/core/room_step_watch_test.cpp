/*
 * Checks midStep() against a table of room states. Each row starts a new lounge game, writes the
 * flags, held tool, task list and button straight into the RoomController, then asks the watch on
 * PlayTime without requesting a frame in between, so the answer rests on the state as set and not
 * on the play that would lead to it.
 */
#include "rooms/core/room_step_watch.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "rooms/core/room_controller.h"
#include "tests/support/hosted_game.h"

namespace tn::test {
namespace {

// The room's state as the content and the driver name it, set on the shipped lounge: the rest
// waits while the child is in the middle of a step, and only then.
TEST(RoomStepWatchTest, MidStepWhileHoldingInAPopUpMovingOrCelebrating) {
    const struct {
        const char* what;
        std::vector<std::pair<const char*, bool>> flags;
        bool holding;
        bool tasksLeft;
        bool buttonShown;
        // A shown button outweighs stop and an empty task list, but not an open pop-up: exit, stop
        // and button give false, while exit, popUpOn and button give true.
        bool midStep;
    } kCases[] = {
        {"nothing going on", {}, false, true, false, false},
        {"a tool in the hand", {{"stop", true}}, true, true, false, true},
        {"a pop-up open", {{"popUpOn", true}}, false, true, false, true},
        {"a step still moving", {{"stop", true}}, false, true, false, true},
        {"the last task gone, the level's end next", {}, false, false, false, true},
        {"the level's celebration", {{"exit", true}, {"stop", true}}, false, false, false, true},
        {"the level's button shown", {{"exit", true}, {"stop", true}}, false, false, true, false},
        {"the mini-game again after the level",
         {{"exit", true}, {"popUpOn", true}},
         false,
         false,
         true,
         true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        HostedGame game("3. Lounge Scene");
        game.start();
        RoomController& room = *game.find("Main Camera").get<RoomController>();
        for (const auto& [name, on] : c.flags) room.classInfo().field(name)->set(room, {on});
        if (c.holding) room.selectedItem = &game.find("Cleaning/mop");
        // The other rows keep the tasks the lounge scene starts with.
        if (!c.tasksLeft) room.classInfo().field("tasks")->set(room, {FieldList{}});
        room.button->setActive(c.buttonShown);
        EXPECT_EQ(game.find("PlayTime").get<RoomStepWatch>()->midStep(), c.midStep);
    }
}

}  // namespace
}  // namespace tn::test
