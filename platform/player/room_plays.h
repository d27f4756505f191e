#pragma once
// Each room played by a child from its start to its level-end button, every step recorded in
// the child's record; false when a step was not done in its time.
#include <vector>

#include "platform/player/child.h"

namespace tn::player {

bool playLounge(Child& c);
bool playBedroom(Child& c);
bool playKitchen(Child& c);
bool playWashroom(Child& c);

struct RoomPlay {
    const char* name;
    const char* scene;
    bool (*play)(Child&);
};
// The rooms in the order the game opens them.
const std::vector<RoomPlay>& roomPlays();

}  // namespace tn::player
