#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/tween/Tween.h"

namespace Platform {
class GameObject;
class ParticleSystem;
struct Sprite;
}
namespace Platform::UI {
class Image;
class RectTransform;
class Text;
}

namespace Brindo::Scene::MainScene::UI {

// The win panel's progress bar toward an item: it shows the saved progression with the
// item's icon, fills one step per win, saves the new progression, and at 100 % bursts and
// starts again from 0. The end of each fill is announced to the win panel.
class ItemUnlockGauge : public Platform::Behaviour {
public:
    static constexpr float kHighlightIn = 0.2f;
    static constexpr float kHighlightOut = 0.5f;
    static constexpr float kCompleteWait = 0.2f;
    static constexpr float kPunch = 0.12f;
    static constexpr float kPunchDuration = 0.5f;
    static constexpr float kPunchElasticity = 0.3f;
    static constexpr float kCompletedReportWait = 1.0f;
    static constexpr float kReportWait = 0.5f;

    // Raised at the end of every fill: true when it completed the gauge.
    static inline Platform::Event<bool> onAnimationFinishAction;

    // ---- authored ----
    float m_gaugeTimer = 1.0f;  // of the fill
    float m_fullWidth = 100.0f; // the bar's width at 100 %
    Platform::Ref<Platform::UI::RectTransform> m_parentRectTfm;  // punched on completion
    Platform::Ref<Platform::UI::RectTransform> m_gaugeRectTfm;   // the filled bar
    Platform::Ref<Platform::UI::Image> m_innerGaugeRawImg;       // highlight while it fills
    Platform::Ref<Platform::UI::Text> m_completionPercentTxt;
    Platform::Ref<Platform::UI::Image> m_perviewImg;
    std::vector<Platform::Ref<Platform::GameObject>> m_notCompleteGOArray;
    std::vector<Platform::Ref<Platform::GameObject>> m_completedGOArray;
    Platform::Ref<Platform::ParticleSystem> m_completePS;

    // Shows the saved progression at once with the item's icon and prepares this win's step.
    void SetInstantInitValue(const Platform::Sprite* p_previewSprite);
    void AnimateGauge();

    float currentProgression() const { return m_currentProgression; }
    float targetProgression() const { return m_targetProgression; }
    // The fill will complete the gauge.
    bool completes() const { return m_targetSteps >= m_stepCount; }
    bool animating() const { return m_fill.running(); }

    // Whole wins already counted in a saved progression of `stepCount` steps to the item.
    static int32_t StepsIn(float progression, int32_t stepCount);

    void OnDisable() override;
    void OnDestroy() override;

private:
    Platform::Coroutine FillCR();
    void ShowPercent(float progression);
    void SetWidth(float progression);
    void KillTweens();

    int32_t m_stepCount = 1;
    int32_t m_targetSteps = 1;
    float m_currentProgression = 0.0f;
    float m_targetProgression = 0.0f;
    Platform::CoroutineHandle m_fill;
    Platform::Tween m_highlightTween, m_widthTween, m_valueTween, m_punchTween;
};

} // namespace Brindo::Scene::MainScene::UI
