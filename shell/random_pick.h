#pragma once
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace tn {

// One entry of `list` chosen uniformly with the engine's random source. An empty list has
// nothing to choose: null, and a log line naming the list.
template <class T>
const T* pickRandom(const std::vector<T>& list, std::string_view listName) {
    if (list.empty()) {
        Log::line(std::string(listName) + " is empty");
        return nullptr;
    }
    return &list[Engine::current().random.range(0, static_cast<int>(list.size()))];
}

}  // namespace tn
