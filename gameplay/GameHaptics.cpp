/*
 * Turns the gate, key and trick events into vibrations, each with a fixed pattern.
 */
#include "gameplay/GameHaptics.h"

#include "gameplay/FXManager.h"
#include "gameplay/rider/PlayerController.h"
#include "gameplay/track/CollectibleKey.h"
#include "gameplay/track/Portal.h"

namespace Brindo {

void GameHaptics::Awake() {
    m_gate = Portal::onPortalConsumed.Subscribe([](float before, float after) {
        // A gate that slows the rider or leaves the speed alone gives no vibration.
        if (after > before) Vibrate(kBonusGate);
    });
    m_key = CollectibleKey::onKeyCollected.Subscribe([] { Vibrate(kKey); });
    m_trick = PlayerController::onPlayerTrick.Subscribe([] { Vibrate(kTrick); });
}

void GameHaptics::Vibrate(Platform::HapticPattern pattern) {
    // Without an effects service the vibration is skipped.
    if (FXManager* fx = FXManager::Instance()) fx->LaunchVibration(pattern);
}

} // namespace Brindo
