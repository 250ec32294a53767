/*
 * Turns linear progress t, normally 0 to 1, into eased progress through one switch over the ease
 * types, with helpers for the power, bounce and elastic shapes. Another overload reads the shape
 * from an AnimationCurve instead. A name table translates types to text and back purely by
 * position.
 */
#include "platform/math/Ease.h"

#include <array>
#include <cmath>

#include "platform/math/AnimationCurve.h"

namespace Platform {

namespace {
constexpr float Pi = 3.14159265358979f;
constexpr float TwoPi = 2.0f * Pi;

// Four parabolas of equal steepness. As n is d squared, the first reaches 1 at t = 1 / d; each
// later one starts and ends at 1 and dips to its added constant, 0.75, 0.9375 and then 0.984375.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// The shift sets the wave's phase so that In(0) is 1 and Out(0) is -1 for any amplitude of 1 or
// more, which lets the callers join it to their end values.
struct Elastic {
    float amplitude, period, shift;
    Elastic(float a, float p) : amplitude(a), period(p) {
        // asin has no result for 1 / amplitude above 1, so smaller amplitudes are raised to 1,
        // where the shift is a quarter period.
        if (amplitude < 1.0f) {
            amplitude = 1.0f;
            shift = period / 4.0f;
        } else {
            shift = period / TwoPi * std::asin(1.0f / amplitude);
        }
    }
    // The decaying wave at time u (u <= 0 grows toward 0, u >= 0 decays from it).
    float In(float u) const { return -amplitude * std::exp2(10.0f * u) * std::sin((u - shift) * TwoPi / period); }
    float Out(float u) const { return amplitude * std::exp2(-10.0f * u) * std::sin((u - shift) * TwoPi / period); }
};

float Power(float t, int n) {
    float r = 1.0f;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}

float InPow(float t, int n) { return Power(t, n); }
float OutPow(float t, int n) { return 1.0f - Power(1.0f - t, n); }
float InOutPow(float t, int n) {
    // The factors make both halves meet at t = 0.5: for n = 3 the first gives 4 * 0.125 = 0.5 and
    // the second 1 - 1 / 2 = 0.5.
    return t < 0.5f ? Power(2.0f, n - 1) * Power(t, n) : 1.0f - Power(-2.0f * t + 2.0f, n) / 2.0f;
}

// An entry's index must equal the numeric value of its EaseType, since Name indexes with it and
// FromName casts it back. Adding or moving a type means changing both in step.
constexpr std::array<std::string_view, 32> Names = {
    "Linear",
    "InSine", "OutSine", "InOutSine",
    "InQuad", "OutQuad", "InOutQuad",
    "InCubic", "OutCubic", "InOutCubic",
    "InQuart", "OutQuart", "InOutQuart",
    "InQuint", "OutQuint", "InOutQuint",
    "InExpo", "OutExpo", "InOutExpo",
    "InCirc", "OutCirc", "InOutCirc",
    "InElastic", "OutElastic", "InOutElastic",
    "InBack", "OutBack", "InOutBack",
    "InBounce", "OutBounce", "InOutBounce",
    "Custom",
};
} // namespace

float Ease::Evaluate(EaseType type, float t, float s, float period) {
    switch (type) {
    case EaseType::Linear: return t;
    case EaseType::InSine: return 1.0f - std::cos(t * Pi / 2.0f);
    case EaseType::OutSine: return std::sin(t * Pi / 2.0f);
    case EaseType::InOutSine: return -(std::cos(Pi * t) - 1.0f) / 2.0f;
    case EaseType::InQuad: return InPow(t, 2);
    case EaseType::OutQuad: return OutPow(t, 2);
    case EaseType::InOutQuad: return InOutPow(t, 2);
    case EaseType::InCubic: return InPow(t, 3);
    case EaseType::OutCubic: return OutPow(t, 3);
    case EaseType::InOutCubic: return InOutPow(t, 3);
    case EaseType::InQuart: return InPow(t, 4);
    case EaseType::OutQuart: return OutPow(t, 4);
    case EaseType::InOutQuart: return InOutPow(t, 4);
    case EaseType::InQuint: return InPow(t, 5);
    case EaseType::OutQuint: return OutPow(t, 5);
    case EaseType::InOutQuint: return InOutPow(t, 5);
    // The exponential only comes near 0, with about 0.001 left at t = 0, so the start is pinned.
    // At t = 1 the exponent is 0 and the result exactly 1.
    case EaseType::InExpo: return t <= 0.0f ? 0.0f : std::exp2(10.0f * t - 10.0f);
    case EaseType::OutExpo: return t >= 1.0f ? 1.0f : 1.0f - std::exp2(-10.0f * t);
    case EaseType::InOutExpo:
        if (t <= 0.0f) return 0.0f;
        if (t >= 1.0f) return 1.0f;
        return t < 0.5f ? std::exp2(20.0f * t - 10.0f) / 2.0f : (2.0f - std::exp2(-20.0f * t + 10.0f)) / 2.0f;
    // fmax keeps the root's argument from going negative when t lies outside 0 to 1.
    case EaseType::InCirc: return 1.0f - std::sqrt(std::fmax(0.0f, 1.0f - t * t));
    case EaseType::OutCirc: return std::sqrt(std::fmax(0.0f, 1.0f - (t - 1.0f) * (t - 1.0f)));
    case EaseType::InOutCirc:
        return t < 0.5f ? (1.0f - std::sqrt(std::fmax(0.0f, 1.0f - 4.0f * t * t))) / 2.0f
                        : (std::sqrt(std::fmax(0.0f, 1.0f - (2.0f * t - 2.0f) * (2.0f * t - 2.0f))) + 1.0f) / 2.0f;
    case EaseType::InElastic:
        if (t <= 0.0f) return 0.0f;
        if (t >= 1.0f) return 1.0f;
        // Here s is the amplitude, while the Back cases use it as overshoot. A period of 0 or less
        // selects the default. The argument runs from -1 to 0, so the wave swells toward the end.
        return Elastic(s, period > 0.0f ? period : 0.3f).In(t - 1.0f);
    case EaseType::OutElastic:
        if (t <= 0.0f) return 0.0f;
        if (t >= 1.0f) return 1.0f;
        return Elastic(s, period > 0.0f ? period : 0.3f).Out(t) + 1.0f;
    case EaseType::InOutElastic: {
        if (t <= 0.0f) return 0.0f;
        if (t >= 1.0f) return 1.0f;
        // Both halves run on a doubled clock, so the period is taken on that clock.
        const Elastic e(s, period > 0.0f ? period : 0.45f);
        const float u = 2.0f * t - 1.0f;
        // The halves join at u = 0: 0.5 * 1 on the left and 0.5 * -1 + 1 on the right are both
        // 0.5.
        return u < 0.0f ? 0.5f * e.In(u) : 0.5f * e.Out(u) + 1.0f;
    }
    // For positive s the result is below 0 until t = s / (s + 1), about 0.63 for s = 1.7, and it
    // still ends at 1.
    case EaseType::InBack: return t * t * ((s + 1.0f) * t - s);
    case EaseType::OutBack: {
        const float u = t - 1.0f;
        return u * u * ((s + 1.0f) * u + s) + 1.0f;
    }
    case EaseType::InOutBack: {
        // Each half is drawn at half height, so the overshoot is enlarged to make up for it: with
        // s = 1.70158 the dip stays near 0.1, as in InBack.
        const float k = s * 1.525f;
        const float u = 2.0f * t;
        if (u < 1.0f) return u * u * ((k + 1.0f) * u - k) / 2.0f;
        const float v = u - 2.0f;
        return (v * v * ((k + 1.0f) * v + k) + 2.0f) / 2.0f;
    }
    // The out bounce run backwards and upside down, so the small bounces come first.
    case EaseType::InBounce: return 1.0f - OutBounce(1.0f - t);
    case EaseType::OutBounce: return OutBounce(t);
    case EaseType::InOutBounce:
        return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    // No curve reaches this overload, so a custom ease passes t through unchanged.
    case EaseType::Custom: return t;
    }
    return t;
}

// Stretches t over the curve's length: with the last key at time 2, t = 0.5 reads time 1. Values
// are not rescaled, so the curve need not end at 1.
float Ease::Evaluate(const AnimationCurve& curve, float t) { return curve.Evaluate(t * curve.duration()); }

std::string_view Ease::Name(EaseType type) {
    const size_t i = size_t(type);
    return i < Names.size() ? Names[i] : std::string_view("Linear");
}

// The match is exact, including case.
std::optional<EaseType> Ease::FromName(std::string_view name) {
    for (size_t i = 0; i < Names.size(); ++i)
        if (Names[i] == name) return EaseType(i);
    return std::nullopt;
}

} // namespace Platform
