#pragma once

namespace Platform {

// Surface of a collider. Two touching surfaces use the average of their values.
struct PhysicsMaterial {
    float friction = 0.6f;
    // 0: no bounce; 1: keeps all of its speed. Impacts below 1 m/s never bounce.
    float bounciness = 0.0f;
};

} // namespace Platform
