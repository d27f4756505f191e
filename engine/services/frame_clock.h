#pragma once
// The frame number that recording services stamp on what they record; the engine supplies it.
#include <cstdint>
#include <functional>

namespace tn {

using FrameClock = std::function<std::int64_t()>;

}  // namespace tn
