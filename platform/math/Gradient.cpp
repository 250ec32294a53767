/*
 * Prepares a gradient's keys for sampling: SetKeys stores both key lists, sorts them, then builds
 * one track of spans for colour and one for alpha, which Evaluate reads without touching the keys.
 */
#include "platform/math/Gradient.h"

#include <algorithm>

#include "platform/math/Mathf.h"

namespace Platform {

namespace {
template <class Key>
void Prepare(std::vector<Key>& keys) {
    // Clamping comes before sorting because it can create ties: times 1.2 and 1.5 both become 1.
    for (Key& key : keys) key.time = Mathf::Clamp01(key.time);
    // The stable sort keeps keys of equal time in the caller's order, so two keys at 0.5 make a
    // hard step from the first value to the second.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& x, const Key& y) { return x.time < y.time; });
}

template <class Track, class Key, class Get>
void Build(Track& track, const std::vector<Key>& keys, Get get) {
    track.empty = keys.empty();
    // Cleared before the early return so no spans of earlier keys remain.
    track.spans.clear();
    if (keys.empty()) return;
    track.firstTime = keys.front().time;
    track.first = get(keys.front());
    track.last = get(keys.back());
    track.constant = std::all_of(keys.begin(), keys.end(), [&](const Key& k) { return get(k) == track.first; });
    // Expects sorted keys; n keys give n - 1 spans, so a single key gives none and the track holds
    // its value everywhere.
    for (size_t i = 1; i < keys.size(); ++i) {
        const Key& prev = keys[i - 1];
        const Key& next = keys[i];
        track.spans.push_back({prev.time, next.time, next.time - prev.time, get(prev), get(next), get(next) - get(prev)});
    }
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
    // Only the rgb part is read; the alpha of a colour key has no effect.
    Build(m_rgb, m_colorKeys, [](const GradientColorKey& k) { return k.color.rgb(); });
    Build(m_alpha, m_alphaKeys, [](const GradientAlphaKey& k) { return k.alpha; });
}

} // namespace Platform
