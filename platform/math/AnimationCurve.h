#pragma once
#include <cstddef>
#include <initializer_list>
#include <vector>

namespace Platform {

// One key of a curve. Tangents are slopes (value per unit of time); an infinite tangent
// makes the segment on that side a step.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    Keyframe() = default;
    Keyframe(float t, float v, float in = 0.0f, float out = 0.0f) : time(t), value(v), inTangent(in), outTangent(out) {}
};

// A value as a function of time, through cubic Hermite segments between keys.
// Outside its keys it holds the first or last value. Also serves as a tween ease
// (read from time 0 to the last key's time, see Ease).
class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);

    static AnimationCurve Constant(float timeStart, float timeEnd, float value);
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // Flat tangents at both ends: a smooth start and stop.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

    // 0 without keys.
    float Evaluate(float time) const;

    // Inserts keeping keys sorted; returns its index, or -1 when a key already has that time.
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
    void RemoveKey(int index);
    const std::vector<Keyframe>& keys() const { return m_keys; }
    void keys(std::vector<Keyframe> value);
    int length() const { return int(m_keys.size()); }
    const Keyframe& operator[](int index) const { return m_keys.at(std::size_t(index)); }
    // Time of the last key (0 without keys).
    float duration() const { return m_keys.empty() ? 0.0f : m_keys.back().time; }

private:
    std::vector<Keyframe> m_keys;
};

} // namespace Platform
