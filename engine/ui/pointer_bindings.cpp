/*
 * Asks the engine for the UiSystem when attached, and on cloning passes every binding through the
 * clone map.
 */
#include "engine/ui/pointer_bindings.h"

#include "engine/core/engine.h"
#include "engine/ui/ui_system.h"

namespace tn {

void PointerBindings::remapRefs(const CloneMap& map) {
    for (auto* list : {&down, &drag, &up})
        for (MethodBinding& b : *list) b = b.remapped(map);
}

void PointerBindings::onAttach() {
    if (Engine::exists()) Engine::current().system<UiSystem>();
}

}  // namespace tn
