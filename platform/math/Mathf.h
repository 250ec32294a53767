#pragma once
#include <limits>

#include <glm/glm.hpp>

namespace Platform {

// Scalar and vector helpers that glm lacks. Angles in degrees.
class Mathf {
public:
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    static float Clamp(float value, float min, float max);
    static int Clamp(int value, int min, int max);
    static float Clamp01(float value);
    // Interpolation with t clamped to [0, 1]; the Unclamped forms extrapolate.
    static float Lerp(float a, float b, float t);
    static float LerpUnclamped(float a, float b, float t);
    // Interpolates angles the short way round.
    static float LerpAngle(float a, float b, float t);
    // Where `value` lies between a and b, clamped to [0, 1]; 0 when a equals b.
    static float InverseLerp(float a, float b, float value);
    // Moves toward target by at most maxDelta (a negative maxDelta moves away).
    static float MoveTowards(float current, float target, float maxDelta);
    static float MoveTowardsAngle(float current, float target, float maxDelta);
    // Critically damped spring toward target; `currentVelocity` is carried between calls.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime);
    // Shortest difference from `current` to `target`, in (-180, 180].
    static float DeltaAngle(float current, float target);
    // t wrapped into [0, length).
    static float Repeat(float t, float length);
    // t bouncing between 0 and length.
    static float PingPong(float t, float length);
    static bool Approximately(float a, float b);
    static float Sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }
    // Nearest whole number, halves to the even neighbour.
    static int RoundToInt(float value);
    static float Round(float value);

    // Vectors.
    static glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistanceDelta);
    static glm::vec2 MoveTowards(const glm::vec2& current, const glm::vec2& target, float maxDistanceDelta);
    static glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& currentVelocity,
                                float smoothTime, float maxSpeed, float deltaTime);
    // Unsigned angle between two directions, in [0, 180]; 0 when either is zero.
    static float Angle(const glm::vec3& from, const glm::vec3& to);
    // Angle from `from` to `to` seen about `axis`: positive for a positive turn about it, where a
    // positive turn about +y takes +z toward +x (the world's left-handed convention).
    static float SignedAngle(const glm::vec3& from, const glm::vec3& to, const glm::vec3& axis);
    static glm::vec3 ProjectOnPlane(const glm::vec3& vector, const glm::vec3& planeNormal);

    // Where f, which has a single minimum in [lo, hi], is lowest: golden-section search down to
    // a bracket narrower than `tolerance`.
    template <class F>
    static float MinimizeGoldenSection(const F& f, float lo, float hi, float tolerance = 1e-6f) {
        constexpr float kRatio = 0.6180339887f;
        float a = lo, b = hi;
        float c = b - kRatio * (b - a), d = a + kRatio * (b - a);
        float fc = f(c), fd = f(d);
        while (b - a > tolerance) {
            if (fc < fd) {
                b = d;
                d = c;
                fd = fc;
                c = b - kRatio * (b - a);
                fc = f(c);
            } else {
                a = c;
                c = d;
                fc = fd;
                d = a + kRatio * (b - a);
                fd = f(d);
            }
        }
        return 0.5f * (a + b);
    }
};

} // namespace Platform
