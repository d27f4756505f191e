#pragma once
#include <string>

#include "engine/core/object.h"
#include "engine/core/ref.h"

// A method of a behaviour named in the content (a button's click, an animation event, a pointer
// event), called as the content says: by object, class and method name, with an optional int.
namespace tn {

struct MethodBinding {
    Ref<Object> target;
    std::string component;  // class name; empty = the first behaviour that has the method
    std::string method;
    int arg = 0;
    bool hasArg = false;

    // Calls it; returns false (with a log line) when the target or method is gone.
    bool invoke() const;
    // The same binding pointed at a clone's objects.
    MethodBinding remapped(const class CloneMap& map) const;
};

// Calls `method` on the first live behaviour of `target` that has it (of class `component` when
// given). A method taking an int gets `arg`. Returns false when none has it.
bool invokeMethod(Object& target, const std::string& component, const std::string& method,
                  int arg = 0);

}  // namespace tn
