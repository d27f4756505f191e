#pragma once
// A room played by the child player from its start, on a driver in this process.
#include <cstdint>

#include "platform/player/room_plays.h"

namespace tn::test {

// With `trace`, every command and the start of its answer go to standard error. With
// `standStill`, the child stands still at each step's start, up to that long, until a hint shows.
player::RoomRecord playRoomAsAChild(const player::RoomPlay& room, uint64_t seed, bool trace = false,
                                    double standStill = 0);

}  // namespace tn::test
