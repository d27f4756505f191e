// The rooms a small child can play through today, played by the child player on a few seeds:
// every step finished, within five minutes and at most one failed mini-game run a room.
#include <gtest/gtest.h>

#include "tests/child/child_bounds.h"
#include "tests/child/child_game.h"

namespace tn::test {
namespace {

TEST(ChildPlay, TheLoungeTheBedroomAndTheKitchenFinishWithinAChildsBounds) {
    for (const player::RoomPlay& room : player::roomPlays()) {
        const std::string name = room.name;
        if (name != "lounge" && name != "bedroom" && name != "kitchen") continue;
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

}  // namespace
}  // namespace tn::test
