/*
 * Plays one position punch at a time on its object and counts the shakes asked for.
 */
#include "gameplay/ScreenShake.h"

#include "gameplay/FXManager.h"
#include "platform/core/Transform.h"
#include "platform/tween/TransformTweens.h"

namespace Brindo {

void ScreenShake::Shake(ShakePreset preset) {
    // These equal the Light values, so a preset without a case shakes lightly.
    float strength = 0.05f, duration = 0.2f;
    switch (preset) {
    case ShakePreset::Light: strength = 0.05f; duration = 0.2f; break;
    case ShakePreset::Subtle: strength = 0.1f; duration = 0.3f; break;
    case ShakePreset::Hard: strength = 0.25f; duration = 0.4f; break;
    case ShakePreset::Explosion: strength = 0.5f; duration = 0.6f; break;
    }
    // A new shake replaces one still running, which ends back at rest first.
    m_shake.Kill(true);
    // The punch stays in x and y; depth is untouched.
    m_shake = Platform::TransformTweens::PunchPosition(*transform(), glm::vec3(strength, strength, 0.0f), duration, 20, 0.5f);
    ++m_shakeCount;
}

// Completing the punch keeps the object from staying displaced while disabled.
void ScreenShake::OnDisable() { m_shake.Kill(true); }

} // namespace Brindo
