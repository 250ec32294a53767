/*
 * Pins down how a keyframe curve is built and read: keys kept in time order, cubic Hermite
 * segments between them, end values held outside them. Curves come from a key list, a factory or
 * AddKey, and Evaluate is then probed against values worked out by hand.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "platform/math/AnimationCurve.h"

using namespace Platform;

TEST(AnimationCurve, HermiteAtKeysBetweenAndOutside) {
    const AnimationCurve curve{Keyframe(1, 0, 0, 2), Keyframe(0, 5), Keyframe(2, 1, 0, 0)};  // unsorted on purpose
    ASSERT_EQ(curve.length(), 3);
    EXPECT_FLOAT_EQ(curve[0].time, 0.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.0f), 5.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 0.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(2.0f), 1.0f);
    // Segment 1..2: value 0 -> 1, out slope 2, in slope 0.
    EXPECT_NEAR(curve.Evaluate(1.5f), 0.75f, 1e-6f);
    // A quarter into the segment the end value weighs 3/16 - 2/64 = 0.15625 and the start slope
    // 1/64 - 2/16 + 1/4 = 0.140625, giving 0.15625 + 2 * 0.140625 = 0.4375.
    EXPECT_NEAR(curve.Evaluate(1.25f), 0.4375f, 1e-6f);
    // Flat tangents on 0..1: smooth step from 5 to 0.
    EXPECT_NEAR(curve.Evaluate(0.5f), 2.5f, 1e-6f);
    EXPECT_FLOAT_EQ(curve.Evaluate(-3.0f), 5.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(9.0f), 1.0f);
}

TEST(AnimationCurve, Constructors) {
    const AnimationCurve linear = AnimationCurve::Linear(0, 2, 4, 10);
    EXPECT_NEAR(linear.Evaluate(1.0f), 4.0f, 1e-5f);
    EXPECT_NEAR(linear.Evaluate(3.0f), 8.0f, 1e-5f);
    const AnimationCurve easeInOut = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_NEAR(easeInOut.Evaluate(0.25f), 0.15625f, 1e-6f);
    EXPECT_NEAR(easeInOut.Evaluate(0.5f), 0.5f, 1e-6f);
    const AnimationCurve constant = AnimationCurve::Constant(0, 1, 3);
    EXPECT_FLOAT_EQ(constant.Evaluate(0.7f), 3.0f);
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
}

TEST(AnimationCurve, InfiniteTangentHoldsTheValue) {
    const float inf = INFINITY;
    // An infinite slope put through the cubic would give infinity or NaN, so such a segment must
    // hold its left value until the next key's time is reached.
    const AnimationCurve step{Keyframe(0, 1, 0, inf), Keyframe(1, 3, 0, 0)};
    EXPECT_FLOAT_EQ(step.Evaluate(0.99f), 1.0f);
    EXPECT_FLOAT_EQ(step.Evaluate(1.0f), 3.0f);
}

TEST(AnimationCurve, AddKeyKeepsOrderAndRejectsDuplicates) {
    AnimationCurve curve;
    EXPECT_EQ(curve.AddKey(1, 1), 0);
    EXPECT_EQ(curve.AddKey(0, 0), 0);
    EXPECT_EQ(curve.AddKey(0.5f, 7), 1);
    // A key at a taken time is refused with -1 and the first value, 7, stays; otherwise AddKey
    // returns the sorted index.
    EXPECT_EQ(curve.AddKey(0.5f, 8), -1);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 7.0f);
    EXPECT_FLOAT_EQ(curve.duration(), 1.0f);
}
