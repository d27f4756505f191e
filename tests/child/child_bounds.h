#pragma once
// What a room must be for a small child: every seeded run finished, at most one failed
// mini-game run per run on average, no run longer than five minutes of play.
#include <vector>

#include "platform/player/child.h"

namespace tn::test {

constexpr double kMostSecondsInARoom = 300;
constexpr double kMostFailedRunsPerRoom = 1;

double secondsOf(const player::RoomRecord& r);
bool withinBounds(const std::vector<player::RoomRecord>& runs);

}  // namespace tn::test
