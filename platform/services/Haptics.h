#pragma once
#include <string_view>

namespace Platform {

enum class HapticPattern { Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact };

std::string_view ToString(HapticPattern pattern);

// Haptic feedback with named patterns and a global switch: while switched off, requests
// are not felt.
class Haptics {
public:
    virtual ~Haptics() = default;
    virtual void SetHapticsActive(bool active) = 0;
    virtual bool hapticsActive() const = 0;
    virtual void Play(HapticPattern pattern) = 0;
};

} // namespace Platform
