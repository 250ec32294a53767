#pragma once
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/math/AnimationCurve.h"
#include "platform/math/Color.h"

namespace Platform {

// What a clip curve drives on the object at its path.
enum class AnimatedProperty : uint8_t {
    LocalPosition, // channels x, y, z
    LocalEuler,    // local rotation as Euler angles in degrees, channels x, y, z
    LocalScale,    // channels x, y, z
    Active,        // the object's active flag: above 0.5 is active
    Custom,        // a component property registered with AnimatedProperties, by name
};

// How a keyed helper joins its keys.
enum class KeyInterpolation : uint8_t {
    Linear, // straight segments
    Smooth, // tangents averaged from the neighbouring segments, flat at the ends
    Step,   // each key's value held until the next key
};

// One channel of one property of one object below the animator.
struct ClipCurve {
    std::string path; // "Body/Arm", relative to the animator's object; "" is the object itself
    AnimatedProperty property = AnimatedProperty::LocalPosition;
    std::string propertyName; // Custom: "material._Color", "color"...
    int channel = 0;          // 0..2 for vectors, 0..3 (r, g, b, a) for colours, 0 otherwise
    AnimationCurve curve;
};

// A call of a named method on the components of the animator's object, at a time of a clip.
struct AnimationEvent {
    float time = 0.0f;
    std::string functionName;
    float floatParameter = 0.0f;
    int intParameter = 0;
    std::string stringParameter;
    int functionHash = 0;
};

struct FloatKey {
    float time;
    float value;
};
struct VectorKey {
    float time;
    glm::vec3 value;
};
struct ColorKey {
    float time;
    Color value;
};
struct ActiveKey {
    float time;
    bool active;
};

// Keyed curves over local transforms, active flags and component properties of the
// animator's object and its descendants, and events. Built in code:
//
//   auto flip = AnimationClip::Create("Flip", 0.8f);
//   flip->Rotation("Body", {{0.0f, {0, 0, 0}}, {0.8f, {360, 0, 0}}})
//        .Event(0.8f, "OnTrickEnd");
class AnimationClip {
public:
    // `length` 0: the time of the last key or event.
    explicit AnimationClip(std::string name, float length = 0.0f, bool loop = false);
    static std::shared_ptr<AnimationClip> Create(std::string name, float length = 0.0f, bool loop = false);

    const std::string& name() const { return m_name; }
    // Seconds of one play; the explicit length when set, else the last key or event time.
    float length() const;
    void length(float value) { m_length = value; }
    // A looping clip wraps; a clip that doesn't holds its last pose.
    bool loop() const { return m_loop; }
    void loop(bool value) { m_loop = value; }

    // One channel; replaces a curve already on the same channel.
    AnimationClip& Curve(std::string path, AnimatedProperty property, int channel, AnimationCurve curve);
    AnimationClip& Curve(std::string path, std::string customProperty, int channel, AnimationCurve curve);

    AnimationClip& Position(std::string path, std::initializer_list<VectorKey> keys,
                            KeyInterpolation interpolation = KeyInterpolation::Linear);
    AnimationClip& Rotation(std::string path, std::initializer_list<VectorKey> eulerKeys,
                            KeyInterpolation interpolation = KeyInterpolation::Linear);
    AnimationClip& Scale(std::string path, std::initializer_list<VectorKey> keys,
                         KeyInterpolation interpolation = KeyInterpolation::Linear);
    AnimationClip& Active(std::string path, std::initializer_list<ActiveKey> keys);
    // A colour property registered with AnimatedProperties (all four channels).
    AnimationClip& Color(std::string path, std::string property, std::initializer_list<ColorKey> keys,
                         KeyInterpolation interpolation = KeyInterpolation::Linear);
    // Only the alpha channel of a colour property.
    AnimationClip& Alpha(std::string path, std::string property, std::initializer_list<FloatKey> keys,
                         KeyInterpolation interpolation = KeyInterpolation::Linear);
    // A float property registered with AnimatedProperties.
    AnimationClip& Float(std::string path, std::string property, std::initializer_list<FloatKey> keys,
                         KeyInterpolation interpolation = KeyInterpolation::Linear);

    AnimationClip& Event(float time, std::string functionName);
    AnimationClip& Event(AnimationEvent event);

    const std::vector<ClipCurve>& curves() const { return m_curves; }
    // Sorted by time.
    const std::vector<AnimationEvent>& events() const { return m_events; }

    // A curve through the keys (sorted by time).
    static AnimationCurve MakeCurve(std::vector<FloatKey> keys, KeyInterpolation interpolation);

private:
    AnimationClip& VectorCurves(std::string path, AnimatedProperty property, std::initializer_list<VectorKey> keys,
                                KeyInterpolation interpolation);
    AnimationClip& Add(ClipCurve curve);

    std::string m_name;
    float m_length = 0.0f;
    bool m_loop = false;
    std::vector<ClipCurve> m_curves;
    std::vector<AnimationEvent> m_events;
};

using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

} // namespace Platform
