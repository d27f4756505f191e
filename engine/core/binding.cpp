/*
 * Finds a method by name at the moment of the call: invoke checks that the target still exists,
 * then invokeMethod asks the class info of each of its behaviours in turn. Nothing is cached, so
 * every call searches again.
 */
#include "engine/core/binding.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"

namespace tn {

bool invokeMethod(Object& target, const std::string& component, const std::string& method,
                  int arg) {
    for (Behaviour* b : target.getAll<Behaviour>()) {
        // A behaviour of the right class that lacks the method does not end the search.
        if (!component.empty() && b->classInfo().name != component) continue;
        if (const MethodInfo* m = b->classInfo().method(method)) {
            m->call(*b, arg);
            return true;
        }
    }
    return false;
}

bool MethodBinding::invoke() const {
    Object* o = target.get();
    if (!o) {
        Log::line("binding " + method + ": target is gone");
        return false;
    }
    if (!invokeMethod(*o, component, method, arg)) {
        Log::line("binding: " + o->name + " has no method " + method);
        return false;
    }
    return true;
}

MethodBinding MethodBinding::remapped(const CloneMap& map) const {
    MethodBinding b = *this;
    b.target = map.map(target);
    return b;
}

}  // namespace tn
