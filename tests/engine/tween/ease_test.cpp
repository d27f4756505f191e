/*
 * Checks the easing curves through ease() in three ways: exact values at and beyond both ends,
 * sample points that tell the shapes apart, and overshoot for the two curves that pass their
 * target.
 */
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tn {
namespace {

// A curve left out of this list escapes the end and clamp checks.
constexpr Ease kAll[] = {Ease::Linear,  Ease::InQuad,     Ease::OutQuad,  Ease::InOutQuad,
                         Ease::OutBack, Ease::OutElastic, Ease::OutBounce};

TEST(Ease, EveryCurveStartsAtZeroAndEndsExactlyAtOneAndClampsOutsideTheRange) {
    for (Ease c : kAll) {
        SCOPED_TRACE(int(c));
        EXPECT_EQ(ease(c, 0), 0.0f);
        // Exact equality matters, because tweens are expected to land on their end value without
        // rounding error.
        EXPECT_EQ(ease(c, 1), 1.0f);
        EXPECT_EQ(ease(c, -0.5f), 0.0f);
        EXPECT_EQ(ease(c, 3), 1.0f);
        // NaN counts as the start of the curve.
        EXPECT_EQ(ease(c, NAN), 0.0f);
        // No jump just inside the ends.
        EXPECT_NEAR(ease(c, 1e-4f), 0, 0.01);
        EXPECT_NEAR(ease(c, 1 - 1e-4f), 1, 0.01);
    }
}

TEST(Ease, CurvesHaveTheirShapes) {
    struct Case {
        Ease curve;
        float t, expected;
    };
    // OutQuad at 0.5 gives 1 - 0.5 * 0.5 = 0.75. OutBounce first touches 1 at 1 / 2.75.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},         {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},       {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},   {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::OutBounce, 1 / 2.75f, 1.0f}, {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutElastic, 0.075f, 1.0f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << int(k.curve) << " at " << k.t);
        EXPECT_NEAR(ease(k.curve, k.t), k.expected, 1e-4);
    }
}

TEST(Ease, BackAndElasticOvershootTheEnd) {
    for (Ease c : {Ease::OutBack, Ease::OutElastic}) {
        float peak = 0;
        for (int i = 0; i <= 100; ++i) peak = std::max(peak, ease(c, i / 100.0f));
        EXPECT_GT(peak, 1.05f) << int(c);
    }
}

}  // namespace
}  // namespace tn
