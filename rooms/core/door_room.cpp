/*
 * Guards the two lists that a room lends to its doors, which are held by reference, so a write
 * through set() lands in the room's own list. An entry outside either list is logged and skipped.
 */
#include "rooms/core/door_room.h"

#include "engine/core/log.h"

namespace tn {

void DoorRoom::set(int entry, bool open) {
    if (entry < 0 || entry >= count()) {
        Log::line("openDoor has no entry " + std::to_string(entry));
        return;
    }
    openDoor_[static_cast<size_t>(entry)] = open;
}

bool DoorRoom::indicatorNamed(int position, std::string_view name) const {
    const Object* hint = position >= 0 && static_cast<size_t>(position) < indicators_.size()
                             ? indicators_[static_cast<size_t>(position)].get()
                             : nullptr;
    if (!hint) {
        Log::line("placingIndicators has no entry " + std::to_string(position));
        return false;
    }
    return hint->name == name;
}

std::optional<int> DoorRoom::findIndicator(int from, int to, std::string_view name) const {
    const int step = from <= to ? 1 : -1;
    // The end is tested after the name, so both ends are tried: 2 to 0 tries 2, 1, 0.
    for (int p = from;; p += step) {
        if (indicatorNamed(p, name)) return p;
        if (p == to) return std::nullopt;
    }
}

}  // namespace tn
