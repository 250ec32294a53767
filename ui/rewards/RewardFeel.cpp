#include "ui/rewards/RewardFeel.h"

#include "gameplay/FXManager.h"
#include "platform/particles/ParticleSystem.h"

namespace Brindo::Scene::MainScene::UI::RewardFeel {

void Restart(Platform::ParticleSystem* effect) {
    if (!effect) return;
    effect->Stop(true, Platform::ParticleStopBehavior::StopEmittingAndClear);
    effect->Play();
}

void Haptic(Platform::HapticPattern pattern) {
    if (FXManager* fx = FXManager::Instance()) fx->LaunchVibration(pattern);
}

void Gain(Platform::ParticleSystem* effect, Platform::HapticPattern pattern, Brindo::UI::UISounds::Sound sound) {
    Restart(effect);
    Haptic(pattern);
    Brindo::UI::UISounds::Play(sound);
}

} // namespace Brindo::Scene::MainScene::UI::RewardFeel
