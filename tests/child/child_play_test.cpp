// The rooms a small child can play through today, played by the child player on a few seeds:
// every step finished, within five minutes and at most one failed mini-game run a room.
#include <gtest/gtest.h>

#include "rooms/core/room_controller.h"
#include "tests/child/child_bounds.h"
#include "tests/child/child_game.h"

namespace tn::test {
namespace {

TEST(ChildPlay, EveryRoomFinishesWithinAChildsBounds) {
    for (const player::RoomPlay& room : player::roomPlays()) {
        const std::string name = room.name;
        std::vector<player::RoomRecord> runs;
        runs.reserve(3);
        for (uint64_t seed : {1, 2, 3}) {
            runs.push_back(playRoomAsAChild(room, seed));
            const player::RoomRecord& r = runs.back();
            for (const auto& s : r.steps)
                EXPECT_TRUE(s.done) << room.name << " seed " << seed << ": " << s.name << ", "
                                    << s.tries << " tries in " << s.seconds << " s";
            EXPECT_LE(secondsOf(r), kMostSecondsInARoom) << room.name << " seed " << seed;
        }
        EXPECT_TRUE(withinBounds(runs)) << room.name;
    }
}

// A child who stops at the start of any step is shown a hint within the game's idle time and
// the few seconds a part takes to come in, in every room the player plays.
TEST(ChildPlay, AChildWhoStopsIsShownAHintAtEveryStep) {
    constexpr double kPatience = RoomController::kIdleHintSeconds + 4;
    for (const player::RoomPlay& room : player::roomPlays()) {
        const player::RoomRecord r = playRoomAsAChild(room, 1, false, kPatience);
        for (const auto& s : r.steps) {
            if (s.name == "the level-end button") continue;  // the one button on screen
            EXPECT_GE(s.hintAfter, 0) << room.name << ": " << s.name;
        }
    }
}

}  // namespace
}  // namespace tn::test
