/*
 * Fills a bar by one whole step per win and writes the new progression to the saved data.
 * SetInstantInitValue reads the save and fixes both ends of the step; AnimateGauge then runs
 * FillCR, which moves the bar between them, saves, and raises onAnimationFinishAction. Call them
 * in that order for every win, since a fill leaves the current value at its target. Whole step
 * counts decide completion, while the fractions derived from them drive the display and the save.
 */
#include "ui/rewards/ItemUnlockGauge.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/ApplicationManager.h"
#include "platform/core/GameObject.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UITweens.h"
#include "ui/rewards/RewardFeel.h"

namespace Brindo::Scene::MainScene::UI {
namespace {

void SetActive(const std::vector<Platform::Ref<Platform::GameObject>>& objects, bool active) {
    for (const auto& ref : objects)
        if (Platform::GameObject* go = ref.get()) go->SetActive(active);
}

} // namespace

// The negated comparison also sends NaN to 0, and a single-step gauge has no partly filled state
// to restore.
int32_t ItemUnlockGauge::StepsIn(float progression, int32_t stepCount) {
    // The save keeps a fraction; the wins it stands for are counted whole, so that a sum of
    // equal steps that falls a hair short of 1 still completes on the last of them.
    if (stepCount <= 1 || !(progression > 0.0f)) return 0;
    // With 5 steps, a saved 0.6 gives about 3.0000001 and counts as 3 wins.
    const double steps = std::round(double(progression) * double(stepCount));
    // The cap leaves at least one step to fill: a saved 1.0 with 5 steps gives 4, so this win goes
    // from 4 to 5.
    return int32_t(std::min(steps, double(stepCount - 1)));
}

void ItemUnlockGauge::SetInstantInitValue(const Platform::Sprite* p_previewSprite) {
    // An earlier fill must end before the save is read, or it could still overwrite the values set
    // below.
    KillTweens();
    StopCoroutine(m_fill);
    if (Platform::UI::Image* preview = m_perviewImg.get()) preview->sprite(p_previewSprite);
    if (Platform::UI::Image* highlight = m_innerGaugeRawImg.get()) highlight->color(highlight->color().WithAlpha(0.0f));
    SetActive(m_notCompleteGOArray, true);
    SetActive(m_completedGOArray, false);
    // At least one step, as the count is a divisor below. With 5 steps and 0.4 saved, done is 2
    // and the target 3, so the bar starts at 40% and will fill to 60%.
    m_stepCount = std::max(1, ApplicationManager::config().meta.levelCountToUnlockBonus);
    const int32_t done = StepsIn(ApplicationManager::datas().levelGiftProgression(), m_stepCount);
    m_targetSteps = done + 1;
    m_currentProgression = float(done) / float(m_stepCount);
    m_targetProgression = float(m_targetSteps) / float(m_stepCount);
    SetWidth(m_currentProgression);
    ShowPercent(m_currentProgression);
}

void ItemUnlockGauge::AnimateGauge() {
    StopCoroutine(m_fill);
    m_fill = StartCoroutine(FillCR());
}

void ItemUnlockGauge::SetWidth(float progression) {
    if (Platform::UI::RectTransform* bar = m_gaugeRectTfm.get()) {
        // The size is read back first so that the bar keeps its height.
        glm::vec2 size = bar->sizeDelta();
        size.x = progression * m_fullWidth;
        bar->sizeDelta(size);
    }
}

void ItemUnlockGauge::ShowPercent(float progression) {
    // Whole percents, halves to the even one.
    if (Platform::UI::Text* text = m_completionPercentTxt.get())
        text->text(std::to_string(int(std::nearbyint(progression * 100.0f))) + "%");
}

Platform::Coroutine ItemUnlockGauge::FillCR() {
    if (Platform::UI::Image* highlight = m_innerGaugeRawImg.get())
        m_highlightTween = Platform::UI::UITweens::Fade(*highlight, 1.0f, kHighlightIn);
    if (Platform::UI::RectTransform* bar = m_gaugeRectTfm.get())
        m_widthTween = Platform::UI::UITweens::Size(*bar, Platform::UI::Axis::Horizontal,
                                                    m_targetProgression * m_fullWidth, m_gaugeTimer);
    // Drives the number shown, over the same time as the width tween, so text and bar advance
    // together.
    m_valueTween = Platform::Tweens::To([this] { return m_currentProgression; },
                                        [this](float v) { m_currentProgression = v; }, m_targetProgression, m_gaugeTimer)
                       .OnUpdate([this] { ShowPercent(m_currentProgression); });
    co_await Platform::WaitForSeconds{m_gaugeTimer};
    // Sets the exact end value, whatever the tween's last update left, so the text agrees with
    // what is saved.
    m_currentProgression = m_targetProgression;
    ShowPercent(m_currentProgression);
    if (Platform::UI::Image* highlight = m_innerGaugeRawImg.get())
        m_highlightTween = Platform::UI::UITweens::Fade(*highlight, 0.0f, kHighlightOut);
    GameDatas& datas = ApplicationManager::datas();
    if (completes()) {
        // Saved before the waits and the event, so a listener already reads the new progression.
        datas.levelGiftProgression(0.0f);
        co_await Platform::WaitForSeconds{kCompleteWait};
        SetActive(m_notCompleteGOArray, false);
        SetActive(m_completedGOArray, true);
        if (Platform::UI::RectTransform* whole = m_parentRectTfm.get()) {
            m_punchTween.Kill(true);
            m_punchTween = Platform::TransformTweens::PunchScale(*whole, glm::vec3(kPunch), kPunchDuration, 0,
                                                                 kPunchElasticity);
        }
        RewardFeel::Gain(m_completePS.get(), Platform::HapticPattern::Success, Brindo::UI::UISounds::Sound::Reward);
        co_await Platform::WaitForSeconds{kCompletedReportWait};
        onAnimationFinishAction.Raise(true);
    } else {
        datas.levelGiftProgression(m_targetProgression);
        co_await Platform::WaitForSeconds{kReportWait};
        onAnimationFinishAction.Raise(false);
    }
}

// The value tween's callbacks capture this, so it must not outlive the gauge.
void ItemUnlockGauge::KillTweens() {
    m_highlightTween.Kill();
    m_widthTween.Kill();
    m_valueTween.Kill();
    m_punchTween.Kill(true);
}

void ItemUnlockGauge::OnDisable() { KillTweens(); }
void ItemUnlockGauge::OnDestroy() { KillTweens(); }

} // namespace Brindo::Scene::MainScene::UI
