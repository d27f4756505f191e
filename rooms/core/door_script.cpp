/*
 * Publishes the shared cupboard members for this type and adds none.
 */
#include "rooms/core/door_script.h"

namespace tn {

void doorScript::describe(ClassBuilder<doorScript>& c) {
    describeBase(c);
}
TN_REGISTER_BEHAVIOUR(doorScript);

}  // namespace tn
