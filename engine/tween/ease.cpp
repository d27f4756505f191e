/*
 * Turns tween progress into eased progress with one formula per curve, keeping no state. ease()
 * settles the ends first, so the formulas only see values strictly between 0 and 1 and need not be
 * exact at the ends themselves.
 */
#include "engine/tween/ease.h"

#include <cmath>

namespace tn {
namespace {

constexpr float kPi = 3.14159265358979f;

float outBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    auto arc = [](float u, float top) { return n * u * u + top; };
    // Neighbouring arcs meet at 1: at t = 1 / 2.75 the first gives 7.5625 / 7.5625 = 1 and the
    // second 0.25 + 0.75 = 1.
    if (t < 1 / d) return arc(t, 0);
    if (t < 2 / d) return arc(t - 1.5f / d, 0.75f);
    if (t < 2.5f / d) return arc(t - 2.25f / d, 0.9375f);
    return arc(t - 2.625f / d, 0.984375f);
}

}  // namespace

float ease(Ease curve, float t) {
    if (!(t > 0)) return 0;  // NaN too
    if (t >= 1) return 1;
    float u = 1 - t;
    switch (curve) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - u * u;
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : 1 - 2 * u * u;
        case Ease::OutBack: {
            constexpr float c = 1.70158f;
            // Above 1 while u < c / (c + 1), about 0.63, so the overshoot starts near t = 0.37.
            return 1 + (c + 1) * -u * u * u + c * u * u;
        }
        case Ease::OutElastic:
            // Near t = 1 this still gives about 1.0005, so the early return is what makes the end
            // exact.
            return std::pow(2.0f, -10 * t) * std::sin((10 * t - 0.75f) * (2 * kPi / 3)) + 1;
        case Ease::OutBounce:
            return outBounce(t);
    }
    return t;
}

}  // namespace tn
