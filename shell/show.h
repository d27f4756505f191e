#pragma once
#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace tn {

// Shows or hides an object that may be none.
inline void show(const Ref<Object>& item, bool on) {
    if (item) item->setActive(on);
}

}  // namespace tn
