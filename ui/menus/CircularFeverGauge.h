#pragma once
#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/math/Color.h"
#include "platform/math/Ease.h"
#include "platform/math/Gradient.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"

namespace Platform::UI {
class Graphic;
class Image;
class RectTransform;
class Text;
}

namespace Brindo::Scene::MainScene::UI {

// The round fever gauge of the in-game display. Each step fills it by one share; it may
// drain by itself; once full while playing it burns for a while (fever), its fill running
// back down to empty, then it is a plain gauge again. Its parts are coloured by the fill
// level and flash on each step and at the start of fever.
class CircularFeverGauge : public Platform::Behaviour {
public:
    static constexpr float kFullFill = 0.99f;  // a fill this high starts fever
    static constexpr float kStepFill = -1.0f;  // UpdateGaugeFill's "one step more"

    // Raised with true when fever starts, with false when it ends (not by ResetAll).
    static inline Platform::Event<bool> OnFeverStatusChangeAction;

    // ---- authored ----
    Platform::Ref<Platform::UI::Image> m_fillMaskImg;  // its fill amount is the level
    Platform::Ref<Platform::UI::Image> m_fillBackColorImg;
    Platform::Ref<Platform::UI::Image> m_iconBackImg;
    Platform::Color m_iconBackColor = Platform::Color::white;
    Platform::Gradient m_fillColorGradient;
    Platform::Ref<Platform::UI::Image> m_iconAddImg;   // pulses on each step
    Platform::Ref<Platform::UI::Image> m_fillFXImg;    // the sweep of each step
    Platform::Color m_fillFXColor = Platform::Color::white;
    Platform::Color m_badColor = Platform::Color::red;
    Platform::Ref<Platform::UI::Image> m_feverfillImg;            // shown during fever
    Platform::Ref<Platform::UI::Graphic> m_feverIconRawImg;       // shown during fever
    Platform::Ref<Platform::UI::RectTransform> m_feverIconAddRectTfm;
    Platform::Ref<Platform::UI::Graphic> m_feverIconAddRawImg;    // the fever icon's glow
    Platform::Color m_feverIconAddColor = Platform::Color::white;
    Platform::Ref<Platform::UI::Text> m_feverTMP;                 // the fever title
    Platform::Ref<Platform::UI::Text> m_feverAddTxt;              // the burst text
    Platform::Color m_feverAddTxtColor = Platform::Color::white;
    bool m_gaugeDecreaseOnTime = false;
    float m_gaugeDecreaseSpeed = 0.0f;  // fill per second
    bool m_colorizeIcon = false;
    int32_t m_incCountToMaxFill = 5;
    float m_fillTweenDuration = 0.5f;
    Platform::EaseType m_fillTweenEase = Platform::Ease::Default;
    float m_feverDuration = 5.0f;

    // Back to empty, no fever, every effect cleared; fever ends without its notification.
    void ResetAll();
    // Goes to `_newFillAmount` (kStepFill: one share above the current target); ignored
    // during fever.
    void UpdateGaugeFill(float _newFillAmount, bool _instant, bool _playFx);
    // Flashes the backs in the bad colour.
    void CancelGaugeFX();

    void StartFever();
    void CheckFillComplete();
    void SetFeverFX(bool _active, bool _playFx);
    void OnFillFx();
    void SetFillColor();

    float fillAmount() const;
    float targetFillAmount() const { return m_targetFillAmount; }
    bool feverModeActive() const { return m_feverModeActive; }
    bool maskFillTweenActive() const { return m_maskFillTweenActive; }
    bool inCancelAnimation() const { return m_inCancelAnimation; }
    float feverIncreaseValue() const { return m_feverIncreaseValue; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnFeverComplete();
    // A line in the debug log, with the time, so runs can be read for when fever burns.
    static void LogFever(const char* what);
    void KillEffects();

    float m_feverIncreaseValue = 0.2f;
    float m_targetFillAmount = 0.0f;
    bool m_maskFillTweenActive = false;
    bool m_feverModeActive = false;
    bool m_inCancelAnimation = false;
    Platform::Color m_currentFillColor = Platform::Color::white;
    Platform::Tween m_maskFillTween, m_iconScale, m_iconFade, m_fillFxTurn, m_fillFxFade, m_feverFillFade,
        m_feverIconFade, m_iconBackFade, m_feverIconAddRawImgFade, m_feverIconAddRectScale, m_feverTMPScale,
        m_feverTMPFade, m_feverAddTxtScale, m_feverAddTxtFade;
    Platform::Sequence m_fillBackColorCancelSeq;
};

} // namespace Brindo::Scene::MainScene::UI
