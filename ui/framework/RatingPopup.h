#pragma once
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/tween/Sequence.h"
#include "ui/framework/AUIPopup.h"

namespace Platform {
class GameObject;
class ParticleSystem;
}
namespace Platform::UI {
class Image;
class RectTransform;
}

namespace Brindo::UI {

class PushButton;

// The view through which the rating prompt asks: first whether the player likes the game,
// then to rate it, under a row of stars that pop in turn. The prompt's adapter on the same
// object shows it and wires its answers; the interface manager never takes it as its
// active popup, so the back key goes on acting on the current panel and the popup stays.
class RatingPopup : public AUIPopup {
public:
    static constexpr float kStarStagger = 0.05f;     // between two stars' starts
    static constexpr float kStarShrinkDuration = 0.1f;
    static constexpr float kStarGrowDuration = 1.5f;
    static constexpr float kStarGrowAmplitude = 1.3f;
    static constexpr float kStarsPause = 1.0f;       // after the last star, before the loop

    // ---- authored ----
    Platform::Ref<Platform::GameObject> m_likeLayout;
    Platform::Ref<Platform::GameObject> m_rateLayout;
    Platform::Ref<PushButton> m_yesLikeButton;   // on to the rate step
    Platform::Ref<PushButton> m_noLikeButton;    // the prompt's negative answer
    Platform::Ref<PushButton> m_yesRateButton;   // its positive answer
    Platform::Ref<PushButton> m_noRateButton;    // its neutral answer (later)
    Platform::Ref<Platform::ParticleSystem> m_likeParticles;
    Platform::Ref<Platform::UI::RectTransform> m_topLayout;  // holds the stars

    // The images under m_topLayout, taken when the popup wakes.
    std::vector<Platform::Ref<Platform::UI::Image>> m_stars;
    Platform::Sequence seq;

    void OpenRatePanel();
    void YesRateButtonPressed();
    // Presses the step's way out: the negative answer on the like step, the neutral one on
    // the rate step.
    void OnBackAction();

    bool likeStepShown() const;
    bool rateStepShown() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void StopStars();

    Platform::Subscription m_yesLikeClick, m_yesRateClick;
};

} // namespace Brindo::UI
