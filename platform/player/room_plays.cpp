/*
 * Ties each room's name and scene to the function that plays it.
 */
#include "platform/player/room_plays.h"

namespace tn::player {

const std::vector<RoomPlay>& roomPlays() {
    // Built on the first call and kept, so returned references stay valid.
    static const std::vector<RoomPlay> rooms = {
        {"lounge", "3. Lounge Scene", playLounge},
        {"bedroom", "4. Bedroom Scene", playBedroom},
        {"kitchen", "5. Kitchen Scene", playKitchen},
        {"washroom", "6. Washroom Scene", playWashroom},
    };
    return rooms;
}

}  // namespace tn::player
