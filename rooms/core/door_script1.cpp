/*
 * Publishes the same shared members for the three-door type.
 */
#include "rooms/core/door_script1.h"

namespace tn {

void DoorScript1::describe(ClassBuilder<DoorScript1>& c) {
    describeBase(c);
}
TN_REGISTER_BEHAVIOUR(DoorScript1);

}  // namespace tn
