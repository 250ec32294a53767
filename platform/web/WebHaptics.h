#pragma once
#include "platform/services/Haptics.h"

namespace Platform {

// The browser's haptics service: each named pattern is a vibration of the phone (the
// Vibration API), where the browser has it; nothing elsewhere or while switched off.
class WebHaptics : public Haptics {
public:
    WebHaptics();

    void SetHapticsActive(bool active) override { m_active = active; }
    bool hapticsActive() const override { return m_active; }
    void Play(HapticPattern pattern) override;

    bool available() const { return m_available; }
    // Requests the browser took.
    int felt() const { return m_felt; }

private:
    bool m_active = true;
    bool m_available = false;
    int m_felt = 0;
};

} // namespace Platform
