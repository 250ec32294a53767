#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/math/Color.h"
#include "platform/math/Gradient.h"
#include "platform/particles/ParticleModules.h"

namespace Platform {
class ParticleSystem;
}

namespace Brindo::Scene::MainScene::UI {

// What fever changes on screen besides the gauge's own look: embers rising from the gauge,
// the rider leaving a trail of fire (its trail effect on, hotter and thicker), and a strong
// haptic as it starts. All of it goes back when fever ends, the level ends or the display
// goes away.
class FeverRideEffects : public Platform::Behaviour {
public:
    // Authored.
    Platform::Ref<Platform::ParticleSystem> m_gaugeFlames;  // may be empty
    float m_trailRateFactor = 2.0f;
    float m_trailSizeFactor = 3.0f;
    Platform::Color m_trailColor{1.0f, 0.62f, 0.18f};
    Platform::Gradient m_trailGradient;  // over each trail particle's life

    bool active() const { return m_active; }

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnFeverStatusChange(bool fever);
    void Burn();
    void Restore();

    bool m_active = false;
    Platform::Ref<Platform::ParticleSystem> m_trail;  // the rider's, while it burns
    float m_trailRate = 0.0f;
    Platform::ParticleRange m_trailSize;
    Platform::Color m_trailStartColor;
    Platform::Gradient m_trailLifeGradient;
    bool m_trailWasPlaying = false;
    Platform::Subscription m_feverChange, m_levelEnd;
};

} // namespace Brindo::Scene::MainScene::UI
