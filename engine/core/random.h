#pragma once
#include <cstdint>
#include <random>

namespace tn {

// The game's one source of chance; seeded so that a run can be replayed.
class Random {
public:
    explicit Random(uint64_t seed = 1) : gen_(seed) {}
    void seed(uint64_t s) { gen_.seed(s); }
    // An integer in [min, max); min when the range is empty.
    int range(int min, int max);
    // A float in [min, max].
    float range(float min, float max);
    float value() { return range(0.0f, 1.0f); }

private:
    std::mt19937_64 gen_;
};

}  // namespace tn
