/*
 * Judges a room's runs: an empty list, an unfinished run or one over the time limit fails at once,
 * while failed mini-game runs are averaged, so 3 in three runs pass and 4 do not.
 */
#include "tests/child/child_bounds.h"

namespace tn::test {

double secondsOf(const player::RoomRecord& r) {
    double total = 0;
    for (const auto& s : r.steps) total += s.seconds;
    return total;
}

bool withinBounds(const std::vector<player::RoomRecord>& runs) {
    int failed = 0;
    for (const player::RoomRecord& r : runs) {
        if (!r.done || secondsOf(r) > kMostSecondsInARoom) return false;
        failed += r.failedRuns;
    }
    return !runs.empty() && double(failed) <= kMostFailedRunsPerRoom * double(runs.size());
}

}  // namespace tn::test
