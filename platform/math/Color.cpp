/*
 * Blends colours, converts between RGB and hue, saturation and value, and reads and writes hex
 * text. Both hue conversions divide the circle into six sectors, with red at 0, green at 2 and
 * blue at 4, and scale that to a hue of 0 to 1.
 */
#include "platform/math/Color.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"

namespace Platform {

float Color::maxColorComponent() const { return std::max({r, g, b}); }

Color Color::Lerp(const Color& from, const Color& to, float t) { return LerpUnclamped(from, to, Mathf::Clamp01(t)); }

Color Color::LerpUnclamped(const Color& from, const Color& to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

void Color::RGBToHSV(const Color& color, float& h, float& s, float& v) {
    const float max = std::max({color.r, color.g, color.b});
    const float min = std::min({color.r, color.g, color.b});
    const float chroma = max - min;
    v = max;
    s = max > 0.0f ? chroma / max : 0.0f;
    // A grey has no hue, and its zero chroma would be the divisor below, so hue is reported as 0.
    if (chroma <= 0.0f) {
        h = 0.0f;
        return;
    }
    float sector;
    if (max == color.r)
        sector = (color.g - color.b) / chroma;  // between yellow and magenta
    else if (max == color.g)
        sector = 2.0f + (color.b - color.r) / chroma;
    else
        sector = 4.0f + (color.r - color.g) / chroma;
    h = sector / 6.0f;
    // Reds leaning to magenta come out negative: (1, 0, 0.5) gives sector -0.5 and hue -0.083,
    // wrapped to 0.917.
    if (h < 0.0f) h += 1.0f;
}

Color Color::HSVToRGB(float h, float s, float v, bool hdr) {
    if (s <= 0.0f) return {v, v, v, 1.0f};
    h = Mathf::Repeat(h, 1.0f) * 6.0f;
    // Should rounding bring h to exactly 6, the cap leaves sector 5 with f = 1, so q equals p and
    // the result is red, as at hue 0.
    const int sector = std::min(int(std::floor(h)), 5);
    const float f = h - float(sector);
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    Color c;
    // The largest channel gets v and the smallest p; the middle one rises as t in even sectors and
    // falls as q in odd ones. Hue 0.25 at full s and v is sector 1 with f = 0.5, giving (0.5, 1,
    // 0).
    switch (sector) {
    case 0: c = {v, t, p}; break;
    case 1: c = {q, v, p}; break;
    case 2: c = {p, v, t}; break;
    case 3: c = {p, q, v}; break;
    case 4: c = {t, p, v}; break;
    default: c = {v, p, q}; break;
    }
    if (!hdr) {
        c.r = Mathf::Clamp01(c.r);
        c.g = Mathf::Clamp01(c.g);
        c.b = Mathf::Clamp01(c.b);
    }
    return c;
}

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
} // namespace

std::optional<Color> Color::FromHex(std::string_view text) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    const size_t n = text.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
    int digits[8];
    for (size_t i = 0; i < n; ++i) {
        digits[i] = HexDigit(text[i]);
        if (digits[i] < 0) return std::nullopt;
    }
    // Alpha stays 1 when the text has only three channels.
    float channels[4] = {1, 1, 1, 1};
    const bool shortForm = n <= 4;
    const size_t count = shortForm ? n : n / 2;
    for (size_t i = 0; i < count; ++i) {
        // A short digit counts as itself written twice: 8 becomes 8 * 17 = 136, the same as 88.
        const int byte = shortForm ? digits[i] * 17 : digits[2 * i] * 16 + digits[2 * i + 1];
        channels[i] = float(byte) / 255.0f;
    }
    return Color(channels[0], channels[1], channels[2], channels[3]);
}

std::string Color::ToHex() const {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    out.reserve(8);
    for (int i = 0; i < 4; ++i) {
        // Clamping first keeps the byte in 0 to 255 and both digit lookups in range. A channel of
        // 0.5 gives 127.5, rounded to 128 and written 80.
        const int byte = int(std::lround(Mathf::Clamp01((*this)[i]) * 255.0f));
        out.push_back(digits[byte >> 4]);
        out.push_back(digits[byte & 15]);
    }
    return out;
}

} // namespace Platform
