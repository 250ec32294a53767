/*
 * Implements scalar, angle and vector helpers as functions that keep no state; SmoothDamp's
 * velocity lives with the caller. The angle functions rest on DeltaAngle, which wraps a difference
 * through Repeat and so takes the short way round. Results of those functions are not wrapped back
 * into one turn.
 */
#include "platform/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace Platform {

// NaN fails both comparisons and is returned unchanged.
float Mathf::Clamp(float value, float min, float max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

int Mathf::Clamp(int value, int min, int max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

float Mathf::Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

float Mathf::Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

float Mathf::LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

// The result can leave one turn: from 350 to 10 with t = 1 it gives 370, not 10.
float Mathf::LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

// Also works when a is greater than b: a = 10, b = 0, value = 3 gives -7 / -10 = 0.7.
float Mathf::InverseLerp(float a, float b, float value) {
    if (a == b) return 0.0f;
    return Clamp01((value - a) / (b - a));
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    // Within reach, the target is returned as given; otherwise the step continues from current, so
    // 350 toward 10 by 10 gives 360. A negative maxDelta can't pass this test and moves away.
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    // Spring of the given half-settling time, integrated with a rational approximation of exp.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Close to exp(-x): for x = 1 it is 1 / 2.715, about 0.368. It stays within (0, 1] for any x
    // from 0 up, so long frames don't make the spring blow up.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    // Limits speed by pulling the target closer: with maxSpeed 10 and smoothTime 0.5 the spring
    // sees at most 5 units, so going from 0 to 100 it aims at 5.
    const float maxChange = maxSpeed * smoothTime;
    // Kept because target is replaced below, while the overshoot test needs the real one.
    const float originalTarget = target;
    const float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;
    const float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // Never overshoot the target.
    if ((originalTarget - current > 0.0f) == (result > originalTarget)) {
        result = originalTarget;
        // Without this the leftover velocity would carry the next call past the target.
        currentVelocity = 0.0f;
    }
    return result;
}

float Mathf::DeltaAngle(float current, float target) {
    // From 350 to 10 the difference -340 wraps to 20; from 10 to 350 it is 340, which the next
    // line turns into -20.
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float Mathf::Repeat(float t, float length) {
    if (length == 0.0f) return 0.0f;
    // floor rounds toward negative infinity, so negative t wraps upward: t = -1 with length 3
    // gives -1 + 3 = 2.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float Mathf::PingPong(float t, float length) {
    // One full bounce takes twice the length: t = 5 with length 3 stays 5, and 3 - |5 - 3| = 1.
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}

bool Mathf::Approximately(float a, float b) {
    // The tolerance is relative for magnitudes above 8 and a fixed 8e-6 below, so values near zero
    // can still compare equal.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f * 8.0f);
}

float Mathf::Round(float value) { return std::nearbyint(value); }

int Mathf::RoundToInt(float value) { return int(std::nearbyint(value)); }

glm::vec3 Mathf::MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistanceDelta) {
    const glm::vec3 delta = target - current;
    const float distance = glm::length(delta);
    // The zero test matters for a negative maxDistanceDelta, where the first test fails and the
    // division below would be by zero.
    if (distance <= maxDistanceDelta || distance == 0.0f) return target;
    return current + delta / distance * maxDistanceDelta;
}

glm::vec2 Mathf::MoveTowards(const glm::vec2& current, const glm::vec2& target, float maxDistanceDelta) {
    const glm::vec2 delta = target - current;
    const float distance = glm::length(delta);
    if (distance <= maxDistanceDelta || distance == 0.0f) return target;
    return current + delta / distance * maxDistanceDelta;
}

// Each axis runs its own spring, so maxSpeed applies per axis and not to the length of the motion.
glm::vec3 Mathf::SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
    glm::vec3 result;
    for (int i = 0; i < 3; ++i)
        result[i] = SmoothDamp(current[i], target[i], currentVelocity[i], smoothTime, maxSpeed, deltaTime);
    return result;
}

float Mathf::Angle(const glm::vec3& from, const glm::vec3& to) {
    const float denominator = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denominator < 1e-15f) return 0.0f;
    // Rounding can push the quotient just past 1, for which acos returns NaN.
    const float cosine = Clamp(glm::dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Rad2Deg;
}

float Mathf::SignedAngle(const glm::vec3& from, const glm::vec3& to, const glm::vec3& axis) {
    // cross(+z, +x) = +y, so a turn taking +z toward +x reads positive about +y.
    const float angle = Angle(from, to);
    // A zero dot product counts as positive, so exactly opposite directions give 180.
    return glm::dot(axis, glm::cross(from, to)) < 0.0f ? -angle : angle;
}

glm::vec3 Mathf::ProjectOnPlane(const glm::vec3& vector, const glm::vec3& planeNormal) {
    const float squared = glm::dot(planeNormal, planeNormal);
    if (squared < 1e-15f) return vector;
    // Dividing by the squared length lets the normal have any length; one too close to zero leaves
    // the vector as it is.
    return vector - planeNormal * (glm::dot(vector, planeNormal) / squared);
}

} // namespace Platform
