#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/tween/Tween.h"
#include "platform/tween/TweenTypes.h"

namespace Platform {

class Transform;

// Tweens of a transform's properties; each has the transform as its target, so
// Tweens::Kill(transform) stops them and destroying the object drops them.
// Rotations are Euler angles in degrees unless the name says Quaternion.
class TransformTweens {
public:
    static Tween Move(Transform& t, const glm::vec3& to, float duration);
    static Tween MoveX(Transform& t, float to, float duration);
    static Tween MoveY(Transform& t, float to, float duration);
    static Tween MoveZ(Transform& t, float to, float duration);
    static Tween LocalMove(Transform& t, const glm::vec3& to, float duration);
    static Tween LocalMoveX(Transform& t, float to, float duration);
    static Tween LocalMoveY(Transform& t, float to, float duration);
    static Tween LocalMoveZ(Transform& t, float to, float duration);

    static Tween Scale(Transform& t, const glm::vec3& to, float duration);
    static Tween Scale(Transform& t, float uniform, float duration);
    static Tween ScaleX(Transform& t, float to, float duration);
    static Tween ScaleY(Transform& t, float to, float duration);
    static Tween ScaleZ(Transform& t, float to, float duration);

    // With SetSpeedBased the duration is read as degrees per second.
    static Tween Rotate(Transform& t, const glm::vec3& eulerDegrees, float duration, RotateMode mode = RotateMode::Fast);
    static Tween LocalRotate(Transform& t, const glm::vec3& eulerDegrees, float duration,
                             RotateMode mode = RotateMode::Fast);
    static Tween RotateQuaternion(Transform& t, const glm::quat& to, float duration);
    static Tween LocalRotateQuaternion(Transform& t, const glm::quat& to, float duration);

    // Punches (see Tweens::Punch) of the local position, the local scale, and the local
    // rotation by Euler degrees; each ends exactly where it started.
    static Tween PunchPosition(Transform& t, const glm::vec3& punch, float duration, int vibrato = 10,
                               float elasticity = 1.0f);
    static Tween PunchScale(Transform& t, const glm::vec3& punch, float duration, int vibrato = 10,
                            float elasticity = 1.0f);
    static Tween PunchRotation(Transform& t, const glm::vec3& punch, float duration, int vibrato = 10,
                               float elasticity = 1.0f);
};

} // namespace Platform
