/*
 * Feeds runs of wins and losses to MiniGameEase and checks the level it reaches and the factor it
 * gives. A miss goes up one level, to 3 at most, and a win goes down one, to 0 at least.
 */
#include "rooms/core/minigame_ease.h"

#include <gtest/gtest.h>

#include <vector>

namespace tn {
namespace {

// Runs, missed (false) or won (true), and the factor of a value whose floor is half.
struct EaseCase {
    const char* what;
    std::vector<bool> runs;
    int level;
    // The factor is 1 - level * (1 - 0.5) / 3, so level 1 gives about 0.833 and level 3 gives 0.5.
    float half;
};

const EaseCase kCases[] = {
    {"as designed at first", {}, 0, 1.0f},
    {"one miss a third of the way", {false}, 1, 1 - 0.5f / 3},
    {"three misses reach the floor", {false, false, false}, 3, 0.5f},
    {"the floor holds after more misses", {false, false, false, false, false}, 3, 0.5f},
    {"a win steps back", {false, false, true}, 1, 1 - 0.5f / 3},
    {"wins never go past the design", {true, true, false, true, true}, 0, 1.0f},
};

TEST(MiniGameEase, MissesEaseAStepAtATimeToTheFloorAndWinsStepBack) {
    for (const EaseCase& c : kCases) {
        SCOPED_TRACE(c.what);
        MiniGameEase ease;
        for (bool won : c.runs) won ? ease.won() : ease.missed();
        EXPECT_EQ(ease.level(), c.level);
        EXPECT_FLOAT_EQ(ease.ease(0.5f), c.half);
        EXPECT_FLOAT_EQ(ease.ease(1.0f), 1.0f) << "a value with no floor stays as designed";
    }
}

}  // namespace
}  // namespace tn
