#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "platform/animation/AnimatedProperties.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace Platform::detail {

// The properties one animator drives: every curve of its controller's clips resolved to an
// object below the animator, the values those properties had when bound, and the buffers a
// frame's pose is sampled and mixed in. Sized at bind time; a frame allocates nothing.
class AnimatorPose {
public:
    // Resolves the curves below `root`; a path or property that isn't there is reported once
    // and left out.
    void Bind(GameObject& root, const AnimatorController& controller);
    void Clear();
    bool bound() const { return m_isBound; }

    // Starts a frame's pose from the bound values.
    void Begin();
    // Samples clip `clipIndex` (of the controller) at `seconds` into scratch slot 0 or 1.
    void Sample(int slot, int clipIndex, float seconds);
    // Mixes what the slots touched into the pose: lerp(slot 0, slot 1, blend) when
    // `twoStates` (else slot 0 alone), laid over the pose with `weight`. A channel a slot
    // doesn't animate reads as the pose's value (rotations: the bound value).
    void Mix(bool twoStates, float blend, float weight);
    // Writes the pose to the objects.
    void Apply();
    // Puts the bound values back.
    void Restore();

    size_t targetCount() const { return m_targets.size(); }

private:
    struct Target {
        AnimatedProperty kind = AnimatedProperty::LocalPosition;
        Ref<Transform> transform;
        Ref<Component> component; // Custom
        const AnimatedProperties::Entry* entry = nullptr;
        int channels = 3;
        uint32_t offset = 0; // first value, 4 values per target
        glm::quat boundRotation{1, 0, 0, 0};
    };
    struct CurveRef {
        uint32_t target;
        uint32_t value;
        const AnimationCurve* curve;
    };

    int FindOrAddTarget(GameObject& root, const ClipCurve& curve, const std::string& clipName);
    void ReadBound(Target& t);
    void Write(const Target& t, const float* values);

    std::vector<Target> m_targets;
    std::vector<std::vector<CurveRef>> m_clipCurves;
    std::vector<float> m_boundValues; // bind-time values (rotations: Euler angles)
    std::vector<float> m_pose;        // the frame's values (rotations: quaternion x, y, z, w)
    std::vector<float> m_sample[2];
    std::vector<uint8_t> m_touched[2];       // per value
    std::vector<uint8_t> m_targetTouched[2]; // per target
    // Paths and properties looked up while binding, found or not (so each is reported once).
    struct Lookup {
        std::string path;
        AnimatedProperty property;
        std::string propertyName;
        int target; // -1: missing
    };
    std::vector<Lookup> m_lookups;
    bool m_isBound = false;
};

} // namespace Platform::detail
