/*
 * Follows the fever event and changes the gauge flames and the rider's trail while fever lasts.
 * Burn saves the trail's settings and then overwrites them; Restore writes them back. The m_active
 * flag pairs the two, so Restore can be called from several places and acts only once for each
 * Burn.
 */
#include "ui/menus/FeverRideEffects.h"

#include "gameplay/FXManager.h"
#include "gameplay/GameManager.h"
#include "gameplay/Level.h"
#include "gameplay/rider/PlayerController.h"
#include "platform/particles/ParticleSystem.h"
#include "ui/menus/CircularFeverGauge.h"

namespace Brindo::Scene::MainScene::UI {
namespace {

constexpr Platform::HapticPattern kFeverHaptic = Platform::HapticPattern::HeavyImpact;

Platform::ParticleSystem* RiderTrail() {
    // Any link of this chain may be absent; Burn then does without the trail.
    const GameManager* manager = GameManager::Instance();
    const Level* level = manager ? manager->level() : nullptr;
    const PlayerController* rider = level ? level->player.get() : nullptr;
    return rider ? rider->particleSys() : nullptr;
}

} // namespace

void FeverRideEffects::Awake() {
    m_feverChange = CircularFeverGauge::OnFeverStatusChangeAction.Subscribe([this](bool fever) { OnFeverStatusChange(fever); });
    // Needed besides the fever event, because a gauge that is reset ends fever without raising it.
    // Won or lost makes no difference here.
    m_levelEnd = GameManager::onLevelEnd.Subscribe([this](bool) { Restore(); });
}

void FeverRideEffects::OnDisable() { Restore(); }

void FeverRideEffects::OnDestroy() {
    m_feverChange.Cancel();
    m_levelEnd.Cancel();
}

void FeverRideEffects::OnFeverStatusChange(bool fever) {
    if (fever) Burn();
    else Restore();
}

void FeverRideEffects::Burn() {
    // A second Burn would save the boosted values as the originals, and Restore would leave the
    // trail burning.
    if (m_active) return;
    m_active = true;
    if (Platform::ParticleSystem* flames = m_gaugeFlames.get()) flames->Play();
    if (FXManager* fx = FXManager::Instance()) fx->LaunchVibration(kFeverHaptic);
    Platform::ParticleSystem* trail = RiderTrail();
    m_trail = trail;
    if (!trail) return;
    m_trailRate = trail->emission.rateOverTime;
    m_trailSize = trail->main.startSize;
    m_trailStartColor = trail->main.startColor;
    m_trailLifeGradient = trail->colorOverLifetime.gradient;
    // With the default factors, a rate of 10 becomes 20 and sizes from 0.1 to 0.2 become 0.3 to
    // 0.6.
    trail->emission.rateOverTime = m_trailRate * m_trailRateFactor;
    trail->main.startSize = Platform::ParticleRange(m_trailSize.min * m_trailSizeFactor, m_trailSize.max * m_trailSizeFactor);
    trail->main.startColor = m_trailColor;
    trail->colorOverLifetime.gradient = m_trailGradient;
    // Read before Play, so that Restore stops only a trail that fever itself started.
    m_trailWasPlaying = trail->isPlaying();
    trail->Play();
}

void FeverRideEffects::Restore() {
    if (!m_active) return;
    m_active = false;
    if (Platform::ParticleSystem* flames = m_gaugeFlames.get()) flames->Stop();
    if (Platform::ParticleSystem* trail = m_trail.get()) {
        trail->emission.rateOverTime = m_trailRate;
        trail->main.startSize = m_trailSize;
        trail->main.startColor = m_trailStartColor;
        trail->colorOverLifetime.gradient = m_trailLifeGradient;
        if (!m_trailWasPlaying) trail->Stop();
    }
    m_trail.reset();
}

} // namespace Brindo::Scene::MainScene::UI
