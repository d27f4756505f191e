#include "rooms/kitchen/destroy_object.h"

#include "engine/physics/collider_2d.h"
#include "rooms/kitchen/kitchen_script.h"

namespace tn {

void DestroyObject::describe(ClassBuilder<DestroyObject>& /*c*/) {}
TN_REGISTER_BEHAVIOUR(DestroyObject);

// The very object that fell goes: every copy of a food has its template's name, so a name
// would take the first copy in the list instead.
void DestroyObject::onTriggerEnter(Collider2D& other) {
    if (auto* kitchen = roomOnCamera<KitchenScript>(engine())) kitchen->itemFell(other.object());
}

}  // namespace tn
