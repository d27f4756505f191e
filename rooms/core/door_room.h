#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace tn {

// What a cupboard door sees of its room's controller: which cupboards are open, one entry per
// placing area still waiting, and the names of the placing hints in the same order. Positions
// that do not exist are never read or written; each such attempt leaves a log line.
class DoorRoom {
public:
    DoorRoom(std::vector<bool>& openDoor, const std::vector<Ref<Object>>& placingIndicators)
        : openDoor_(openDoor), indicators_(placingIndicators) {}

    int count() const { return static_cast<int>(openDoor_.size()); }
    void set(int entry, bool open);
    // A missing hint is named nothing.
    bool indicatorNamed(int position, std::string_view name) const;
    // The first position from `from` to `to` (counting up or down, both included) whose hint
    // is named `name`, or none.
    std::optional<int> findIndicator(int from, int to, std::string_view name) const;

private:
    std::vector<bool>& openDoor_;
    const std::vector<Ref<Object>>& indicators_;
};

// The two kinds of cupboard: a hinged door with a sliding door on the right (`doorScript`), and
// a hinged door between two sliding doors (`DoorScript1`).
enum class CupboardKind { TwoDoors, ThreeDoors };
enum class DoorMove { HingedOpened, HingedClosed, SlidingOpened, SlidingClosed };

// What a door tells its room: which cupboard, which move, and the name of the hinged door's
// object that was pressed (the closed one on opening, the open one on closing).
struct DoorReport {
    CupboardKind cupboard;
    DoorMove move;
    std::string_view doorName;
};

// A closing report may lock the door for the rest of the level.
enum class DoorAnswer { Stays, Locks };

}  // namespace tn
