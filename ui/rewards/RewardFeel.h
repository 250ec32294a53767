#pragma once
#include <cstdint>
#include <string_view>

#include "data/CatalogueEnums.h"
#include "platform/services/Haptics.h"
#include "ui/framework/UISounds.h"

namespace Platform {
class ParticleSystem;
}

// What every level-end screen does when the player gains something: its effect starts over,
// a haptic (unless the player switched them off) and a sound, together.
namespace Brindo::Scene::MainScene::UI::RewardFeel {

// Stops and clears the effect, then plays it again; nothing without one.
void Restart(Platform::ParticleSystem* effect);
void Haptic(Platform::HapticPattern pattern);
// The effect, the haptic and the sound of one gain.
void Gain(Platform::ParticleSystem* effect, Platform::HapticPattern pattern, Brindo::UI::UISounds::Sound sound);

// A line of the log file for each gain, which sessions can be checked against: "Reward
// SOURCE: N coins" and "Reward SOURCE: item TYPE INDEX".
void LogCoins(std::string_view source, uint64_t coins);
void LogItem(std::string_view source, UnlockableContentType type, int32_t index);

} // namespace Brindo::Scene::MainScene::UI::RewardFeel
