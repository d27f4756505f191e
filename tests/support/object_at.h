#pragma once
// The object at a path, for tests. A missing one ends the test there: the exception fails it with
// the path, and nothing is dereferenced.
#include <stdexcept>
#include <string>

#include "engine/core/engine.h"

namespace tn::test {

inline Object& objectAt(const Engine& engine, const std::string& path) {
    Object* o = engine.find(path);
    if (!o) throw std::runtime_error("no object at " + path);
    return *o;
}

}  // namespace tn::test
