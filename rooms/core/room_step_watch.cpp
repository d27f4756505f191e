#include "rooms/core/room_step_watch.h"

#include <string_view>
#include <variant>

#include "rooms/core/room_controller.h"

namespace tn {
namespace {

FieldValue fieldOf(const Behaviour& b, std::string_view name) {
    const FieldInfo* field = b.classInfo().field(name);
    return field ? field->get(b) : FieldValue{};
}

bool flag(const Behaviour& b, std::string_view name) {
    const FieldValue v = fieldOf(b, name);
    const bool* on = std::get_if<bool>(&v.v);
    return on && *on;
}

const Object* objectOf(const Behaviour& b, std::string_view name) {
    const FieldValue v = fieldOf(b, name);
    const auto* object = std::get_if<Ref<Object>>(&v.v);
    return object ? object->get() : nullptr;
}

}  // namespace

void RoomStepWatch::describe(ClassBuilder<RoomStepWatch>& c) {
    c.field("room", &RoomStepWatch::room);
}
TN_REGISTER_BEHAVIOUR(RoomStepWatch);

bool RoomStepWatch::midStep() const {
    const RoomController* controller = room ? room->get<RoomController>() : nullptr;
    if (!controller) return false;
    const RoomController& r = *controller;
    if (objectOf(r, "selectedItem") || flag(r, "popUpOn")) return true;
    // The last task gone: the level's end starts at the room's next tick.
    const FieldValue tasks = fieldOf(r, "tasks");
    const auto* left = std::get_if<FieldList>(&tasks.v);
    if (left && left->empty() && !flag(r, "exit")) return true;
    // Once the level is over `stop` may stay set for good: its end is the button showing.
    if (flag(r, "exit")) {
        const Object* button = objectOf(r, "button");
        return button && !button->activeSelf();
    }
    return flag(r, "stop");
}

}  // namespace tn
