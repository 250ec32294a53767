#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/services/Haptics.h"

namespace Brindo {

// The feel of the ride's rewards, beside the pickups' own tap and the win's success: a gate
// that speeds the rider up, a key (a second, firmer tap after the pickup's), a trick in the
// air. Through the effects service, so the player's vibration setting holds.
class GameHaptics : public Platform::Behaviour {
public:
    static constexpr Platform::HapticPattern kBonusGate = Platform::HapticPattern::LightImpact;
    static constexpr Platform::HapticPattern kKey = Platform::HapticPattern::MediumImpact;
    static constexpr Platform::HapticPattern kTrick = Platform::HapticPattern::MediumImpact;

    void Awake() override;

private:
    static void Vibrate(Platform::HapticPattern pattern);

    Platform::Subscription m_gate, m_key, m_trick;
};

} // namespace Brindo
