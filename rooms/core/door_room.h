#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/render/camera.h"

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

// The controller of kind C on the main camera; none, with a log line, when it is not there.
template <class C>
std::optional<DoorRoom> findDoorRoom(const char* kind) {
    Camera* camera = Camera::main();
    C* controller = camera ? camera->object().get<C>() : nullptr;
    if (!controller) {
        Log::line(std::string("no ") + kind + " on the main camera");
        return std::nullopt;
    }
    return DoorRoom(controller->openDoor, controller->placingIndicators);
}

}  // namespace tn
