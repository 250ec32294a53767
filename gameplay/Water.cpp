#include "gameplay/Water.h"

#include "gameplay/Level.h"
#include "gameplay/rider/PlayerController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Rigidbody.h"

namespace Brindo {

namespace {
// How close to the surface the pelvis counts as in the water (its collider's half height).
constexpr float kTouch = 0.25f;
} // namespace

float Water::surfaceHeight() const { return transform()->position().y; }

void Water::FixedUpdate() {
    Level* level = gameObject()->GetComponentInParent<Level>();
    PlayerController* rider = level ? level->player.get() : nullptr;
    if (rider && !rider->crashed()) m_riderCaught = false;  // revived: it may fall again
    if (m_riderCaught) return;
    Platform::Rigidbody* pelvis = rider && rider->crashed() ? rider->pelvisRigidbody() : nullptr;
    if (!pelvis || pelvis->position().y > surfaceHeight() + kTouch) return;
    m_riderCaught = true;
    if (Platform::ParticleSystem* ps = splash.get()) {
        ps->transform()->position({pelvis->position().x, surfaceHeight(), pelvis->position().z});
        ps->Play(true);
    }
    onRiderSplashed.Raise();
}

} // namespace Brindo
