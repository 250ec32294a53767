#pragma once
#include <cstdint>

namespace Platform {

// How AddForce and AddTorque read their vector.
enum class ForceMode : uint8_t {
    Force,          // newtons, spread over the next step (Δv = F / m × dt)
    Acceleration,   // m/s², over the next step whatever the mass (Δv = a × dt)
    Impulse,        // newton-seconds, at once (Δv = J / m)
    VelocityChange, // m/s, at once whatever the mass (Δv = v)
};

// Axes a body may not move along or turn about (world axes).
enum class RigidbodyConstraints : uint8_t {
    None = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezePositionZ = 4,
    FreezeRotationX = 8,
    FreezeRotationY = 16,
    FreezeRotationZ = 32,
    FreezePosition = 7,
    FreezeRotation = 56,
    FreezeAll = 63,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return RigidbodyConstraints(uint8_t(a) | uint8_t(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return RigidbodyConstraints(uint8_t(a) & uint8_t(b));
}

} // namespace Platform
