#include "platform/math/Gradient.h"

#include <algorithm>

#include "platform/math/Mathf.h"

namespace Platform {

namespace {
// Value of sorted keys at t: before the first key its value, after the last key its value.
template <class Key, class Value, class Get>
Value Sample(const std::vector<Key>& keys, float t, GradientMode mode, Value fallback, Get get) {
    if (keys.empty()) return fallback;
    if (t <= keys.front().time) return get(keys.front());
    for (size_t i = 1; i < keys.size(); ++i) {
        const Key& next = keys[i];
        if (t > next.time) continue;
        if (mode == GradientMode::Fixed) return get(next);
        const Key& prev = keys[i - 1];
        const float span = next.time - prev.time;
        const float k = span > 0.0f ? (t - prev.time) / span : 1.0f;
        return get(prev) + (get(next) - get(prev)) * k;
    }
    return get(keys.back());
}

template <class Key>
void Prepare(std::vector<Key>& keys) {
    for (Key& key : keys) key.time = Mathf::Clamp01(key.time);
    std::stable_sort(keys.begin(), keys.end(), [](const Key& x, const Key& y) { return x.time < y.time; });
}
} // namespace

Gradient::Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys,
                   GradientMode mode)
    : m_mode(mode) {
    SetKeys(std::move(colorKeys), std::move(alphaKeys));
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    m_colorKeys = std::move(colorKeys);
    m_alphaKeys = std::move(alphaKeys);
    Prepare(m_colorKeys);
    Prepare(m_alphaKeys);
}

Color Gradient::Evaluate(float t) const {
    t = Mathf::Clamp01(t);
    const glm::vec3 rgb = Sample(m_colorKeys, t, m_mode, glm::vec3(1.0f),
                                 [](const GradientColorKey& k) { return k.color.rgb(); });
    const float alpha = Sample(m_alphaKeys, t, m_mode, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; });
    return {rgb.r, rgb.g, rgb.b, alpha};
}

} // namespace Platform
