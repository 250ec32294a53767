/*
 * Starts the feedback of a gain and writes its log line; Gain calls Restart and Haptic before it
 * plays the sound, and a missing effect or FXManager drops only its own part.
 */
#include "ui/rewards/RewardFeel.h"

#include <string>

#include "gameplay/FXManager.h"
#include "platform/core/Log.h"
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

void LogCoins(std::string_view source, uint64_t coins) {
    // Before C++26 a std::string has no + for a string_view, so source is copied into a string
    // first.
    Platform::Log::Debug("Reward " + std::string(source) + ": " + std::to_string(coins) + " coins");
}

void LogItem(std::string_view source, UnlockableContentType type, int32_t index) {
    Platform::Log::Debug("Reward " + std::string(source) + ": item " + std::string(ToString(type)) + " " +
                         std::to_string(index));
}

} // namespace Brindo::Scene::MainScene::UI::RewardFeel
