#pragma once
#include <vector>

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

    // t is clamped to [0, 1].
    Color Evaluate(float t) const;

private:
    std::vector<GradientColorKey> m_colorKeys;
    std::vector<GradientAlphaKey> m_alphaKeys;
    GradientMode m_mode = GradientMode::Blend;
};

} // namespace Platform
