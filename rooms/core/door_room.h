#pragma once
#include <optional>
#include <string_view>

namespace tn {

class RoomController;

// What a cupboard door sees of its room: the controller on the main camera, with its
// `openDoor` entries (one per placing area still waiting) and the placing hints in the same
// order. A door knows its area by the name of the area's placing hint.
class DoorRoom {
public:
    // The room controller on the main camera when its room has cupboards; none otherwise
    // (with a log line when there is no room controller at all).
    static std::optional<DoorRoom> find();

    // The entry of the waiting area whose placing hint is named `hint`; none when no waiting
    // area has it (its area is full, or the content names no such hint).
    std::optional<size_t> entryOf(std::string_view hint) const;
    void set(size_t entry, bool open);

private:
    explicit DoorRoom(RoomController& room) : room_(room) {}
    RoomController& room_;
};

}  // namespace tn
