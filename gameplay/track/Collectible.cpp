/*
 * Turns the first touch by the player into a single pickup. The touch starts two independent
 * waits: the shrink tween, and a real-time delay that ends in Notify. m_shrunk and m_notified
 * record which is over, and whichever ends second destroys the object, so the notification comes
 * before that destruction in either order.
 */
#include "gameplay/track/Collectible.h"

#include "gameplay/Tags.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Ease.h"
#include "platform/mesh/Renderer.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Collider.h"
#include "platform/services/Services.h"
#include "platform/tween/TransformTweens.h"

namespace Brindo {

void Collectible::renderer(Platform::Renderer* value) { m_renderer = value; }
void Collectible::loopPS(Platform::ParticleSystem* value) { m_loopPS = value; }
void Collectible::collisionPS(Platform::ParticleSystem* value) { m_collisionPS = value; }

void Collectible::OnTriggerEnter(Platform::Collider& other) {
    if (m_collected || !other.gameObject()->CompareTag(Tags::kPlayer)) return;
    if (Platform::ParticleSystem* idle = m_loopPS.get()) idle->Stop();
    if (Platform::ParticleSystem* burst = m_collisionPS.get()) {
        burst->Play();
        // The burst leaves the pickup for its parent, or it would shrink and be destroyed with it.
        // It gets its own timed destruction instead.
        burst->transform()->SetParent(transform()->parent(), true);
        Platform::Object::Destroy(burst->gameObject(), kBurstLifetime);
    }
    m_collected = true;
    OnTriggerEnterAction();
    DelayInvokeCollectedAction(kNotifyDelay);
}

void Collectible::OnTriggerEnterAction() {
    Platform::Services::haptics().Play(Platform::HapticPattern::LightImpact);
    m_shrink.Kill();
    m_shrink = Platform::TransformTweens::Scale(*transform(), 0.0f, kShrinkDuration)
                   .SetEase(Platform::EaseType::InBack)
                   .OnComplete([this] {
                       if (Platform::Renderer* body = m_renderer.get()) body->enabled(false);
                       m_shrunk = true;
                       // Under a speed-up the shrink can end before the notification: the
                       // pickup then waits for it, so it is never lost.
                       if (m_notified) Platform::Object::Destroy(gameObject());
                   });
}

void Collectible::DelayInvokeCollectedAction(float t) { StartCoroutine(DelayInvokeCR(t)); }

Platform::Coroutine Collectible::DelayInvokeCR(float t) {
    // Real time keeps this delay independent of the game's time scale, unlike the shrink, which
    // may therefore end first or last.
    co_await Platform::WaitForSecondsRealtime{t};
    Notify();
}

void Collectible::Notify() {
    if (m_notified) return;
    // Set before the action runs, so a nested call to Notify returns at once.
    m_notified = true;
    InvokeCollectedAction();
    if (m_shrunk) Platform::Object::Destroy(gameObject());
}

// The tween's completion callback captures `this`, so it must not outlive the object.
void Collectible::OnDestroy() { m_shrink.Kill(); }

} // namespace Brindo
