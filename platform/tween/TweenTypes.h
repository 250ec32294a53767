#pragma once
#include <cstdint>

namespace Platform {

// How a tween with several loops goes on after each one.
enum class LoopType {
    Restart,      // from the start again
    Yoyo,         // back and forth (the ease runs backwards on the way back)
    Incremental,  // each loop starts where the last one ended (values only, not rotations)
};

// How an Euler rotation tween reaches its target.
enum class RotateMode {
    Fast,           // the shortest way, through quaternions (never more than 180 degrees)
    FastBeyond360,  // angle by angle, so (0, 720, 0) spins twice
};

// Identifies one tween in the engine's tween manager; serial 0 names none.
struct TweenId {
    uint32_t index = 0;
    uint64_t serial = 0;
    friend bool operator==(const TweenId&, const TweenId&) = default;
};

} // namespace Platform
