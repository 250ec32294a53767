/*
 * Builds animation clips from short lists of keys. The keyed helpers split their values into
 * single channels, MakeCurve gives each channel its tangents, and the curves end up in Add, which
 * holds one curve per channel. Events are kept apart from the curves, in order of time. The
 * building methods return the clip itself so that calls can be chained, and a later call for the
 * same channel wins over an earlier one.
 */
#include "platform/animation/AnimationClip.h"

#include <algorithm>
#include <limits>

#include "platform/animation/AnimationHash.h"

namespace Platform {

AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : m_name(std::move(name)), m_length(length), m_loop(loop) {}

std::shared_ptr<AnimationClip> AnimationClip::Create(std::string name, float length, bool loop) {
    return std::make_shared<AnimationClip>(std::move(name), length, loop);
}

float AnimationClip::length() const {
    // Zero or a negative length counts as not set. The length is then worked out on each call and
    // follows later additions: curves ending at 0.5 and an event at 0.8 give 0.8, and an empty
    // clip gives 0.
    if (m_length > 0.0f) return m_length;
    float last = 0.0f;
    for (const ClipCurve& c : m_curves) last = std::max(last, c.curve.duration());
    for (const AnimationEvent& e : m_events) last = std::max(last, e.time);
    return last;
}

AnimationClip& AnimationClip::Add(ClipCurve curve) {
    for (ClipCurve& c : m_curves) {
        // These four fields together identify a channel. The new curve takes the old one's place
        // in the list, so the order of the others doesn't change.
        if (c.path == curve.path && c.property == curve.property && c.propertyName == curve.propertyName &&
            c.channel == curve.channel) {
            c = std::move(curve);
            return *this;
        }
    }
    m_curves.push_back(std::move(curve));
    return *this;
}

AnimationClip& AnimationClip::Curve(std::string path, AnimatedProperty property, int channel, AnimationCurve curve) {
    // The property name stays empty for built-in properties, so Add tells them apart by path,
    // property and channel.
    return Add(ClipCurve{std::move(path), property, {}, channel, std::move(curve)});
}

AnimationClip& AnimationClip::Curve(std::string path, std::string customProperty, int channel, AnimationCurve curve) {
    return Add(ClipCurve{std::move(path), AnimatedProperty::Custom, std::move(customProperty), channel, std::move(curve)});
}

AnimationClip& AnimationClip::VectorCurves(std::string path, AnimatedProperty property,
                                           std::initializer_list<VectorKey> keys, KeyInterpolation interpolation) {
    for (int axis = 0; axis < 3; ++axis) {
        std::vector<FloatKey> channel;
        channel.reserve(keys.size());
        for (const VectorKey& k : keys) channel.push_back({k.time, k.value[axis]});
        // The path is copied, not moved, because the next axis needs it too.
        Curve(path, property, axis, MakeCurve(std::move(channel), interpolation));
    }
    return *this;
}

AnimationClip& AnimationClip::Position(std::string path, std::initializer_list<VectorKey> keys,
                                       KeyInterpolation interpolation) {
    return VectorCurves(std::move(path), AnimatedProperty::LocalPosition, keys, interpolation);
}

AnimationClip& AnimationClip::Rotation(std::string path, std::initializer_list<VectorKey> eulerKeys,
                                       KeyInterpolation interpolation) {
    // Each angle is joined as a plain number, not as the shortest turn: linear keys of 0 at 0 s
    // and 360 at 0.8 s give a slope of 450 degrees per second, a full turn.
    return VectorCurves(std::move(path), AnimatedProperty::LocalEuler, eulerKeys, interpolation);
}

AnimationClip& AnimationClip::Scale(std::string path, std::initializer_list<VectorKey> keys,
                                    KeyInterpolation interpolation) {
    return VectorCurves(std::move(path), AnimatedProperty::LocalScale, keys, interpolation);
}

AnimationClip& AnimationClip::Active(std::string path, std::initializer_list<ActiveKey> keys) {
    std::vector<FloatKey> channel;
    for (const ActiveKey& k : keys) channel.push_back({k.time, k.active ? 1.0f : 0.0f});
    // Steps keep the flag at exactly 0 or 1; a sloped curve would cross the 0.5 threshold
    // somewhere between the keys.
    return Curve(std::move(path), AnimatedProperty::Active, 0, MakeCurve(std::move(channel), KeyInterpolation::Step));
}

AnimationClip& AnimationClip::Color(std::string path, std::string property, std::initializer_list<ColorKey> keys,
                                    KeyInterpolation interpolation) {
    for (int channel = 0; channel < 4; ++channel) {
        std::vector<FloatKey> values;
        for (const ColorKey& k : keys) values.push_back({k.time, k.value[channel]});
        Curve(path, property, channel, MakeCurve(std::move(values), interpolation));
    }
    return *this;
}

AnimationClip& AnimationClip::Alpha(std::string path, std::string property, std::initializer_list<FloatKey> keys,
                                    KeyInterpolation interpolation) {
    // Channel 3 is alpha. After a Color call for the same property this replaces its alpha curve
    // and leaves red, green and blue; a Color call made afterwards replaces this one.
    return Curve(std::move(path), std::move(property), 3, MakeCurve(std::vector<FloatKey>(keys), interpolation));
}

AnimationClip& AnimationClip::Float(std::string path, std::string property, std::initializer_list<FloatKey> keys,
                                    KeyInterpolation interpolation) {
    return Curve(std::move(path), std::move(property), 0, MakeCurve(std::vector<FloatKey>(keys), interpolation));
}

AnimationClip& AnimationClip::Event(float time, std::string functionName) {
    AnimationEvent e;
    e.time = time;
    e.functionName = std::move(functionName);
    return Event(std::move(e));
}

AnimationClip& AnimationClip::Event(AnimationEvent event) {
    // Taken from the name every time, so a hash already in the event is overwritten and can't
    // disagree with the name.
    event.functionHash = AnimationHash(event.functionName);
    // Finds the place after events of the same time, so these keep the order in which they were
    // added. The search needs the list to be sorted already, which inserting here maintains.
    const auto at = std::upper_bound(m_events.begin(), m_events.end(), event.time,
                                     [](float t, const AnimationEvent& e) { return t < e.time; });
    m_events.insert(at, std::move(event));
    return *this;
}

AnimationCurve AnimationClip::MakeCurve(std::vector<FloatKey> keys, KeyInterpolation interpolation) {
    // Keys may come in any order; those with equal times stay in the order given.
    std::stable_sort(keys.begin(), keys.end(), [](const FloatKey& a, const FloatKey& b) { return a.time < b.time; });
    const size_t n = keys.size();
    auto slope = [&](size_t i) { // of the segment from key i to key i + 1
        const float span = keys[i + 1].time - keys[i].time;
        // Two keys at the same time have no slope; 0 avoids dividing by zero.
        return span > 0.0f ? (keys[i + 1].value - keys[i].value) / span : 0.0f;
    };
    std::vector<Keyframe> frames(n);
    for (size_t i = 0; i < n; ++i) {
        Keyframe& k = frames[i];
        k.time = keys[i].time;
        k.value = keys[i].value;
        const float before = i > 0 ? slope(i - 1) : 0.0f;
        const float after = i + 1 < n ? slope(i) : 0.0f;
        switch (interpolation) {
        case KeyInterpolation::Linear:
            // Each side follows its own segment, which leaves a corner at the key: for values 0,
            // 1, 1 at times 0, 0.5, 1 the middle key is entered with slope 2 and left with 0.
            k.inTangent = before;
            k.outTangent = after;
            break;
        case KeyInterpolation::Smooth: {
            // For values 0, 2, 2 at times 0, 1, 2 the slopes are 2 and 0, so the middle key gets 1
            // on both sides and the end keys 0.
            const float t = (i == 0 || i + 1 == n) ? 0.0f : 0.5f * (before + after);
            k.inTangent = k.outTangent = t;
            break;
        }
        case KeyInterpolation::Step:
            // Infinite tangents mark a key whose value is held until the next one.
            k.inTangent = k.outTangent = std::numeric_limits<float>::infinity();
            break;
        }
    }
    return AnimationCurve(std::move(frames));
}

} // namespace Platform
