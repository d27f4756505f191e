/*
 * A component on no object is not live.
 */
#include "engine/core/component.h"

#include "engine/core/object.h"

namespace tn {

bool Component::isLive() const {
    return object_ && object_->activeInHierarchy();
}

}  // namespace tn
