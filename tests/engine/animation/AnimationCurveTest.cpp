/*
 * Checks how a curve is evaluated between, on and beyond its keys, and how the helpers and AddKey
 * build those keys. Each test makes its own curve and compares samples with values worked out by
 * hand. A key is written as time, value, arriving slope and leaving slope.
 */
#include "engine/animation/AnimationCurve.h"

#include <gtest/gtest.h>

namespace {

using Engine::AnimationCurve;
using Engine::Keyframe;

TEST(AnimationCurveTest, HoldsTheEndValuesOutsideTheKeys) {
    // The steep slopes are there to expose extrapolation: carried on at 5 per second, time 99
    // would give 8 + 96 * 5 = 488 instead of 8.
    const AnimationCurve curve({{1.0f, 2.0f, 5.0f, 5.0f}, {3.0f, 8.0f, 5.0f, 5.0f}});
    struct Case {
        float time;
        float expected;
    };
    for (const Case& c : {Case{-10.0f, 2.0f}, Case{1.0f, 2.0f}, Case{3.0f, 8.0f}, Case{99.0f, 8.0f}}) {
        EXPECT_FLOAT_EQ(curve.Evaluate(c.time), c.expected) << "at " << c.time;
    }
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(1.0f), 0.0f);
    EXPECT_FLOAT_EQ(AnimationCurve({{2.0f, 7.0f, 0.0f, 0.0f}}).Evaluate(0.0f), 7.0f);
}

TEST(AnimationCurveTest, InterpolatesAsACubicHermiteWithTangentsPerSecond) {
    // Over a span of 2 s, slopes 1 and -1 per second: the Hermite basis scales them by 2.
    const AnimationCurve curve({{0.0f, 0.0f, 0.0f, 1.0f}, {2.0f, 0.0f, -1.0f, 0.0f}});
    // h10(0.5) * 2 * 1 + h11(0.5) * 2 * -1 = 0.125 * 2 + 0.125 * 2 = 0.5
    EXPECT_NEAR(curve.Evaluate(1.0f), 0.5f, 1e-6f);
    // t = 0.25: h10 = 0.140625, h11 = -0.046875 -> 2 * (0.140625 + 0.046875)
    EXPECT_NEAR(curve.Evaluate(0.5f), 0.375f, 1e-6f);
}

TEST(AnimationCurveTest, HelpersShapeTheirSpan) {
    const AnimationCurve linear = AnimationCurve::Linear(0.0f, 10.0f, 4.0f, 30.0f);
    EXPECT_NEAR(linear.Evaluate(1.0f), 15.0f, 1e-5f);
    EXPECT_NEAR(linear.Evaluate(3.0f), 25.0f, 1e-5f);

    const AnimationCurve ease = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    EXPECT_NEAR(ease.Evaluate(0.5f), 0.5f, 1e-6f);
    // Smoothstep is 3t^2 - 2t^3, here 0.1875 - 0.03125.
    EXPECT_NEAR(ease.Evaluate(0.25f), 0.15625f, 1e-6f); // smoothstep: slow start

    const AnimationCurve constant = AnimationCurve::Constant(0.0f, 2.0f, 0.7f);
    EXPECT_FLOAT_EQ(constant.Evaluate(1.3f), 0.7f);
}

TEST(AnimationCurveTest, KeysAddedOutOfOrderAreSortedAndCornersKept) {
    AnimationCurve curve;
    curve.AddKey({2.0f, 0.0f, -1.0f, -1.0f});
    curve.AddKey({0.0f, 0.0f, 1.0f, 1.0f});
    curve.AddKey({1.0f, 1.0f, 1.0f, -1.0f}); // a peak: arrives rising, leaves falling
    ASSERT_EQ(curve.Keys().size(), 3u);
    EXPECT_FLOAT_EQ(curve.Keys().front().time, 0.0f);
    EXPECT_FLOAT_EQ(curve.EndTime(), 2.0f);
    // Both spans are straight lines only if each uses its own side of the peak. With the peak's
    // leaving slope of -1 used for the first span, this sample would be 0.75.
    EXPECT_NEAR(curve.Evaluate(0.5f), 0.5f, 1e-6f);
    EXPECT_NEAR(curve.Evaluate(1.5f), 0.5f, 1e-6f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 1.0f);
}

} // namespace
