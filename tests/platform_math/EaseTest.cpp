/*
 * Compares the easing functions with known values, then checks rules that hold across the whole
 * enum: fixed end points, a symmetric middle for the in-out kinds, and names that convert back to
 * their type. A user-made AnimationCurve can stand in for a built-in ease and is read over its own
 * time span.
 */
#include <gtest/gtest.h>

#include "platform/math/AnimationCurve.h"
#include "platform/math/Ease.h"

using namespace Platform;

namespace {
struct EaseCase {
    EaseType type;
    float t;
    float amplitude;
    float expected;
};
} // namespace

TEST(Ease, KnownValues) {
    const float s = Ease::DefaultOvershoot;
    // Sample rows worked out: OutExpo at 0.5 is 1 - 2^-5 = 0.96875, and InOutQuad at 0.75 is 1 - 2
    // * 0.25^2 = 0.875. InBack mirrors OutBack, so at 0.5 they give -0.0876975 and 1.0876975,
    // which add up to 1.
    const EaseCase cases[] = {
        {EaseType::Linear, 0.3f, s, 0.3f},
        {EaseType::OutQuad, 0.5f, s, 0.75f},
        {EaseType::InOutQuad, 0.25f, s, 0.125f},
        {EaseType::InOutQuad, 0.75f, s, 0.875f},
        {EaseType::InOutSine, 0.5f, s, 0.5f},
        {EaseType::InCubic, 0.5f, s, 0.125f},
        {EaseType::OutExpo, 0.5f, s, 0.96875f},
        {EaseType::OutCirc, 0.6f, s, 0.9165151f},
        {EaseType::OutBounce, 0.5f, s, 0.765625f},
        {EaseType::OutBack, 0.25f, s, 0.8174097f},
        {EaseType::OutBack, 0.5f, s, 1.0876975f},
        {EaseType::OutBack, 0.8f, s, 1.0464506f},
        {EaseType::InBack, 0.5f, s, -0.0876975f},
        {EaseType::InBack, 0.8f, s, 0.2941978f},
        {EaseType::OutElastic, 0.1f, 1.3f, 1.6096874f},
        {EaseType::OutElastic, 0.2f, 1.3f, 0.9451563f},
        {EaseType::OutElastic, 0.5f, 1.3f, 0.9931445f},
        // An amplitude below 1 counts as 1: 2^-1 * sin(pi/6) + 1.
        {EaseType::OutElastic, 0.1f, 0.5f, 1.25f},
        {EaseType::OutElastic, 0.2f, 1.0f, 1.125f},
    };
    for (const EaseCase& c : cases)
        EXPECT_NEAR(Ease::Evaluate(c.type, c.t, c.amplitude), c.expected, 2e-6f)
            << Ease::Name(c.type) << " at " << c.t << " amplitude " << c.amplitude;
}

TEST(Ease, EveryEaseStartsAtZeroAndEndsAtOne) {
    // The loop relies on the enumerators running from 0 without gaps and Custom being the last; a
    // type placed after Custom would go untested. Custom is evaluated here without a curve and
    // must still run from 0 to 1.
    for (int i = 0; i <= int(EaseType::Custom); ++i) {
        const EaseType type = EaseType(i);
        EXPECT_NEAR(Ease::Evaluate(type, 0.0f), 0.0f, 1e-5f) << Ease::Name(type);
        EXPECT_NEAR(Ease::Evaluate(type, 1.0f), 1.0f, 1e-5f) << Ease::Name(type);
        // In-out eases are symmetric about the middle.
        if (Ease::Name(type).substr(0, 5) == "InOut") {
            EXPECT_NEAR(Ease::Evaluate(type, 0.5f), 0.5f, 1e-5f) << Ease::Name(type);
        }
    }
}

TEST(Ease, CustomCurveIsReadOverItsOwnLength) {
    // Keys span 0..2, so progress 0.5 reads the curve at time 1.
    const AnimationCurve curve{Keyframe(0, 0, 0, 1), Keyframe(2, 1, 0, 0)};
    EXPECT_NEAR(Ease::Evaluate(curve, 0.0f), 0.0f, 1e-6f);
    // Slopes are per unit of time, so the start slope 1 counts twice over a segment 2 long: 0.5 +
    // 0.125 * 1 * 2 = 0.75.
    EXPECT_NEAR(Ease::Evaluate(curve, 0.5f), 0.75f, 1e-6f);
    EXPECT_NEAR(Ease::Evaluate(curve, 1.0f), 1.0f, 1e-6f);
}

TEST(Ease, NamesRoundTrip) {
    for (int i = 0; i <= int(EaseType::Custom); ++i)
        EXPECT_EQ(Ease::FromName(Ease::Name(EaseType(i))), EaseType(i));
    // Lookup is case-sensitive, and an unknown name yields an empty optional instead of a default
    // ease.
    EXPECT_FALSE(Ease::FromName("outquad").has_value());
}
