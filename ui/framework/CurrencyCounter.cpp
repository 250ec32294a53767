/*
 * Shows a currency amount and animates its changes. UpdateDisplay compares the new amount with the
 * one on screen and either shows it at once with a burst, or starts the pulse and a coroutine that
 * writes an amount in between on each frame. Both ways write through Show, which remembers the
 * amount as the start of the next count. ResetAll is the common way back to rest: counts, bursts
 * and shakes begin with it, so one effect ends another. Sliding and fading run apart from this, on
 * their own tweens.
 */
#include "ui/framework/CurrencyCounter.h"

#include <algorithm>
#include <cmath>

#include "app/ApplicationManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UITweens.h"
#include "ui/framework/MathHelper.h"

namespace Brindo::UI {

using Platform::TransformTweens;
using Platform::UI::UITweens;

namespace {

constexpr int kSignificantNumbers = 3;
constexpr int kDecimalCount = 3;
constexpr int kBurstVibrato = 10;
constexpr float kBurstElasticity = 1.0f;
// Count lengths when there is no configuration to read them from.
constexpr float kFallbackGainTime = 1.5f;
constexpr float kFallbackLossTime = 1.0f;

// Asked for at the start of a count, so a changed configuration takes effect with the next one.
float GainTime() {
    return ApplicationManager::isInitialized() ? ApplicationManager::config().ui.defaultCounterGainTimer
                                               : kFallbackGainTime;
}

float LossTime() {
    return ApplicationManager::isInitialized() ? ApplicationManager::config().ui.defaultCounterLooseTimer
                                               : kFallbackLossTime;
}

} // namespace

// As an ease, 0 is the starting place and 1 the target. From x 0 with a force of 20 the keys give
// 20, -16, 10, -6, 2 and 0; the last key has to be 0 for the shake to end where it began.
Platform::AnimationCurve CurrencyCounter::DefaultShakeCurve() {
    return Platform::AnimationCurve{{0.0f, 0.0f}, {0.1f, 1.0f},  {0.3f, -0.8f}, {0.5f, 0.5f},
                                    {0.7f, -0.3f}, {0.85f, 0.1f}, {1.0f, 0.0f}};
}

std::string CurrencyCounter::Format(float amount, const std::string& prefix, bool useEngineeringNotation,
                                    const std::string& stringFormat) {
    // In this form the amount goes to the formatter as it is, neither rounded down nor kept above
    // zero.
    if (!useEngineeringNotation)
        return prefix + MathHelper::FormatNumber(amount, stringFormat, ApplicationManager::currentCulture().numberFormat);
    // Whole amounts only; a count never goes below nothing.
    const double whole = std::floor(std::max(double(amount), 0.0));
    // Converting a double of 2^64 or more to uint64_t is undefined, hence the cap. The literal
    // itself rounds to 2^64 as a double, and so does the largest uint64_t once it has been a
    // float, so that amount takes the capped way. Below it, 12.7 gives 12 and -3 gives 0.
    const uint64_t value = whole >= 18446744073709551615.0 ? UINT64_MAX : uint64_t(whole);
    return prefix + MathHelper::ConvertToEngineeringNotation(value, kSignificantNumbers, kDecimalCount);
}

// ---- counting ----

void CurrencyCounter::UpdateDisplay(uint64_t _newCurrency, const std::string& _prefix, float _time,
                                    bool _useEngineeringNotation, const std::string& _stringFormat) {
    // Stops an earlier count but leaves m_currentCurrency alone, so the new count goes on from the
    // number on screen. If a count from 100 to 200 is cut off at 140 and the new amount is 300, it
    // starts at 140 and adds 160.
    ResetAll();
    m_currencyStart = m_currentCurrency;
    m_currencyFinal = float(_newCurrency);
    m_currencyInc = m_currencyFinal - m_currencyStart;
    m_timer = _time == -1.0f ? GainTime() : _time;

    // The limit itself counts as small: with 3, going from 100 to 103 lands at once and going to
    // 104 is counted. An unchanged amount comes this way too and bursts without particles, as a
    // loss does.
    if (std::fabs(m_currencyInc) <= m_minCurrencyToInstantAndBurstUpdate) {
        Show(m_currencyFinal, _prefix, _useEngineeringNotation, _stringFormat);
        BurstFx(m_currencyInc > 0.0f);
        return;
    }
    m_t = 0.0f;
    if (m_currencyInc > 0.0f) {
        StartLoopTweenAndPS(true);
    } else {
        StartLoopTweenAndPS(false);
        // Replaces the gain time chosen above; a time given by the caller stays the same for both
        // directions.
        m_timer = _time == -1.0f ? LossTime() : _time;
    }
    m_countRoutine = StartCoroutine(CountCR(_prefix, _useEngineeringNotation, _stringFormat));
}

// The strings are taken by value because the coroutine goes on after UpdateDisplay has returned,
// when references to the caller's strings might dangle.
Platform::Coroutine CurrencyCounter::CountCR(std::string prefix, bool useEngineeringNotation, std::string stringFormat) {
    while (m_t < m_timer) {
        // A straight line in time: from 100 to 200 over 1.5 seconds, 0.75 seconds in shows 150.
        // With a timer of zero or less the loop is not entered, so there is no division by zero.
        Show(m_currencyStart + (m_t / m_timer) * m_currencyInc, prefix, useEngineeringNotation, stringFormat);
        co_await Platform::NextFrame{};
        m_t += Platform::Time::deltaTime();
    }
    // isCounting compares m_t with m_timer, so parking m_t at 99 reads as idle for timers up to
    // that length. The final amount is then written outright, since the last step in the loop
    // falls short of it.
    m_t = kIdle;
    Show(m_currencyFinal, prefix, useEngineeringNotation, stringFormat);
    m_countRoutine = {};  // this count is over: ResetAll has nothing of it to stop
    ResetAll();
    if (m_useEndLoopBurst) BurstFx(true);
}

void CurrencyCounter::SetCurrencyInstant(float _currency, const std::string& _prefix, bool _useEngineeringNotation,
                                         const std::string& _stringFormat) {
    // A running count works from its own start and increment, so its next frame writes over this
    // amount. With no count running, it becomes the start of the next one.
    Show(_currency, _prefix, _useEngineeringNotation, _stringFormat);
}

void CurrencyCounter::Show(float amount, const std::string& prefix, bool useEngineeringNotation,
                           const std::string& stringFormat) {
    m_currentCurrency = amount;
    CounterText(Format(amount, prefix, useEngineeringNotation, stringFormat));
}

// ---- effects ----

void CurrencyCounter::BurstFx(bool withPS) {
    // Brings the scales back to 1 before the punches begin, so quick bursts in a row do not build
    // on each other. It also ends a running count at the number it has reached.
    ResetAll();
    if (auto* icon = m_iconRect.get())
        m_burstIconTween = TransformTweens::PunchScale(*icon, m_burstPunchScale, m_burstDuration, kBurstVibrato,
                                                       kBurstElasticity);
    if (auto* text = m_counterTextArray.empty() ? nullptr : m_counterTextArray.front().get())
        m_burstTextTween = TransformTweens::PunchScale(*text->transform(), m_burstPunchScale, m_burstDuration,
                                                       kBurstVibrato, kBurstElasticity);
    if (auto* particles = m_burstParticleSystem.get()) {
        particles->Stop();
        if (withPS) particles->Play();
    }
}

void CurrencyCounter::StartLoopTweenAndPS(bool withPS) {
    if (auto* particles = m_loopParticleSystem.get()) {
        particles->Stop();
        if (withPS) particles->Play();
    }
    // The pulse repeats until it is killed, which ResetAll does when the count lands or is cut
    // off.
    m_textLoopTween.Kill();
    m_iconLoopTween.Kill();
    if (auto* text = m_counterTextArray.empty() ? nullptr : m_counterTextArray.front().get())
        m_textLoopTween = TransformTweens::Scale(*text->transform(), m_loopTweenScale, m_loopDuration)
                              .SetLoops(-1, Platform::LoopType::Yoyo);
    if (auto* icon = m_iconRect.get())
        m_iconLoopTween =
            TransformTweens::Scale(*icon, m_loopTweenScale, m_loopDuration).SetLoops(-1, Platform::LoopType::Yoyo);
}

void CurrencyCounter::ShakeFx() {
    ResetAll();
    if (auto* parent = m_shakeParent.get()) {
        // Read after ResetAll, which has put an interrupted shake back in place. Read earlier, a
        // second shake would take a point in mid-swing for the resting place.
        m_shakeRestX = parent->anchoredPosition().x;
        m_shakeTween = UITweens::AnchorPosX(*parent, m_shakeForceX, m_shakeDuration).SetEase(m_shakeCurveX);
    }
    if (auto* text = m_counterTextArray.empty() ? nullptr : m_counterTextArray.front().get()) {
        text->color(m_shakeTextColor);
        m_shakeColorTween = UITweens::ColorTo(*text, m_initColor, m_shakeDuration);
    }
}

// Only x is put back, so a change of y made meanwhile survives. The tween is tested before it is
// killed, and without an active shake the parent is left alone, as m_shakeRestX may be out of date
// or not yet set.
void CurrencyCounter::EndShake() {
    // A shake cut short would leave the counter off its place.
    if (m_shakeTween.IsActive())
        if (auto* parent = m_shakeParent.get()) parent->anchoredPosition({m_shakeRestX, parent->anchoredPosition().y});
    m_shakeTween.Kill();
    m_shakeColorTween.Kill();
}

// Leaves the move and fade tweens running, so a counter can go on sliding into view while its
// effects are reset. The amount on screen stays too.
void CurrencyCounter::ResetAll() {
    if (m_countRoutine) StopCoroutine(m_countRoutine);
    m_countRoutine = {};
    m_t = kIdle;
    if (auto* particles = m_loopParticleSystem.get()) particles->Stop();
    m_burstTextTween.Kill();
    m_burstIconTween.Kill();
    m_textLoopTween.Kill();
    m_iconLoopTween.Kill();
    EndShake();
    // Scales and colour are set after the tweens are killed, so nothing writes over them again.
    if (auto* icon = m_iconRect.get()) icon->localScale(glm::vec3(1.0f));
    if (auto* text = m_counterTextArray.empty() ? nullptr : m_counterTextArray.front().get()) {
        text->transform()->localScale(glm::vec3(1.0f));
        text->color(m_initColor);
    }
}

// ---- showing and hiding ----

void CurrencyCounter::Init() {
    m_initialized = true;
    // The parent has to stand at its shown place at this moment. Shown at (0, -40) with an offset
    // of (0, 120), it gets the hidden place (0, 80). Calling this while it is hidden would take
    // the hidden place for the shown one.
    const glm::vec2 shown = m_rectTransformParent ? m_rectTransformParent->anchoredPosition() : glm::vec2(0.0f);
    m_anchorPosesArray = {shown + m_hiddenOffset, shown};
    m_t = kIdle;
}

const std::array<glm::vec2, 2>& CurrencyCounter::AnchorPosArray() {
    if (!m_initialized) Init();
    return m_anchorPosesArray;
}

void CurrencyCounter::ResetToHiddenPos() {
    if (!m_initialized) Init();
    if (auto* parent = m_rectTransformParent.get()) parent->anchoredPosition(m_anchorPosesArray[0]);
    if (m_useFade)
        if (auto* group = m_canvasGroup.get()) group->alpha(0.0f);
}

// Fades without moving, over the move's duration; does nothing when fading is off or there is no
// group.
void CurrencyCounter::Fade(bool visible) {
    if (!m_useFade) return;
    auto* group = m_canvasGroup.get();
    if (!group) return;
    m_fadeTween.Kill();
    m_fadeTween = UITweens::Fade(*group, visible ? 1.0f : 0.0f, m_moveDuration);
}

void CurrencyCounter::SetVisible(bool visible, bool instant) {
    if (!m_initialized) Init();
    m_moveTween.Kill();
    auto* parent = m_rectTransformParent.get();
    if (parent && m_hiddenOffset != glm::vec2(0.0f)) {
        glm::vec2 target = visible ? m_anchorPosesArray[1] : m_anchorPosesArray[0];
        if (!visible && m_useDynamicWidthOffset) {
            // The width is read at each hide, so the distance follows the parent's present size. A
            // zero hidden offset still means no move at all, whatever the width.
            const float width = parent->size().x;
            target = m_anchorPosesArray[1] + glm::vec2(m_hiddenOffset.x > 0.0f ? -width : width, 0.0f);
        }
        if (instant) parent->anchoredPosition(target);
        else m_moveTween = UITweens::AnchorPos(*parent, target, m_moveDuration);
    }
    if (m_useFade) {
        if (auto* group = m_canvasGroup.get()) {
            m_fadeTween.Kill();
            const float alpha = visible ? 1.0f : 0.0f;
            if (instant) group->alpha(alpha);
            else m_fadeTween = UITweens::Fade(*group, alpha, m_moveDuration);
        }
    }
}

// ---- texts ----

const std::string& CurrencyCounter::CounterText() const {
    // Gives the returned reference something lasting to point at when there is no text to read.
    static const std::string kNone;
    for (const auto& text : m_counterTextArray)
        if (const auto* t = text.get()) return t->text();
    return kNone;
}

void CurrencyCounter::CounterText(const std::string& value) {
    for (const auto& text : m_counterTextArray)
        if (auto* t = text.get()) t->text(value);
}

// ---- lifecycle ----

void CurrencyCounter::Awake() {
    // Taken before the effects can tint the text; ResetAll and the end of a shake go back to this
    // colour.
    if (auto* text = m_counterTextArray.empty() ? nullptr : m_counterTextArray.front().get()) m_initColor = text->color();
}

// A count cut off here keeps the last number shown, and the next UpdateDisplay starts from it.
void CurrencyCounter::OnDisable() { ResetAll(); }

} // namespace Brindo::UI
