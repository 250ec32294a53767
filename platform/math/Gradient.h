#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/math/Color.h"

namespace Platform {

struct GradientColorKey {
    Color color;
    float time = 0.0f;  // [0, 1]
};

struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;  // [0, 1]
};

enum class GradientMode {
    Blend,  // interpolate between neighbouring keys
    Fixed,  // hold each key's value up to its time
};

// A colour as a function of t in [0, 1], from separate colour and alpha keys.
// Without keys it is opaque white.
class Gradient {
public:
    Gradient() = default;
    Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys,
             GradientMode mode = GradientMode::Blend);

    // Keys are kept sorted by time; times are clamped to [0, 1].
    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    const std::vector<GradientColorKey>& colorKeys() const { return m_colorKeys; }
    const std::vector<GradientAlphaKey>& alphaKeys() const { return m_alphaKeys; }
    GradientMode mode() const { return m_mode; }
    void mode(GradientMode value) { m_mode = value; }

    // t is clamped to [0, 1]. Evaluated per particle per frame: inline, from the spans
    // between keys worked out when the keys are set.
    Color Evaluate(float t) const {
        t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
        const glm::vec3 rgb = m_rgb.At(t, m_mode, glm::vec3(1.0f));
        return {rgb.r, rgb.g, rgb.b, m_alpha.At(t, m_mode, 1.0f)};
    }

private:
    // The keys of one channel as spans from each key to the next: before the first key its
    // value, after the last its value, in between blended (or the next one's, when fixed).
    template <class Value>
    struct Track {
        struct Span {
            float from, to, length;
            Value start, end, change;
        };
        bool empty = true;
        bool constant = false; // every key the same: nothing to blend (for any t but NaN)
        float firstTime = 0.0f;
        Value first{}, last{};
        std::vector<Span> spans;

        Value At(float t, GradientMode mode, Value fallback) const {
            if (empty) return fallback;
            if (t <= firstTime || (constant && t == t)) return first;
            for (const Span& s : spans) {
                if (t > s.to) continue;
                if (mode == GradientMode::Fixed) return s.end;
                const float k = s.length > 0.0f ? (t - s.from) / s.length : 1.0f;
                return s.start + s.change * k;
            }
            return last;
        }
    };

    std::vector<GradientColorKey> m_colorKeys;
    std::vector<GradientAlphaKey> m_alphaKeys;
    GradientMode m_mode = GradientMode::Blend;
    Track<glm::vec3> m_rgb;
    Track<float> m_alpha;
};

} // namespace Platform
