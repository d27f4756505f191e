#pragma once
// A room played by the child player from its start, on a driver in this process.
#include <cstdint>

#include "platform/player/room_plays.h"

namespace tn::test {

// With `trace`, every command and the start of its answer go to standard error.
player::RoomRecord playRoomAsAChild(const player::RoomPlay& room, uint64_t seed,
                                    bool trace = false);

}  // namespace tn::test
