/*
 * Plays named haptic patterns by looking up their timings and passing the used steps to
 * navigator.vibrate. Support is checked once at construction, and unsupported or switched-off
 * haptics make Play return at once.
 */
#include "platform/web/WebHaptics.h"

#include <emscripten.h>

namespace Platform {
namespace {

// Vibration then pause, in milliseconds, as navigator.vibrate takes them; 0 ends a pattern.
struct Vibration {
    // The longest pattern has five steps, and the steps a shorter one omits are zero-filled.
    int steps[6];
};

Vibration PatternVibration(HapticPattern pattern) {
    switch (pattern) {
    case HapticPattern::Selection: return {{8}};
    case HapticPattern::LightImpact: return {{12}};
    case HapticPattern::MediumImpact: return {{20}};
    case HapticPattern::HeavyImpact: return {{35}};
    // Buzzes 15 ms, rests 60, buzzes 25; Play counts three steps and stops at the zero.
    case HapticPattern::Success: return {{15, 60, 25}};
    case HapticPattern::Warning: return {{30, 80, 30}};
    case HapticPattern::Failure: return {{40, 50, 40, 50, 60}};
    }
    return {{10}};
}

EM_JS(int, sb_can_vibrate, (), { return typeof navigator != "undefined" && typeof navigator.vibrate == "function"; });

EM_JS(int, sb_vibrate, (const int* steps, int count), {
    const pattern = [];
    for (let i = 0; i < count; ++i) pattern.push(HEAP32[(steps >> 2) + i]);
    try {
        // The browser answers false when it refuses, and then m_felt doesn't grow.
        return navigator.vibrate(pattern) ? 1 : 0;
    } catch (e) {
        return 0;
    }
});

} // namespace

WebHaptics::WebHaptics() : m_available(sb_can_vibrate() != 0) {}

void WebHaptics::Play(HapticPattern pattern) {
    if (!m_active || !m_available) return;
    const Vibration v = PatternVibration(pattern);
    int count = 0;
    while (count < 6 && v.steps[count] > 0) ++count;
    if (sb_vibrate(v.steps, count)) ++m_felt;
}

} // namespace Platform
