#pragma once
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/math/Color.h"
#include "platform/tween/Tween.h"
#include "ui/framework/AUIPanel.h"

namespace Platform {
class VirtualCamera;
}
namespace Platform::UI {
class CanvasGroup;
class Image;
class Text;
}
namespace Brindo::InputControllers {
class SlideArea;
}
namespace Brindo::UI {
class MoveAndFadeRectTransform;
class PushButton;
}

namespace Brindo::Scene::MainScene::UI {

class LevelProgressionContainer;

// The menu shown between levels, over the level already loaded: the player's name and
// rank, the keys owned, the strip of the current world's levels, and the buttons to start
// (or a horizontal slide on the screen), to open the shop and the settings. It shows "!"
// on the shop button when a purchase is within reach and hands out the daily gift. While
// it is shown the game is in the menu state and its camera frames the scene.
class MainPanel : public Brindo::UI::AUIPanel {
public:
    static constexpr int kMenuCameraPriority = 100;
    static constexpr float kModalFadeInDuration = 0.5f;
    static constexpr float kFadeOutDuration = 0.3f;
    static constexpr float kContainerFadeInDuration = 0.3f;
    static constexpr float kShowWait = 0.5f;

    // ---- authored ----
    Platform::Ref<Platform::UI::Image> m_modalImg;
    Platform::Ref<Platform::VirtualCamera> m_mainMenuVCam;  // may be empty
    Platform::Ref<Platform::UI::CanvasGroup> m_containerFadeCanvasGroup;
    Platform::Ref<Brindo::UI::MoveAndFadeRectTransform> m_playerContainerMoveAndFade;
    Platform::Ref<Platform::UI::Text> m_playerNameText;
    Platform::Ref<Platform::UI::Text> m_playerRankText;
    Platform::Ref<Brindo::UI::MoveAndFadeRectTransform> m_levelProgressionContainerMoveAndFade;
    Platform::Ref<LevelProgressionContainer> m_levelProgressionContainer;
    std::vector<Platform::Ref<Platform::UI::Image>> m_keyImgArray;
    bool m_useSlideAreaToStart = false;
    Platform::Ref<InputControllers::SlideArea> m_slideArea;
    Platform::Ref<Brindo::UI::PushButton> m_startBtn;
    Platform::Ref<Brindo::UI::PushButton> m_shopBtn;
    Platform::Ref<Brindo::UI::PushButton> m_settingsBtn;

    void Init() {}

    void UpdateMainMenuBtns();
    void UpdateCurrentKeys();
    void UpdatePlayerInfos();
    void UpdateNotifications();
    void LaunchOneTimeOffer();
    // Whether the modal image takes touches and the start button shows (creation does it;
    // again after m_useSlideAreaToStart changes).
    void UpdateStartMode();

    void OnClickStartBtn();
    void OnClickShopBtn();
    void OnClickSettingsBtn();

    // True while a slide on the slide area would start play.
    bool slideListening() const { return m_slideStart.active(); }

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    bool OnBackAction() override { return false; }
    void ResetToHiddenValue() override;
    Platform::Coroutine ShowPanelCR(float _delay, bool _instant) override;
    void OnShowFinished() override;
    Platform::Coroutine HidePanelCR(float _delay, bool _instant) override;

private:
    void SetPartsVisible(bool visible, bool instant);
    void FadeModal(float alpha, float duration, bool instant);
    void FadeContainer(float alpha, float duration, bool instant);

    Platform::Color m_modalColor;
    Platform::Tween m_modalTween, m_fadeContainerTween;
    Platform::Subscription m_startClick, m_shopClick, m_settingsClick, m_slideStart;
};

} // namespace Brindo::Scene::MainScene::UI
