#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/math/AnimationCurve.h"
#include "platform/math/Color.h"
#include "platform/tween/Tween.h"

namespace Platform {
class ParticleSystem;
}
namespace Platform::UI {
class CanvasGroup;
class RectTransform;
class Text;
}

namespace Brindo::UI {

// One amount of coins on screen. A new amount is counted to over a short time, the text
// pulsing meanwhile, with a burst when it lands; small changes land at once with a burst.
// It slides (by its hidden offset) and fades in and out of view, and shakes red when the
// player lacks coins. Amounts are floats: above 16,777,216 they show with float precision.
class CurrencyCounter : public Platform::Behaviour {
public:
    // Marks a counter that is not counting.
    static constexpr float kIdle = 99.0f;

    // ---- authored ----
    float m_minCurrencyToInstantAndBurstUpdate = 3.0f;  // changes this small land at once
    Platform::Ref<Platform::UI::RectTransform> m_iconRect;  // may be empty; pulses with the text
    std::vector<Platform::Ref<Platform::UI::Text>> m_counterTextArray;  // the first is animated
    Platform::Ref<Platform::UI::CanvasGroup> m_canvasGroup;
    Platform::Ref<Platform::UI::RectTransform> m_rectTransformParent;  // moved in and out
    glm::vec2 m_hiddenOffset{0.0f};  // (0, 0): never moves
    float m_moveDuration = 0.5f;     // of the move and of the fade
    bool m_useFade = false;
    bool m_useEndLoopBurst = false;
    bool m_useDynamicWidthOffset = false;  // hide by its own width rather than the offset
    Platform::Ref<Platform::ParticleSystem> m_burstParticleSystem;  // may be empty
    glm::vec3 m_burstPunchScale{0.2f};
    float m_burstDuration = 0.4f;
    Platform::Ref<Platform::ParticleSystem> m_loopParticleSystem;  // may be empty; while counting up
    glm::vec3 m_loopTweenScale{1.0f, 1.2f, 1.0f};
    float m_loopDuration = 0.1f;  // one stroke of the pulse
    Platform::Ref<Platform::UI::RectTransform> m_shakeParent;
    float m_shakeForceX = 20.0f;
    Platform::AnimationCurve m_shakeCurveX = DefaultShakeCurve();
    float m_shakeDuration = 1.0f;  // of the shake and of the colour's return
    Platform::Color m_shakeTextColor = Platform::Color::red;

    // Counts from the amount shown now to `_newCurrency` over `_time` seconds (-1: the
    // configured gain time, or loss time for a loss). Shows `_prefix` and the amount in
    // the short notation, or after `_stringFormat` without it.
    void UpdateDisplay(uint64_t _newCurrency, const std::string& _prefix, float _time, bool _useEngineeringNotation,
                       const std::string& _stringFormat);
    // Shows an amount at once, without effects; a running count goes on.
    void SetCurrencyInstant(float _currency, const std::string& _prefix, bool _useEngineeringNotation,
                            const std::string& _stringFormat);
    // Moves (and fades) in or out of view.
    void SetVisible(bool visible, bool instant);

    void BurstFx(bool withPS);
    void StartLoopTweenAndPS(bool withPS);
    void ShakeFx();
    void Fade(bool visible);
    void ResetToHiddenPos();
    // Stops the count and every effect; scales and the text colour go back to rest.
    void ResetAll();
    // Takes the shown and hidden positions from where the parent is now (on first need).
    void Init();

    const std::string& CounterText() const;
    void CounterText(const std::string& value);
    // [0] hidden, [1] shown.
    const std::array<glm::vec2, 2>& AnchorPosArray();

    float currentCurrency() const { return m_currentCurrency; }
    bool isCounting() const { return m_t < m_timer; }

    // The text of an amount: the prefix, then the whole amount in the short notation, or
    // written after `stringFormat`.
    static std::string Format(float amount, const std::string& prefix, bool useEngineeringNotation,
                              const std::string& stringFormat);
    // A few swings each way, smaller each time, back to the start.
    static Platform::AnimationCurve DefaultShakeCurve();

    void Awake() override;
    void OnDisable() override;

private:
    Platform::Coroutine CountCR(std::string prefix, bool useEngineeringNotation, std::string stringFormat);
    void Show(float amount, const std::string& prefix, bool useEngineeringNotation, const std::string& stringFormat);
    void EndShake();

    Platform::Tween m_fadeTween, m_moveTween, m_textLoopTween, m_iconLoopTween, m_shakeTween, m_shakeColorTween,
        m_burstTextTween, m_burstIconTween;
    std::array<glm::vec2, 2> m_anchorPosesArray{};
    bool m_initialized = false;
    float m_currencyStart = 0.0f;
    float m_currencyInc = 0.0f;
    float m_currencyFinal = 0.0f;
    float m_currentCurrency = 0.0f;
    float m_t = kIdle;
    float m_timer = 0.0f;
    Platform::Color m_initColor = Platform::Color::white;
    float m_shakeRestX = 0.0f;  // where the shake parent stands when not shaking
    Platform::CoroutineHandle m_countRoutine;
};

} // namespace Brindo::UI
