#pragma once
#include <optional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace Platform {

// RGBA colour with float channels, normally in [0, 1].
struct Color {
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f) : r(red), g(green), b(blue), a(alpha) {}
    constexpr explicit Color(const glm::vec4& v) : r(v.x), g(v.y), b(v.z), a(v.w) {}

    constexpr glm::vec4 rgba() const { return {r, g, b, a}; }
    constexpr glm::vec3 rgb() const { return {r, g, b}; }
    constexpr operator glm::vec4() const { return rgba(); }
    float operator[](int i) const { return i == 0 ? r : i == 1 ? g : i == 2 ? b : a; }
    float& operator[](int i) { return i == 0 ? r : i == 1 ? g : i == 2 ? b : a; }

    float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    float maxColorComponent() const;
    // The same colour with another alpha.
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    // t clamped to [0, 1]; the Unclamped form extrapolates (overshooting eases).
    static Color Lerp(const Color& from, const Color& to, float t);
    static Color LerpUnclamped(const Color& from, const Color& to, float t);

    // Hue, saturation and value in [0, 1].
    static void RGBToHSV(const Color& color, float& h, float& s, float& v);
    // Opaque colour from hue, saturation and value; `hdr` false clamps the channels to [0, 1].
    static Color HSVToRGB(float h, float s, float v, bool hdr = true);

    // "#RRGGBB", "#RRGGBBAA", "RRGGBB" or "RRGGBBAA" (also "#RGB"/"#RGBA"); nullopt otherwise.
    static std::optional<Color> FromHex(std::string_view text);
    // "RRGGBBAA", channels clamped and rounded to bytes.
    std::string ToHex() const;

    static const Color white, black, red, green, blue, yellow, cyan, magenta, gray, grey, clear;

    friend constexpr Color operator+(const Color& x, const Color& y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
    friend constexpr Color operator-(const Color& x, const Color& y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
    // Channel by channel (tinting).
    friend constexpr Color operator*(const Color& x, const Color& y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
    friend constexpr Color operator*(const Color& x, float k) { return {x.r * k, x.g * k, x.b * k, x.a * k}; }
    friend constexpr Color operator*(float k, const Color& x) { return x * k; }
    friend constexpr Color operator/(const Color& x, float k) { return {x.r / k, x.g / k, x.b / k, x.a / k}; }
    friend constexpr bool operator==(const Color&, const Color&) = default;
};

inline constexpr Color Color::white{1, 1, 1, 1};
inline constexpr Color Color::black{0, 0, 0, 1};
inline constexpr Color Color::red{1, 0, 0, 1};
inline constexpr Color Color::green{0, 1, 0, 1};
inline constexpr Color Color::blue{0, 0, 1, 1};
inline constexpr Color Color::yellow{1, 0.92156863f, 0.015686275f, 1};
inline constexpr Color Color::cyan{0, 1, 1, 1};
inline constexpr Color Color::magenta{1, 0, 1, 1};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1};
inline constexpr Color Color::grey{0.5f, 0.5f, 0.5f, 1};
inline constexpr Color Color::clear{0, 0, 0, 0};

} // namespace Platform
