#pragma once
#include <string_view>

#include "platform/animation/AnimationHash.h"

namespace Platform {

// A snapshot of the state a layer plays.
struct AnimatorStateInfo {
    int fullPathHash = 0;  // of "Layer.State"
    int shortNameHash = 0; // of "State"
    // Whole part: loops played; fraction: progress through the current loop. A state that
    // doesn't loop goes on past 1 once it has played through.
    float normalizedTime = 0.0f;
    // Seconds of one play at the current speed.
    float length = 0.0f;
    float speed = 1.0f;           // the state's speed
    float speedMultiplier = 1.0f; // its speed parameter's value (1 without one)
    bool loop = false;
    bool valid = false; // false for an empty snapshot (no state, no next state)

    // True for the bare state name ("Flip") or the full path ("Base.Flip").
    bool IsName(std::string_view name) const {
        if (!valid) return false;
        const int hash = AnimationHash(name);
        return hash == fullPathHash || hash == shortNameHash;
    }
};

} // namespace Platform
