#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/Coroutine.h"
#include "platform/core/Event.h"
#include "ui/framework/AUIPanel.h"

namespace Platform::UI {
class Text;
}
namespace Brindo::InputControllers {
class SlideArea;
}
namespace Brindo::UI {
class CurrencyCounter;
class MainSceneUIManager;
class MoveAndFadeRectTransform;
class PushButton;
}

namespace Brindo::Scene::MainScene::UI {

class CircularFeverGauge;
class HUDKey;
class LevelGaugeProgression;
class VsPlayerGauge;
class VsPlayerInfo;

// The full-screen panel shown while a level is played: the level number, the keys owned and
// collected, the level's coins, the level gauge, the fever gauge, the player against an
// opponent, a play hint and a finisher hint that come up when the screen has not been
// touched for a while, and a home button back to the menu. At the level's end it banks the
// keys collected in a won level and opens the win panel, or the lose popup after a loss.
class GamePanel : public Brindo::UI::AUIPanel {
public:
    static constexpr float kNever = -1.0f;  // an inactivity time that never shows a hint
    static constexpr int32_t kMaxKeys = 3;
    static constexpr int kPlayerScore = 0;
    static constexpr int kOpponentScore = 1;
    static constexpr float kKeyRowShowWait = 0.5f;  // when the row has to come in first
    static constexpr float kKeySlotWait = 0.15f;

    // ---- authored ----
    Platform::Ref<Brindo::UI::MoveAndFadeRectTransform> m_tutorialFade;
    Platform::Ref<InputControllers::SlideArea> m_slideArea;
    bool m_showTutorialOnShowPanel = false;
    float m_showTutorialDelay = 0.0f;
    float m_timeWithoutInputToTutorial = 0.0f;
    Platform::Ref<Brindo::UI::MoveAndFadeRectTransform> m_finisherTutorialFade;
    bool m_showFinisherTutorialOnFinisher = true;
    float m_showFinisherTutorialDelay = 0.0f;
    float m_timeWithoutInputToTutorialFinisher = 0.0f;
    Platform::Ref<Platform::UI::Text> m_levelText;
    Platform::Ref<LevelGaugeProgression> m_levelGaugeProgression;
    Platform::Ref<VsPlayerInfo> m_vsPlayerInfo;
    Platform::Ref<VsPlayerGauge> m_vsPlayerGaugeInfo;
    Platform::Ref<Brindo::UI::MoveAndFadeRectTransform> m_keyContainerMoveAndFade;
    std::vector<Platform::Ref<HUDKey>> m_hudKeys;  // slot i stands for the (i+1)-th key
    bool m_keyRemainsOnGet = true;
    float m_hideKeyInHudDelay = 2.5f;
    Platform::Ref<Brindo::UI::MoveAndFadeRectTransform> m_feverGaugeMoveAndFade;
    Platform::Ref<CircularFeverGauge> m_circularFeverGauge;
    Platform::Ref<Brindo::UI::CurrencyCounter> m_currencyCounter;
    Platform::Ref<Brindo::UI::PushButton> m_homeBtn;
    bool m_offerSkipOnLoss = false;  // the lose popup offers the skip instead of a second chance

    // The panel's manager as the main scene's; null when it is of another kind.
    Brindo::UI::MainSceneUIManager* UIManager() const;
    // Keys picked up in the level being played.
    int32_t m_keyCollectedInLevel() const;

    void Init() {}
    // Asks the game to revive the rider.
    void Revive();
    void OnCurrencyUpdate(int32_t amount);
    void OnScoreChanged(bool isPlayer, int32_t increment);
    void OnLevelProgressionUpdate(float value);
    // One step more on the fever gauge.
    void UpdateFeverGauge();
    void OnReachFinisher();

    void OnLevelEnd(bool won);
    void OnKeyCollected();
    void OnInputDoneResetTutorialTimer();
    void OnClickHomeBtn();

    uint64_t currentCurrencyGained() const { return m_currentCurrencyGained; }
    int32_t score(int index) const { return m_scores[size_t(index)]; }
    float tutorialTimer() const { return m_tutorialTimer; }
    float tutorialFinisherTimer() const { return m_tutorialFinisherTimer; }
    bool tutorialRunning() const { return m_showTutorialCoroutine.running(); }
    bool finisherTutorialRunning() const { return m_showFinisherTutorialCoroutine.running(); }

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    bool OnBackAction() override;
    void ResetToHiddenValue() override;
    Platform::Coroutine ShowPanelCR(float _delay, bool _instant) override;
    void OnShowFinished() override {}
    Platform::Coroutine HidePanelCR(float _delay, bool _instant) override;

private:
    Platform::Coroutine KeyCollectedCR();
    Platform::Coroutine ShowTutorialCR();
    Platform::Coroutine ShowFinisherTutorialCR();
    void StartTutorial();
    void StartFinisherTutorial();
    void OnFadeInComplete();
    void HideMoney();

    uint64_t m_currentCurrencyGained = 0;
    std::array<int32_t, 2> m_scores{};
    Platform::CoroutineHandle m_showTutorialCoroutine;
    Platform::CoroutineHandle m_showFinisherTutorialCoroutine;
    float m_tutorialTimer = 0.0f;
    float m_tutorialFinisherTimer = 0.0f;
    Platform::Subscription m_homeClick, m_levelEnd, m_keyCollected, m_pointerDown;
};

} // namespace Brindo::Scene::MainScene::UI
