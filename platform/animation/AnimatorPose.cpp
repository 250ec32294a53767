/*
 * Resolves the curves of a controller's clips to live objects once, then blends and writes their
 * values frame by frame. Each target owns four consecutive floats, and the bound, pose and sample
 * buffers share that layout, so one offset serves them all. A frame needs Begin first, then Sample
 * ahead of each Mix, and Apply last; Mix reads whatever the latest Sample left in a slot.
 * Rotations are bound and sampled as Euler angles but held in the pose as quaternions.
 */
#include "platform/animation/AnimatorPose.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Transform.h"

namespace Platform::detail {

namespace {
int ChannelsOf(AnimatedProperty kind) {
    switch (kind) {
    case AnimatedProperty::LocalPosition:
    case AnimatedProperty::LocalEuler:
    case AnimatedProperty::LocalScale: return 3;
    case AnimatedProperty::Active: return 1;
    case AnimatedProperty::Custom: return 4; // set from the registration
    }
    return 1;
}

// The glm constructor takes w first, while the buffers hold x, y, z, w.
glm::quat QuatAt(const float* v) { return glm::quat(v[3], v[0], v[1], v[2]); }
void StoreQuat(float* v, const glm::quat& q) {
    v[0] = q.x, v[1] = q.y, v[2] = q.z, v[3] = q.w;
}
} // namespace

void AnimatorPose::Clear() {
    m_targets.clear();
    m_clipCurves.clear();
    m_boundValues.clear();
    m_pose.clear();
    for (int s = 0; s < 2; ++s) {
        m_sample[s].clear();
        m_touched[s].clear();
        m_targetTouched[s].clear();
    }
    m_lookups.clear();
    m_isBound = false;
}

// Curves with the same path and property share one target, so the x, y and z curves of a position
// become one entry with three channels. An empty path means the root itself; a missing object or
// property gives -1.
int AnimatorPose::FindOrAddTarget(GameObject& root, const ClipCurve& curve, const std::string& clipName) {
    for (const Lookup& l : m_lookups)
        if (l.path == curve.path && l.property == curve.property && l.propertyName == curve.propertyName)
            return l.target;

    Lookup lookup{curve.path, curve.property, curve.propertyName, -1};
    Transform* at = curve.path.empty() ? root.transform() : root.transform()->Find(curve.path);
    Target t;
    t.kind = curve.property;
    t.channels = ChannelsOf(curve.property);
    if (!at) {
        Log::Warning("Animator on '" + root.name() + "': clip '" + clipName + "' animates '" + curve.path +
                     "', which isn't below it");
    } else if (curve.property == AnimatedProperty::Custom) {
        Component* component = nullptr;
        t.entry = AnimatedProperties::Resolve(curve.propertyName, *at->gameObject(), component);
        if (!t.entry) {
            Log::Warning("Animator on '" + root.name() + "': clip '" + clipName + "' animates '" + curve.propertyName +
                         "' of '" + curve.path + "', which has no component with that property");
        } else {
            t.transform = at;
            t.component = component;
            t.channels = t.entry->channels;
            lookup.target = int(m_targets.size());
        }
    } else {
        t.transform = at;
        lookup.target = int(m_targets.size());
    }
    if (lookup.target >= 0) {
        // Must come before the push, while the count is still this target's index: the third
        // target gets offset 8.
        t.offset = uint32_t(m_targets.size() * 4);
        m_targets.push_back(std::move(t));
    }
    m_lookups.push_back(std::move(lookup));
    return m_lookups.back().target;
}

// Needs m_boundValues already sized, since it writes at the target's offset. A target whose object
// is gone keeps the zeros from Bind.
void AnimatorPose::ReadBound(Target& t) {
    float* v = &m_boundValues[t.offset];
    Transform* tr = t.transform.get();
    if (!tr) return;
    switch (t.kind) {
    case AnimatedProperty::LocalPosition: {
        const glm::vec3 p = tr->localPosition();
        v[0] = p.x, v[1] = p.y, v[2] = p.z;
        break;
    }
    case AnimatedProperty::LocalEuler: {
        // The rotation is kept beside its angles: Begin starts from the quaternion, while Mix
        // takes the angles for channels a clip leaves out.
        t.boundRotation = tr->localRotation();
        const glm::vec3 e = tr->localEulerAngles();
        v[0] = e.x, v[1] = e.y, v[2] = e.z;
        break;
    }
    case AnimatedProperty::LocalScale: {
        const glm::vec3 s = tr->localScale();
        v[0] = s.x, v[1] = s.y, v[2] = s.z;
        break;
    }
    case AnimatedProperty::Active: v[0] = tr->gameObject()->activeSelf() ? 1.0f : 0.0f; break;
    case AnimatedProperty::Custom:
        if (Component* c = t.component.get()) t.entry->get(*c, v);
        break;
    }
}

// Reads the values the objects have now, so binding again while an animated pose is applied makes
// that pose the new bound values, unless Restore runs first.
void AnimatorPose::Bind(GameObject& root, const AnimatorController& controller) {
    Clear();
    const auto& clips = controller.clips();
    m_clipCurves.resize(clips.size());
    for (size_t i = 0; i < clips.size(); ++i) {
        for (const ClipCurve& curve : clips[i]->curves()) {
            const int target = FindOrAddTarget(root, curve, clips[i]->name());
            if (target < 0) continue;
            const Target& t = m_targets[size_t(target)];
            if (curve.channel < 0 || curve.channel >= t.channels) {
                Log::Warning("Animator on '" + root.name() + "': clip '" + clips[i]->name() + "' has a curve on channel " +
                             std::to_string(curve.channel) + " of a property with " + std::to_string(t.channels));
                continue;
            }
            // Points at the clip's curve rather than copying it, so the curves must outlive the
            // binding.
            m_clipCurves[i].push_back(CurveRef{uint32_t(target), t.offset + uint32_t(curve.channel), &curve.curve});
        }
    }
    const size_t values = m_targets.size() * 4;
    m_boundValues.assign(values, 0.0f);
    m_pose.assign(values, 0.0f);
    for (int s = 0; s < 2; ++s) {
        m_sample[s].assign(values, 0.0f);
        m_touched[s].assign(values, 0);
        m_targetTouched[s].assign(m_targets.size(), 0);
    }
    for (Target& t : m_targets) ReadBound(t);
    m_lookups.clear();
    m_lookups.shrink_to_fit();
    m_isBound = true;
}

void AnimatorPose::Begin() {
    for (const Target& t : m_targets) {
        float* out = &m_pose[t.offset];
        if (t.kind == AnimatedProperty::LocalEuler)
            StoreQuat(out, t.boundRotation);
        else
            std::copy_n(&m_boundValues[t.offset], 4, out);
    }
}

// Clears only the flags; old sample values stay behind but are ignored without their flag. A clip
// index out of range therefore leaves the slot empty, and Mix treats it as animating nothing.
void AnimatorPose::Sample(int slot, int clipIndex, float seconds) {
    std::fill(m_touched[slot].begin(), m_touched[slot].end(), uint8_t(0));
    std::fill(m_targetTouched[slot].begin(), m_targetTouched[slot].end(), uint8_t(0));
    if (clipIndex < 0 || size_t(clipIndex) >= m_clipCurves.size()) return;
    for (const CurveRef& c : m_clipCurves[size_t(clipIndex)]) {
        m_sample[slot][c.value] = c.curve->Evaluate(seconds);
        m_touched[slot][c.value] = 1;
        m_targetTouched[slot][c.target] = 1;
    }
}

void AnimatorPose::Mix(bool twoStates, float blend, float weight) {
    if (!twoStates) blend = 0.0f;
    for (size_t i = 0; i < m_targets.size(); ++i) {
        const bool inA = m_targetTouched[0][i] != 0;
        const bool inB = twoStates && m_targetTouched[1][i] != 0;
        if (!inA && !inB) continue;
        const Target& t = m_targets[i];
        float* out = &m_pose[t.offset];
        if (t.kind == AnimatedProperty::LocalEuler) {
            // An untouched slot yields the rotation already in the pose. In a touched one, missing
            // channels come from the bound angles, because the pose holds a quaternion with no
            // separate angles to read.
            auto stateRotation = [&](int slot, bool touched) {
                if (!touched) return QuatAt(out);
                glm::vec3 e;
                for (int c = 0; c < 3; ++c) {
                    const uint32_t v = t.offset + uint32_t(c);
                    e[c] = m_touched[slot][v] ? m_sample[slot][v] : m_boundValues[v];
                }
                return Transform::FromEuler(e);
            };
            const glm::quat a = stateRotation(0, inA);
            const glm::quat layer = twoStates ? glm::slerp(a, stateRotation(1, inB), blend) : a;
            StoreQuat(out, weight >= 1.0f ? layer : glm::slerp(QuatAt(out), layer, weight));
            continue;
        }
        // With 2 in the pose, slot values 4 and 8, blend 0.25 and weight 0.5, the layer value is 5
        // and the result 3.5. A channel that neither slot touched reads the pose on both sides and
        // so stays unchanged.
        for (int c = 0; c < t.channels; ++c) {
            const uint32_t v = t.offset + uint32_t(c);
            const float a = m_touched[0][v] ? m_sample[0][v] : out[c];
            float layer = a;
            if (twoStates) {
                const float b = m_touched[1][v] ? m_sample[1][v] : out[c];
                layer = a + (b - a) * blend;
            }
            out[c] += (layer - out[c]) * weight;
        }
    }
}

// The built-in properties are set only when they differ, which spares setter calls for a still
// pose; custom ones are set on each call. A target whose object is gone is skipped.
void AnimatorPose::Write(const Target& t, const float* v) {
    Transform* tr = t.transform.get();
    if (!tr) return;
    switch (t.kind) {
    case AnimatedProperty::LocalPosition: {
        const glm::vec3 p(v[0], v[1], v[2]);
        if (tr->localPosition() != p) tr->localPosition(p);
        break;
    }
    case AnimatedProperty::LocalEuler: {
        // Blending and rounding can leave the quaternion slightly off unit length.
        const glm::quat q = glm::normalize(QuatAt(v));
        if (tr->localRotation() != q) tr->localRotation(q);
        break;
    }
    case AnimatedProperty::LocalScale: {
        const glm::vec3 s(v[0], v[1], v[2]);
        if (tr->localScale() != s) tr->localScale(s);
        break;
    }
    case AnimatedProperty::Active: {
        GameObject* go = tr->gameObject();
        // Blending can give a fraction, so the switch comes just past halfway: 0.5 is inactive,
        // 0.6 is active.
        const bool active = v[0] > 0.5f;
        if (go->activeSelf() != active) go->SetActive(active);
        break;
    }
    case AnimatedProperty::Custom:
        if (Component* c = t.component.get()) t.entry->set(*c, v);
        break;
    }
}

void AnimatorPose::Apply() {
    // By index: deactivating an object may run code that rebinds this pose.
    for (size_t i = 0; i < m_targets.size(); ++i) Write(m_targets[i], &m_pose[m_targets[i].offset]);
}

// Replaces the current pose with the bound values on the way. The binding itself stays, so
// sampling can go on afterwards without another Bind.
void AnimatorPose::Restore() {
    Begin();
    Apply();
}

} // namespace Platform::detail
