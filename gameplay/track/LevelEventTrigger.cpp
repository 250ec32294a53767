/*
 * Passes one authored effect to the parent level, once, when the player's collider enters.
 */
#include "gameplay/track/LevelEventTrigger.h"

#include "gameplay/Level.h"
#include "gameplay/Tags.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace Brindo {

void LevelEventTrigger::OnTriggerEnter(Platform::Collider& other) {
    if (m_fired || !other.gameObject()->CompareTag(Tags::kPlayer)) return;
    Level* level = GetComponentInParent<Level>();
    if (!level) return;
    // Set only after a level is found, so an entry without one leaves the trigger armed for a
    // later entry.
    m_fired = true;
    switch (action) {
    case Action::StartFinisher: level->StartFinisher(); break;
    case Action::CloseUpCam: level->CloseUpCam(); break;
    case Action::SlowMotion:
        level->StartSlowMotionEffect(slownessFactor, slowMoDuration, timeToGetBackToNormalSpeed);
        break;
    }
}

} // namespace Brindo
