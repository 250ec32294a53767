/*
 * Checks colour conversion, hex text, blending and gradients against values worked out by hand.
 * Colours are compared channel by channel, alpha included, with a small tolerance for float
 * rounding. The gradient tests build on the same blending idea, but with colour and alpha keys
 * placed independently along the time axis.
 */
#include <gtest/gtest.h>

#include "platform/math/Color.h"
#include "platform/math/Gradient.h"

using namespace Platform;

namespace {
void ExpectColor(const Color& actual, const Color& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
    EXPECT_NEAR(actual.a, expected.a, tolerance);
}
} // namespace

// Hue is a fraction of a full turn. For (0.2, 0.4, 0.6) the spread is 0.4 and blue is largest, so
// hue is (4 - 0.2 / 0.4) / 6 = 0.5833 and saturation 0.4 / 0.6 = 0.6667. Greys have no spread, and
// their hue and saturation are defined as 0.
TEST(Color, HsvKnownValuesAndRoundTrip) {
    struct Case {
        Color rgb;
        float h, s, v;
    };
    const Case cases[] = {
        {{1, 0, 0}, 0.0f, 1.0f, 1.0f},
        {{0.2f, 0.4f, 0.6f}, 0.5833333f, 0.6666667f, 0.6f},
        {{1, 0.5f, 0}, 0.0833333f, 1.0f, 1.0f},
        {{0.5f, 0, 1}, 0.75f, 1.0f, 1.0f},
        {{1, 0, 0.5f}, 0.9166667f, 1.0f, 1.0f},  // red is max, negative sector wraps
        {{0.3f, 0.3f, 0.3f}, 0.0f, 0.0f, 0.3f},
        {{0, 0, 0}, 0.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        float h, s, v;
        Color::RGBToHSV(c.rgb, h, s, v);
        EXPECT_NEAR(h, c.h, 1e-5f) << c.rgb.ToHex();
        EXPECT_NEAR(s, c.s, 1e-5f) << c.rgb.ToHex();
        EXPECT_NEAR(v, c.v, 1e-5f) << c.rgb.ToHex();
        ExpectColor(Color::HSVToRGB(h, s, v), c.rgb);
    }
    // Hue wraps around; non-HDR clamps.
    ExpectColor(Color::HSVToRGB(1.0f, 1.0f, 1.0f), Color::red);
    // The value 2 is cut to 1 when the last argument is false.
    ExpectColor(Color::HSVToRGB(0.0f, 1.0f, 2.0f, false), Color::red);
}

TEST(Color, HexParsing) {
    ExpectColor(*Color::FromHex("#FF8000"), {1, 128 / 255.0f, 0, 1});
    ExpectColor(*Color::FromHex("00ff0080"), {0, 1, 0, 128 / 255.0f});
    // Each short digit is doubled: "a" becomes AA, which is 170.
    ExpectColor(*Color::FromHex("#f0a"), {1, 0, 170 / 255.0f, 1});
    // Wrong lengths and non-hex digits give an empty result, not a partly read colour.
    for (const char* bad : {"", "#", "#12345", "GG0000", "#1234567", "#FF00FF00FF"})
        EXPECT_FALSE(Color::FromHex(bad).has_value()) << bad;
    // 0.5 * 255 is 127.5, rounded up to 128, or 80 in hex.
    EXPECT_EQ(Color(1, 0.5f, 0, 1).ToHex(), "FF8000FF");
    // Channels outside 0 to 1 are limited before they are written as two digits.
    EXPECT_EQ(Color(2, -1, 0, 0).ToHex(), "FF000000");
}

TEST(Color, LerpClampsUnlessAskedNotTo) {
    ExpectColor(Color::Lerp(Color::black, Color::white, 0.25f), {0.25f, 0.25f, 0.25f, 1});
    ExpectColor(Color::Lerp(Color::clear, Color::white, 2.0f), Color::white);
    // A factor of 2 goes as far again past the end: 0 + 2 * 0.5 = 1 in each channel.
    ExpectColor(Color::LerpUnclamped(Color::clear, Color(0.5f, 0.5f, 0.5f, 0.5f), 2.0f), Color::white);
}

TEST(Gradient, BlendsColourAndAlphaKeysSeparately) {
    const Gradient gradient({{Color::blue, 1.0f}, {Color::red, 0.0f}, {Color::green, 0.5f}},  // unsorted
                            {{1.0f, 0.0f}, {0.0f, 1.0f}});
    ExpectColor(gradient.Evaluate(0.0f), {1, 0, 0, 1});
    // Halfway from red at 0 to green at 0.5, while alpha is only a quarter of the way from 1 to 0.
    ExpectColor(gradient.Evaluate(0.25f), {0.5f, 0.5f, 0, 0.75f});
    ExpectColor(gradient.Evaluate(0.75f), {0, 0.5f, 0.5f, 0.25f});
    ExpectColor(gradient.Evaluate(1.0f), {0, 0, 1, 0});
    // Times outside the keys take the nearest end key.
    ExpectColor(gradient.Evaluate(-1.0f), {1, 0, 0, 1});
    ExpectColor(gradient.Evaluate(5.0f), {0, 0, 1, 0});
}

TEST(Gradient, FixedModeAndDefaults) {
    // Fixed mode doesn't blend: a key's colour holds up to and including its own time, so 0.2 is
    // still red and 0.3 already green. After the last key its colour stays, and a lone alpha key
    // applies everywhere.
    Gradient fixed({{Color::red, 0.2f}, {Color::green, 0.6f}}, {{0.5f, 0.5f}}, GradientMode::Fixed);
    ExpectColor(fixed.Evaluate(0.1f), {1, 0, 0, 0.5f});
    ExpectColor(fixed.Evaluate(0.2f), {1, 0, 0, 0.5f});
    ExpectColor(fixed.Evaluate(0.3f), {0, 1, 0, 0.5f});
    ExpectColor(fixed.Evaluate(0.9f), {0, 1, 0, 0.5f});
    ExpectColor(Gradient().Evaluate(0.4f), Color::white);
}
