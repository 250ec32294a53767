/*
 * Runs a gauge whose fill amount climbs by steps, may drain with time and, once nearly full during
 * play, burns back down as fever. UpdateGaugeFill moves the target and the fill, Update drains,
 * colours and tests the fill, and StartFever hands the fill to one long tween whose completion
 * ends fever and tells the listeners. The fever flag decides who may write the fill: while it is
 * set, Update and UpdateGaugeFill return at once. Every effect has its own tween handle, which is
 * stopped before the effect starts again and on reset or destruction.
 */
#include "ui/menus/CircularFeverGauge.h"

#include <algorithm>
#include <cstdio>

#include "gameplay/GameManager.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UITweens.h"

namespace Brindo::Scene::MainScene::UI {
namespace {

using Platform::Color;
using Platform::EaseType;
using Platform::Tween;
using Platform::TransformTweens;
using Platform::UI::Graphic;
using Platform::UI::UITweens;

constexpr float kPulseScale = 1.3f;
constexpr float kPulseDuration = 0.5f;
constexpr float kPulseAlpha = 0.5f;
constexpr float kSweepTurn = -370.0f;  // degrees about z
constexpr float kSweepDuration = 1.0f;
constexpr float kFeverFxDuration = 0.3f;
constexpr float kGlowScale = 3.0f;
constexpr float kGlowDuration = 1.0f;
constexpr float kTitleFadeDuration = 1.0f;
constexpr float kTitleFadeDelay = 1.5f;
constexpr float kTitlePunch = 0.1f;
constexpr float kTitlePunchDuration = 0.5f;
constexpr int kTitlePunchVibrato = 5;
constexpr float kTitlePunchElasticity = 0.5f;
constexpr float kBurstScale = 3.0f;
constexpr float kBurstDuration = 0.5f;
constexpr float kCancelFlashDuration = 0.35f;
// Out to the bad colour and back: two loops of 0.35 s make a flash of 0.7 s.
constexpr int kCancelFlashLoops = 2;

void Kill(Tween& tween) {
    tween.Pause();
    tween.Kill();
}

void SetAlpha(Graphic* graphic, float alpha) {
    if (!graphic) return;
    Color c = graphic->color();
    c.a = alpha;
    graphic->color(c);
}

// Fades at once for a duration of 0.
void FadeTo(Tween& tween, Graphic* graphic, float alpha, float duration) {
    // The older fade is stopped first, or it would go on writing alpha over the value set here.
    Kill(tween);
    if (!graphic) return;
    if (duration <= 0.0f) SetAlpha(graphic, alpha);
    else tween = UITweens::Fade(*graphic, alpha, duration);
}

void Scale(Platform::Transform* t, float scale) {
    if (t) t->localScale(glm::vec3(scale));
}

} // namespace

// One share of the gauge: 5 steps give 0.2 each. A count of 0 or less is taken as 1, which avoids
// a division by zero and lets a single step fill the gauge.
void CircularFeverGauge::Awake() { m_feverIncreaseValue = 1.0f / float(std::max(m_incCountToMaxFill, 1)); }

void CircularFeverGauge::OnDestroy() {
    // Completions call back into the gauge.
    Kill(m_maskFillTween);
    KillEffects();
    m_fillBackColorCancelSeq.Kill();
}

float CircularFeverGauge::fillAmount() const {
    const Platform::UI::Image* fill = m_fillMaskImg.get();
    return fill ? fill->fillAmount() : 0.0f;
}

// Steps add to the target, not to the fill on screen: with shares of 0.2, a second step that comes
// while the fill is still moving from 0 to 0.2 aims at 0.4. The target stops at 1, so surplus
// steps are lost.
void CircularFeverGauge::UpdateGaugeFill(float _newFillAmount, bool _instant, bool _playFx) {
    if (m_feverModeActive) return;
    Kill(m_maskFillTween);
    // Cleared by hand, because the completion that would clear it belongs to the tween just
    // killed. Left set, it would hold up the drain in Update.
    m_maskFillTweenActive = false;
    if (_newFillAmount == kStepFill) _newFillAmount = m_targetFillAmount + m_feverIncreaseValue;
    m_targetFillAmount = std::min(_newFillAmount, 1.0f);
    Platform::UI::Image* fill = m_fillMaskImg.get();
    if (_instant) {
        if (fill) fill->fillAmount(m_targetFillAmount);
        SetFillColor();
    } else if (fill) {
        m_maskFillTweenActive = true;
        m_maskFillTween = UITweens::FillAmount(*fill, m_targetFillAmount, m_fillTweenDuration)
                              .SetEase(m_fillTweenEase)
                              .OnComplete([this] { m_maskFillTweenActive = false; });
    }
    if (_playFx) OnFillFx();
}

void CircularFeverGauge::Update() {
    if (m_feverModeActive) return;
    // The drain waits for a running step, since both would write the same fill amount.
    if (m_gaugeDecreaseOnTime && !m_maskFillTweenActive) {
        // At 0.1 per second, a frame of 0.02 s takes off 0.002. The last such frame may take the
        // target below 0; the next one finds the fill empty and sets the target to 0, so that
        // later steps count from there.
        if (fillAmount() > 0.0f) m_targetFillAmount -= m_gaugeDecreaseSpeed * Platform::Time::deltaTime();
        else m_targetFillAmount = 0.0f;
        if (Platform::UI::Image* fill = m_fillMaskImg.get()) fill->fillAmount(m_targetFillAmount);
    }
    SetFillColor();
    CheckFillComplete();
}

// Tests the fill on screen and not the target, so fever waits until the moving fill gets there. It
// can therefore start shortly before the step's own tween has ended.
void CircularFeverGauge::CheckFillComplete() {
    if (fillAmount() >= kFullFill) StartFever();
}

void CircularFeverGauge::StartFever() {
    // A full gauge waits for play.
    const GameManager* manager = GameManager::Instance();
    if (!manager || manager->gameState() != GameManager::GameState::InGame) return;
    // Has to come first: it empties the fill, clears the fever flag and stops all effects, which
    // would undo the lines below.
    ResetAll();
    m_targetFillAmount = 1.0f;
    Platform::UI::Image* fill = m_fillMaskImg.get();
    if (fill) fill->fillAmount(1.0f);
    m_feverModeActive = true;
    SetFeverFX(true, true);

    Kill(m_maskFillTween);
    // Already 0 while the fill burns down, so the first step after fever counts from empty.
    m_targetFillAmount = 0.0f;
    m_maskFillTweenActive = true;
    if (fill) {
        // Linear, so the fill shows the share of time left: with a duration of 5 s it stands at
        // 0.4 after 3 s.
        m_maskFillTween = UITweens::FillAmount(*fill, 0.0f, m_feverDuration)
                              .SetEase(EaseType::Linear)
                              .OnComplete([this] { OnFeverComplete(); });
    }
    LogFever("starts");
    OnFeverStatusChangeAction.Raise(true);
}

// Reached through the burn tween's completion, so a ResetAll that kills the tween skips it. The
// flag is down before the listeners are told, and one of them may already fill the gauge again.
void CircularFeverGauge::OnFeverComplete() {
    m_maskFillTweenActive = false;
    m_feverModeActive = false;
    SetFeverFX(false, false);
    LogFever("ends");
    OnFeverStatusChangeAction.Raise(false);
}

// A usual line reads "Fever starts at 12.345 s"; snprintf cuts a longer one to fit the buffer.
void CircularFeverGauge::LogFever(const char* what) {
    char line[48];
    std::snprintf(line, sizeof line, "Fever %s at %.3f s", what, Platform::Time::unscaledTimeAsDouble());
    Platform::Log::Debug(line);
}

void CircularFeverGauge::SetFillColor() {
    if (!m_colorizeIcon) return;
    m_currentFillColor = m_fillColorGradient.Evaluate(fillAmount());
    // The cancel flash owns the colour of both backs while it runs; writing the fill colour every
    // frame would hide it.
    if (!m_inCancelAnimation) {
        if (Platform::UI::Image* back = m_fillBackColorImg.get()) back->color(m_currentFillColor);
        if (Platform::UI::Image* iconBack = m_iconBackImg.get()) iconBack->color(m_currentFillColor);
    }
    if (Platform::UI::Image* pulse = m_iconAddImg.get()) {
        // The pulse takes the hue of the fill level but keeps its own alpha, which its fade is
        // driving.
        m_currentFillColor.a = pulse->color().a;
        pulse->color(m_currentFillColor);
    }
}

// Both effects begin anew on each call: stop the tween, put back the start value, start again.
// Without that, quick steps would begin from wherever the last pulse or sweep stood.
void CircularFeverGauge::OnFillFx() {
    if (Platform::UI::Image* pulse = m_iconAddImg.get()) {
        Kill(m_iconScale);
        Scale(pulse->transform(), 1.0f);
        m_iconScale = TransformTweens::Scale(*pulse->transform(), kPulseScale, kPulseDuration).SetEase(EaseType::OutQuad);
        Kill(m_iconFade);
        SetAlpha(pulse, kPulseAlpha);
        m_iconFade = UITweens::Fade(*pulse, 0.0f, kPulseDuration).SetEase(EaseType::Linear);
    }
    if (Platform::UI::Image* sweep = m_fillFXImg.get()) {
        Kill(m_fillFxTurn);
        sweep->transform()->localRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        // The turn is more than a full circle, so it needs FastBeyond360; the shortest way to -370
        // degrees would be a move of only 10. Turn and fade both take 1 s, so the sweep has
        // vanished when it stops.
        m_fillFxTurn = TransformTweens::LocalRotate(*sweep->transform(), glm::vec3(0.0f, 0.0f, kSweepTurn),
                                                    kSweepDuration, Platform::RotateMode::FastBeyond360)
                           .SetRelative()
                           .SetEase(EaseType::Linear);
        Kill(m_fillFxFade);
        sweep->color(m_fillFXColor);
        m_fillFxFade = UITweens::Fade(*sweep, 0.0f, kSweepDuration).SetEase(EaseType::Linear);
    }
}

// Swaps the plain icon back for the fever fill and icon, over 0.3 s with effects or at once
// without. The glow, title and burst text below are flashes for the start only, so ending fever
// doesn't touch them.
void CircularFeverGauge::SetFeverFX(bool _active, bool _playFx) {
    const float alpha = _active ? 1.0f : 0.0f;
    const float duration = _playFx ? kFeverFxDuration : 0.0f;
    FadeTo(m_feverFillFade, m_feverfillImg.get(), alpha, duration);
    FadeTo(m_feverIconFade, m_feverIconRawImg.get(), alpha, duration);
    FadeTo(m_iconBackFade, m_iconBackImg.get(), 1.0f - alpha, duration);
    if (!_active || !_playFx) return;

    if (Graphic* glow = m_feverIconAddRawImg.get()) {
        Kill(m_feverIconAddRawImgFade);
        glow->color(m_feverIconAddColor);
        m_feverIconAddRawImgFade = UITweens::Fade(*glow, 0.0f, kGlowDuration).SetEase(EaseType::Linear);
    }
    if (Platform::UI::RectTransform* glowRect = m_feverIconAddRectTfm.get()) {
        Kill(m_feverIconAddRectScale);
        Scale(glowRect, 1.0f);
        m_feverIconAddRectScale = TransformTweens::Scale(*glowRect, kGlowScale, kGlowDuration).SetEase(EaseType::OutQuad);
    }
    if (Platform::UI::Text* title = m_feverTMP.get()) {
        Kill(m_feverTMPFade);
        Kill(m_feverTMPScale);
        title->color(Color::white);
        Scale(title->transform(), 1.0f);
        // The title stays opaque for 1.5 s, well past its 0.5 s punch, then fades for 1 s: it is
        // gone 2.5 s after fever starts.
        m_feverTMPFade =
            UITweens::Fade(*title, 0.0f, kTitleFadeDuration).SetEase(EaseType::Linear).SetDelay(kTitleFadeDelay);
        m_feverTMPScale = TransformTweens::PunchScale(*title->transform(), glm::vec3(kTitlePunch), kTitlePunchDuration,
                                                      kTitlePunchVibrato, kTitlePunchElasticity);
    }
    if (Platform::UI::Text* burst = m_feverAddTxt.get()) {
        Kill(m_feverAddTxtFade);
        Kill(m_feverAddTxtScale);
        burst->color(m_feverAddTxtColor);
        Scale(burst->transform(), 1.0f);
        m_feverAddTxtFade = UITweens::Fade(*burst, 0.0f, kBurstDuration).SetEase(EaseType::Linear);
        m_feverAddTxtScale = TransformTweens::Scale(*burst->transform(), kBurstScale, kBurstDuration).SetEase(EaseType::OutQuad);
    }
}

void CircularFeverGauge::CancelGaugeFX() {
    // An earlier flash is stopped first, or its completion would clear m_inCancelAnimation in the
    // middle of the new one.
    m_fillBackColorCancelSeq.Kill();
    Platform::UI::Image* back = m_fillBackColorImg.get();
    Platform::UI::Image* iconBack = m_iconBackImg.get();
    if (back) back->color(m_currentFillColor);
    if (iconBack) iconBack->color(m_colorizeIcon ? m_currentFillColor : m_iconBackColor);
    m_inCancelAnimation = true;
    m_fillBackColorCancelSeq = Platform::Sequence::Create();
    if (back) m_fillBackColorCancelSeq.Append(UITweens::ColorTo(*back, m_badColor, kCancelFlashDuration)
                                                  .SetLoops(kCancelFlashLoops, Platform::LoopType::Yoyo));
    // Joined rather than appended, so both backs flash together.
    if (iconBack) m_fillBackColorCancelSeq.Join(UITweens::ColorTo(*iconBack, m_badColor, kCancelFlashDuration)
                                                    .SetLoops(kCancelFlashLoops, Platform::LoopType::Yoyo));
    m_fillBackColorCancelSeq.OnComplete([this] { m_inCancelAnimation = false; });
}

void CircularFeverGauge::KillEffects() {
    for (Tween* tween : {&m_iconScale, &m_iconFade, &m_fillFxTurn, &m_fillFxFade, &m_feverFillFade, &m_feverIconFade,
                         &m_iconBackFade, &m_feverIconAddRawImgFade, &m_feverIconAddRectScale, &m_feverTMPScale,
                         &m_feverTMPFade, &m_feverAddTxtScale, &m_feverAddTxtFade})
        Kill(*tween);
}

void CircularFeverGauge::ResetAll() {
    m_inCancelAnimation = false;
    m_feverModeActive = false;
    m_maskFillTweenActive = false;
    // Tweens are stopped before their values are put back, here and at KillEffects; a live one
    // would write over the reset on its next frame.
    Kill(m_maskFillTween);
    m_targetFillAmount = 0.0f;
    if (Platform::UI::Image* fill = m_fillMaskImg.get()) fill->fillAmount(0.0f);
    SetFillColor();

    KillEffects();
    if (Platform::UI::Image* pulse = m_iconAddImg.get()) {
        Scale(pulse->transform(), 1.0f);
        SetAlpha(pulse, 0.0f);
    }
    if (Platform::UI::Image* sweep = m_fillFXImg.get()) {
        sweep->transform()->localRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        SetAlpha(sweep, 0.0f);
    }
    SetAlpha(m_feverfillImg.get(), 0.0f);
    SetAlpha(m_feverIconRawImg.get(), 0.0f);
    // Placed after SetFillColor, which may have tinted this image. With m_colorizeIcon set, the
    // next Update outside fever tints it again.
    if (Platform::UI::Image* iconBack = m_iconBackImg.get()) iconBack->color(m_iconBackColor);
    Scale(m_feverIconAddRectTfm.get(), 1.0f);
    SetAlpha(m_feverIconAddRawImg.get(), 0.0f);
    if (Platform::UI::Text* title = m_feverTMP.get()) {
        Scale(title->transform(), 1.0f);
        SetAlpha(title, 0.0f);
    }
    if (Platform::UI::Text* burst = m_feverAddTxt.get()) {
        Scale(burst->transform(), 1.0f);
        SetAlpha(burst, 0.0f);
    }
}

} // namespace Brindo::Scene::MainScene::UI
