/*
 * Maps each haptic pattern to two motor strengths and a duration, and plays it through the active
 * Gamepads object.
 */
#include "platform/window/GamepadHaptics.h"

#include "platform/window/Gamepads.h"

namespace Platform {

GamepadHaptics::Rumble GamepadHaptics::PatternRumble(HapticPattern pattern) {
    switch (pattern) {
    case HapticPattern::Selection: return {0.0f, 0.35f, 25};
    case HapticPattern::LightImpact: return {0.2f, 0.4f, 40};
    case HapticPattern::MediumImpact: return {0.45f, 0.6f, 60};
    case HapticPattern::HeavyImpact: return {0.9f, 0.9f, 90};
    case HapticPattern::Success: return {0.3f, 0.7f, 140};
    case HapticPattern::Warning: return {0.6f, 0.5f, 180};
    case HapticPattern::Failure: return {1.0f, 0.8f, 300};
    }
    // Reached only by a value outside the named patterns, which gives no rumble.
    return {0.0f, 0.0f, 0};
}

void GamepadHaptics::Play(HapticPattern pattern) {
    if (!m_active) return;
    Gamepads* pads = Gamepads::active();
    if (!pads || !pads->connected()) return;
    const Rumble r = PatternRumble(pattern);
    // Counts once per request, however many pads shook, and not at all when none accepted it.
    if (pads->Rumble(r.low, r.high, r.milliseconds)) ++m_felt;
}

} // namespace Platform
