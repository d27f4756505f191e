#pragma once
// Turns a recipe into 16-bit samples, the same bytes on every run: noise comes from a generator
// seeded by the clip's name.
#include <cstdint>
#include <vector>

#include "tools/sfx/recipe.h"

namespace tn::sfx {

// Every clip is scaled to this loudness plus its recipe's gain.
constexpr double kHouseLoudnessDb = -20;
// Clips must stay this far under full scale.
constexpr double kPeakLimitDb = -3;
// One-shots fade in and out over this time so that they start and stop without a click.
constexpr double kFadeSeconds = 0.005;

// Throws std::runtime_error when the clip would be silent or its peak would pass the limit.
std::vector<int16_t> render(const Recipe& recipe);

}  // namespace tn::sfx
