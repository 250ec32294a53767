/*
 * Builds tweens of a transform's position, scale and rotation from a getter, a setter and an end
 * value or punch. The lambdas hold a reference to the transform, so it must outlive any use of
 * them; each tween also names the transform as its target. Single-axis tweens share one template,
 * while rotations run on quaternions unless Euler angles are asked for by mode.
 */
#include "platform/tween/TransformTweens.h"

#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"

namespace Platform {

namespace {
// One axis of a vector property, the others left as they are. The accessors are template
// arguments so the lambdas capture only the transform and the axis.
template <auto Get, auto Set>
Tween Axis(Transform& t, int axis, float to, float duration) {
    // The getter returns a copy of one component, so the tween itself deals in plain floats.
    return Tweens::To([&t, axis] { return (t.*Get)()[axis]; },
                      [&t, axis](float v) {
                          // The vector is read again at each step, so tweens of different axes can
                          // run together: when x is set to 2 on (1, 5, 0), the result is (2, 5, 0)
                          // with whatever y another tween has just written.
                          glm::vec3 value = (t.*Get)();
                          value[axis] = v;
                          (t.*Set)(value);
                      },
                      to, duration)
        .SetTarget(&t);
}

using GetVec = glm::vec3 (Transform::*)() const;
using GetRef = const glm::vec3& (Transform::*)() const;
using SetVec = void (Transform::*)(const glm::vec3&);

// The declared pointer type picks the overload, since getter and setter share a name. The world
// position is returned by value and the local properties by reference, hence the two getter types.
constexpr GetVec GetPosition = &Transform::position;
constexpr SetVec SetPosition = &Transform::position;
constexpr GetRef GetLocalPosition = &Transform::localPosition;
constexpr SetVec SetLocalPosition = &Transform::localPosition;
constexpr GetRef GetLocalScale = &Transform::localScale;
constexpr SetVec SetLocalScale = &Transform::localScale;
} // namespace

// Moves in world space and writes all three components at every step, so an axis tween of the same
// position running alongside would have its value overwritten.
Tween TransformTweens::Move(Transform& t, const glm::vec3& to, float duration) {
    return Tweens::To([&t] { return t.position(); }, [&t](glm::vec3 v) { t.position(v); }, to, duration).SetTarget(&t);
}
Tween TransformTweens::MoveX(Transform& t, float to, float duration) { return Axis<GetPosition, SetPosition>(t, 0, to, duration); }
Tween TransformTweens::MoveY(Transform& t, float to, float duration) { return Axis<GetPosition, SetPosition>(t, 1, to, duration); }
Tween TransformTweens::MoveZ(Transform& t, float to, float duration) { return Axis<GetPosition, SetPosition>(t, 2, to, duration); }

Tween TransformTweens::LocalMove(Transform& t, const glm::vec3& to, float duration) {
    // The getter's deduced return type drops the reference, so the tween receives a copy of the
    // vector and not a view of the changing property.
    return Tweens::To([&t] { return t.localPosition(); }, [&t](glm::vec3 v) { t.localPosition(v); }, to, duration)
        .SetTarget(&t);
}
Tween TransformTweens::LocalMoveX(Transform& t, float to, float duration) {
    return Axis<GetLocalPosition, SetLocalPosition>(t, 0, to, duration);
}
Tween TransformTweens::LocalMoveY(Transform& t, float to, float duration) {
    return Axis<GetLocalPosition, SetLocalPosition>(t, 1, to, duration);
}
Tween TransformTweens::LocalMoveZ(Transform& t, float to, float duration) {
    return Axis<GetLocalPosition, SetLocalPosition>(t, 2, to, duration);
}

Tween TransformTweens::Scale(Transform& t, const glm::vec3& to, float duration) {
    return Tweens::To([&t] { return t.localScale(); }, [&t](glm::vec3 v) { t.localScale(v); }, to, duration)
        .SetTarget(&t);
}
Tween TransformTweens::Scale(Transform& t, float uniform, float duration) { return Scale(t, glm::vec3(uniform), duration); }
Tween TransformTweens::ScaleX(Transform& t, float to, float duration) { return Axis<GetLocalScale, SetLocalScale>(t, 0, to, duration); }
Tween TransformTweens::ScaleY(Transform& t, float to, float duration) { return Axis<GetLocalScale, SetLocalScale>(t, 1, to, duration); }
Tween TransformTweens::ScaleZ(Transform& t, float to, float duration) { return Axis<GetLocalScale, SetLocalScale>(t, 2, to, duration); }

// FastBeyond360 tweens the angles as plain numbers, so an end value of 370 stays 370 and whole
// turns count. Otherwise the angles become a quaternion first, where 370 degrees is the same
// orientation as 10 and the extra turn is lost.
Tween TransformTweens::Rotate(Transform& t, const glm::vec3& eulerDegrees, float duration, RotateMode mode) {
    if (mode == RotateMode::FastBeyond360)
        return Tweens::To([&t] { return t.eulerAngles(); }, [&t](glm::vec3 v) { t.eulerAngles(v); }, eulerDegrees,
                          duration)
            .SetTarget(&t);
    return RotateQuaternion(t, Transform::FromEuler(eulerDegrees), duration);
}

// Makes the same choice by mode as Rotate, but relative to the parent.
Tween TransformTweens::LocalRotate(Transform& t, const glm::vec3& eulerDegrees, float duration, RotateMode mode) {
    if (mode == RotateMode::FastBeyond360)
        return Tweens::To([&t] { return t.localEulerAngles(); }, [&t](glm::vec3 v) { t.localEulerAngles(v); },
                          eulerDegrees, duration)
            .SetTarget(&t);
    return LocalRotateQuaternion(t, Transform::FromEuler(eulerDegrees), duration);
}

// Reads and writes the rotation as a quaternion, so no Euler angles are read back from the
// transform on the way.
Tween TransformTweens::RotateQuaternion(Transform& t, const glm::quat& to, float duration) {
    return Tweens::To([&t] { return t.rotation(); }, [&t](glm::quat q) { t.rotation(q); }, to, duration).SetTarget(&t);
}

Tween TransformTweens::LocalRotateQuaternion(Transform& t, const glm::quat& to, float duration) {
    return Tweens::To([&t] { return t.localRotation(); }, [&t](glm::quat q) { t.localRotation(q); }, to, duration)
        .SetTarget(&t);
}

// `punch` is the swing and not a destination, so no end value is given. Working on the local
// position lets the object keep following its parent meanwhile.
Tween TransformTweens::PunchPosition(Transform& t, const glm::vec3& punch, float duration, int vibrato, float elasticity) {
    return Tweens::Punch([&t] { return t.localPosition(); }, [&t](glm::vec3 v) { t.localPosition(v); }, punch,
                         duration, vibrato, elasticity)
        .SetTarget(&t);
}

// The setter writes the whole scale, so when a Scale tween runs on the same transform, the later
// write in a frame replaces the earlier one.
Tween TransformTweens::PunchScale(Transform& t, const glm::vec3& punch, float duration, int vibrato, float elasticity) {
    return Tweens::Punch([&t] { return t.localScale(); }, [&t](glm::vec3 v) { t.localScale(v); }, punch, duration,
                         vibrato, elasticity)
        .SetTarget(&t);
}

// The punch is given in Euler degrees while the property is read and written as a quaternion,
// unlike the other two punches, which use vectors throughout.
Tween TransformTweens::PunchRotation(Transform& t, const glm::vec3& punch, float duration, int vibrato, float elasticity) {
    return Tweens::Punch([&t] { return t.localRotation(); }, [&t](glm::quat q) { t.localRotation(q); }, punch,
                         duration, vibrato, elasticity)
        .SetTarget(&t);
}

} // namespace Platform
