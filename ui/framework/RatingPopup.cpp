/*
 * Drives a two-step question: enabling shows the like step, its yes button swaps in the rate step
 * through OpenRatePanel, and that step's yes button counts the answer and saves the game data. The
 * stars gathered in Awake share one endless sequence, seq, which is stopped before it is replaced
 * and when the popup is disabled or destroyed.
 */
#include "ui/framework/RatingPopup.h"

#include "app/ApplicationManager.h"
#include "platform/core/GameObject.h"
#include "platform/math/Saturating.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/framework/PushButton.h"

namespace Brindo::UI {
namespace {

bool Shown(const Platform::Ref<Platform::GameObject>& layout) { return layout && layout->activeSelf(); }

void SetShown(const Platform::Ref<Platform::GameObject>& layout, bool shown) {
    if (Platform::GameObject* go = layout.get()) go->SetActive(shown);
}

} // namespace

void RatingPopup::Awake() {
    AUIPopup::Awake();
    if (PushButton* yesLike = m_yesLikeButton.get())
        m_yesLikeClick = yesLike->onClick.Subscribe([this] { OpenRatePanel(); });
    if (PushButton* yesRate = m_yesRateButton.get())
        m_yesRateClick = yesRate->onClick.Subscribe([this] { YesRateButtonPressed(); });
    m_stars.clear();
    if (Platform::UI::RectTransform* top = m_topLayout.get())
        for (Platform::UI::Image* star : top->gameObject()->GetComponentsInChildren<Platform::UI::Image>(true))
            m_stars.emplace_back(star);
}

void RatingPopup::OnDestroy() {
    m_yesLikeClick.Cancel();
    m_yesRateClick.Cancel();
    seq.Kill();
}

// Not the base's: the manager must not take this popup as its active one.
void RatingPopup::OnEnable() {
    // Each enabling starts again from the like step, even if the popup was last left on the rate
    // step.
    SetShown(m_likeLayout, true);
    SetShown(m_rateLayout, false);
    if (Platform::ParticleSystem* particles = m_likeParticles.get()) {
        particles->gameObject()->SetActive(true);
        particles->Play();
    }
}

void RatingPopup::OnDisable() {
    StopStars();
    AUIPopup::OnDisable();
}

bool RatingPopup::likeStepShown() const { return Shown(m_likeLayout); }
bool RatingPopup::rateStepShown() const { return Shown(m_rateLayout); }

void RatingPopup::StopStars() { seq.Kill(true); }

void RatingPopup::OpenRatePanel() {
    SetShown(m_likeLayout, false);
    SetShown(m_rateLayout, true);
    if (Platform::ParticleSystem* particles = m_likeParticles.get()) particles->Stop();
    // Without this, a second call would leave the earlier endless loop scaling the same stars.
    StopStars();
    seq = Platform::Sequence::Create();
    for (size_t i = 0; i < m_stars.size(); ++i) {
        Platform::UI::Image* star = m_stars[i].get();
        if (!star) continue;
        // The star at index 4 starts at 0.2 s, has shrunk to nothing at 0.3 s and is full size
        // again at 1.8 s. A star that is gone is skipped but keeps its slot, so the others' timing
        // does not move.
        const float start = float(i) * kStarStagger;
        seq.Insert(start, Platform::TransformTweens::Scale(*star->transform(), 0.0f, kStarShrinkDuration));
        seq.Insert(start + kStarShrinkDuration,
                   Platform::TransformTweens::Scale(*star->transform(), 1.0f, kStarGrowDuration)
                       .SetEase(Platform::EaseType::OutElastic, kStarGrowAmplitude));
    }
    seq.AppendInterval(kStarsPause).SetLoops(-1);
}

void RatingPopup::YesRateButtonPressed() {
    GameDatas& datas = gameData();
    // The sum stays at the largest 32-bit value instead of wrapping to a negative count.
    datas.rateboxShown(Platform::SaturatingAdd(datas.rateboxShown(), int32_t(1)));
    ApplicationManager::SaveGameDatas();
}

// The like step is tested first, so it wins if both layouts are active; with neither active,
// nothing is pressed.
void RatingPopup::OnBackAction() {
    if (likeStepShown()) {
        if (PushButton* no = m_noLikeButton.get()) no->OnClick();
    } else if (rateStepShown()) {
        if (PushButton* later = m_noRateButton.get()) later->OnClick();
    }
}

} // namespace Brindo::UI
