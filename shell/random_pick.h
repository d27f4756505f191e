#pragma once
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"

namespace tn {

// One entry of `list` chosen uniformly with `random` (the engine's random source). An empty list
// has nothing to choose: null, and a log line naming the list.
template <class T>
const T* pickRandom(Random& random, const std::vector<T>& list, std::string_view listName) {
    if (list.empty()) {
        Log::line(std::string(listName) + " is empty");
        return nullptr;
    }
    return &list[random.range(0, static_cast<int>(list.size()))];
}

}  // namespace tn
