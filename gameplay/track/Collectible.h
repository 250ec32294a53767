#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Object.h"
#include "platform/tween/Tween.h"

namespace Platform {
class Collider;
class ParticleSystem;
class Renderer;
} // namespace Platform

namespace Brindo {

// A pickup on the road. When the rider's collider (tag "Player") enters its trigger volume it
// plays its effects, shrinks away and, 0.15 s of real time later, announces itself through
// InvokeCollectedAction. It is never collected twice.
class Collectible : public Platform::Behaviour {
public:
    static constexpr float kShrinkDuration = 0.3f;
    static constexpr float kNotifyDelay = 0.15f;   // real time
    static constexpr float kBurstLifetime = 3.0f;

    Platform::Renderer* renderer() const { return m_renderer.get(); }
    void renderer(Platform::Renderer* value);
    Platform::ParticleSystem* loopPS() const { return m_loopPS.get(); }
    void loopPS(Platform::ParticleSystem* value);
    Platform::ParticleSystem* collisionPS() const { return m_collisionPS.get(); }
    void collisionPS(Platform::ParticleSystem* value);
    bool collected() const { return m_collected; }

    void OnTriggerEnter(Platform::Collider& other) override;
    virtual void OnTriggerEnterAction();
    virtual void DelayInvokeCollectedAction(float t);
    virtual void InvokeCollectedAction() {}

    void OnDestroy() override;

private:
    Platform::Coroutine DelayInvokeCR(float t);
    void Notify();

    Platform::Ref<Platform::Renderer> m_renderer;
    Platform::Ref<Platform::ParticleSystem> m_loopPS;
    Platform::Ref<Platform::ParticleSystem> m_collisionPS;
    bool m_collected = false;
    bool m_notified = false;
    bool m_shrunk = false;
    Platform::Tween m_shrink;
};

} // namespace Brindo
