#pragma once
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

} // namespace Brindo::Scene::MainScene::UI::RewardFeel
