/*
 * Turns the seeded generator's output into ranged numbers; an empty range draws nothing from it.
 */
#include "engine/core/random.h"

namespace tn {

int Random::range(int min, int max) {
    if (max <= min) return min;
    // The distribution includes both ends, hence max - 1: range(0, 3) gives 0, 1 or 2.
    return std::uniform_int_distribution<int>(min, max - 1)(gen_);
}

float Random::range(float min, float max) {
    if (max <= min) return min;
    float t = std::uniform_real_distribution<float>(0.0f, 1.0f)(gen_);
    return min + (max - min) * t;
}

}  // namespace tn
