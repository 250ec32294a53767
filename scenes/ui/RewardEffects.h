#pragma once
#include <string>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimatorController.h"
#include "platform/math/Color.h"

namespace Platform {
class ParticleSystem;
struct Sprite;
}
namespace Platform::UI {
class RectTransform;
}

// The shared pieces of the level-end screens and the gift: the sunburst behind a reward,
// bursts of sparks and confetti in the interface, and the animator of a screen that shows
// and hides on the triggers "Show" and "Hide".
namespace Brindo::RewardEffects {

inline constexpr const char* kShow = "Show";
inline constexpr const char* kHide = "Hide";
// The canvas group's alpha, for clips ("alpha" on a path with a CanvasGroup).
inline constexpr const char* kAlpha = "alpha";

// A sunburst of soft rays, brightest in the middle.
const Platform::Sprite* SunRays();

// Sparks bursting out of `parent`'s centre once per play.
Platform::ParticleSystem* SparkBurst(Platform::UI::RectTransform* parent, const std::string& name, int count, float speed,
                                     float size, const Platform::Color& color);
// Confetti of the game's colours thrown up and out of `parent`'s centre, falling back.
Platform::ParticleSystem* Confetti(Platform::UI::RectTransform* parent, const std::string& name, int count, float speed);

// Clips may animate a canvas group's alpha (once is enough; again is harmless).
void RegisterAnimatedAlpha();

// States "Hidden" (the default), "Show" (then "Shown", which may loop) and "Hide", moved by
// the triggers of the same names.
Platform::AnimatorControllerPtr ShowHideController(const std::string& name, Platform::AnimationClipPtr hidden,
                                                   Platform::AnimationClipPtr show, Platform::AnimationClipPtr shown,
                                                   Platform::AnimationClipPtr hide);

} // namespace Brindo::RewardEffects
