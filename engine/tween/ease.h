#pragma once

namespace tn {

// Easing curves: progress 0..1 in, eased progress out (0 at 0, 1 at 1; some overshoot between).
enum class Ease {
    Linear,
    InQuad,
    OutQuad,  // the default of every tween
    InOutQuad,
    OutBack,
    OutElastic,
    OutBounce,
};

// Progress outside 0..1 is clamped, so the ends are always exact.
float ease(Ease curve, float t);

}  // namespace tn
