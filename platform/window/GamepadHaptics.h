#pragma once
#include <cstdint>

#include "platform/services/Haptics.h"

namespace Platform {

// The desktop's haptics service: each named pattern is a rumble of the connected game
// pads (nothing when none is, or while switched off). Install it when the window opens:
//   Services::Install<GamepadHaptics>();
class GamepadHaptics : public Haptics {
public:
    struct Rumble {
        float low, high;        // motor strengths 0..1
        uint32_t milliseconds;
    };
    static Rumble PatternRumble(HapticPattern pattern);

    void SetHapticsActive(bool active) override { m_active = active; }
    bool hapticsActive() const override { return m_active; }
    void Play(HapticPattern pattern) override;

    // Requests that reached a pad.
    int felt() const { return m_felt; }

private:
    bool m_active = true;
    int m_felt = 0;
};

} // namespace Platform
