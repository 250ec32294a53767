/*
 * Runs the main menu's panel from creation to teardown. Awake wires the buttons, OnEnable redraws
 * everything from the game data, and the two coroutines bring the panel in and out. Both
 * coroutines go through the same fade and visibility helpers, which either snap to a value or
 * start a tween kept in a member, so that a later call can stop it. Showing ends in
 * OnShowFinished, which hands out the gift, arms the slide and only then lets clicks in. The start
 * button and the slide share one handler, which leaves for the game panel.
 */
#include "ui/menus/MainPanel.h"

#include <string>

#include "app/ApplicationManager.h"
#include "gameplay/CameraLink.h"
#include "gameplay/GameManager.h"
#include "gameplay/input/SlideArea.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/math/Ease.h"
#include "platform/services/Services.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UITweens.h"
#include "ui/framework/MainSceneUIManager.h"
#include "ui/framework/MoneyTopCanvas.h"
#include "ui/framework/MoveAndFadeRectTransform.h"
#include "ui/framework/PushButton.h"
#include "ui/menus/GamePanel.h"
#include "ui/menus/LevelProgressionContainer.h"
#include "ui/menus/SettingsPopup.h"
#include "ui/menus/shop/ShopPanel.h"
#include "ui/rewards/ItemUnlockPopup.h"

namespace Brindo::Scene::MainScene::UI {
namespace {

constexpr const char* kRankPrefix = "RANK ";
constexpr const char* kNotification = "!";

// An optional part that takes part only while its object is on.
template <class C>
C* Active(const Platform::Ref<C>& ref) {
    // An empty reference and a switched-off object both come back as nullptr, so callers need a
    // single test.
    C* c = ref.get();
    return c && c->gameObject()->activeSelf() ? c : nullptr;
}

} // namespace

// ---- creation ----

void MainPanel::Awake() {
    // Taken before the base's reset makes the modal image transparent.
    if (Platform::UI::Image* modal = m_modalImg.get()) m_modalColor = modal->color();
    AUIPanel::Awake();
    UpdateStartMode();
    // Each subscription is kept in a member because its handler captures this: OnDestroy must be
    // able to cancel it before the panel goes.
    if (Brindo::UI::PushButton* start = m_startBtn.get())
        m_startClick = start->onClick.Subscribe([this] { OnClickStartBtn(); });
    if (Brindo::UI::PushButton* shop = m_shopBtn.get())
        m_shopClick = shop->onClick.Subscribe([this] { OnClickShopBtn(); });
    if (Brindo::UI::PushButton* settings = m_settingsBtn.get())
        m_settingsClick = settings->onClick.Subscribe([this] { OnClickSettingsBtn(); });
}

// Handlers and tweens still reach into this panel or its images, so all of them end here,
// including a slide listener that was armed but never used.
void MainPanel::OnDestroy() {
    m_startClick.Cancel();
    m_shopClick.Cancel();
    m_settingsClick.Cancel();
    m_slideStart.Cancel();
    m_modalTween.Kill();
    m_fadeContainerTween.Kill();
}

// The two ways to start exclude each other. With the slide, the modal image lets touches through
// and the start button is off; without it, the image takes touches and the button is on.
void MainPanel::UpdateStartMode() {
    if (Platform::UI::Image* modal = m_modalImg.get()) modal->raycastTarget(!m_useSlideAreaToStart);
    if (Brindo::UI::PushButton* start = m_startBtn.get()) start->gameObject()->SetActive(!m_useSlideAreaToStart);
}

// Everything is read afresh at each enabling, so keys, rank or purchases that changed while the
// menu was off show up when it returns.
void MainPanel::OnEnable() {
    if (Brindo::UI::AUIManager* ui = UIManager()) ui->SetCurrentPanelAsRoot();
    if (LevelProgressionContainer* strip = Active(m_levelProgressionContainer)) strip->UpdateProgress();
    UpdateMainMenuBtns();
    UpdateCurrentKeys();
    UpdatePlayerInfos();
    UpdateNotifications();
}

// ---- what it shows ----

void MainPanel::UpdateMainMenuBtns() {
    const ApplicationConfig& app = appConfig();
    if (Brindo::UI::PushButton* shop = m_shopBtn.get()) shop->gameObject()->SetActive(app.enableShop);
    if (Brindo::UI::PushButton* settings = m_settingsBtn.get()) settings->gameObject()->SetActive(app.enableSettings);
}

void MainPanel::UpdateCurrentKeys() {
    const int32_t keys = gameData().keyCount();
    // Image i lights up from i + 1 keys on: with 2 keys and three images, the first two are on and
    // the third is off. Keys beyond the number of images change nothing more.
    for (size_t i = 0; i < m_keyImgArray.size(); ++i)
        if (Platform::UI::Image* key = m_keyImgArray[i].get()) key->enabled(keys >= int32_t(i) + 1);
}

void MainPanel::UpdatePlayerInfos() {
    // With the player's part missing or off, the texts keep what they had. The settings popup also
    // calls this method after a rename.
    if (!Active(m_playerContainerMoveAndFade)) return;
    const GameDatas& datas = gameData();
    if (Platform::UI::Text* name = m_playerNameText.get()) name->text(datas.playerName());
    if (Platform::UI::Text* rank = m_playerRankText.get())
        rank->text(kRankPrefix + std::to_string(datas.levelProgression()));
}

void MainPanel::UpdateNotifications() {
    Brindo::UI::PushButton* shop = m_shopBtn.get();
    if (!shop) return;
    if (gameData().HasShopPurchaseAvailable()) shop->ShowNotification(kNotification);
    else shop->HideNotification();
}

// ---- showing and hiding ----

void MainPanel::FadeModal(float alpha, float duration, bool instant) {
    // Stopped before the instant case too, or a fade still running would overwrite the colour set
    // below.
    m_modalTween.Kill();
    Platform::UI::Image* modal = m_modalImg.get();
    if (!modal) return;
    if (instant) modal->color(m_modalColor.WithAlpha(alpha));
    else m_modalTween = Platform::UI::UITweens::Fade(*modal, alpha, duration).SetEase(Platform::EaseType::Linear);
}

void MainPanel::FadeContainer(float alpha, float duration, bool instant) {
    Platform::UI::CanvasGroup* group = Active(m_containerFadeCanvasGroup);
    if (!group) return;
    m_fadeContainerTween.Kill();
    if (instant) group->alpha(alpha);
    else m_fadeContainerTween = Platform::UI::UITweens::Fade(*group, alpha, duration).SetEase(Platform::EaseType::Linear);
}

void MainPanel::SetPartsVisible(bool visible, bool instant) {
    // Each part is optional and is left alone while its own object is off.
    if (Brindo::UI::MoveAndFadeRectTransform* strip = Active(m_levelProgressionContainerMoveAndFade))
        strip->SetVisible(visible, instant);
    if (Brindo::UI::MoveAndFadeRectTransform* player = Active(m_playerContainerMoveAndFade))
        player->SetVisible(visible, instant);
}

// Snaps every part to its hidden state without animation, so that the next show starts from there.
// The modal keeps its authored colour and loses only its alpha.
void MainPanel::ResetToHiddenValue() {
    m_modalTween.Kill();
    if (Platform::UI::Image* modal = m_modalImg.get()) modal->color(m_modalColor.WithAlpha(0.0f));
    SetContainerVisible(false, true);
    FadeContainer(0.0f, 0.0f, true);
    SetPartsVisible(false, true);
}

// The game state changes before the delay, while everything visible waits until after it.
Platform::Coroutine MainPanel::ShowPanelCR(float _delay, bool _instant) {
    if (GameManager* game = GameManager::Instance()) game->gameState(GameManager::GameState::InMenu);
    if (_delay != 0.0f) co_await Platform::WaitForSeconds{_delay};
    if (Brindo::UI::AUIManager* ui = UIManager()) ui->ShowTopCanvas<Brindo::UI::MoneyTopCanvas>();
    // Fades to the authored alpha rather than to 1, so a half-transparent modal comes back half
    // transparent.
    FadeModal(m_modalColor.a, kModalFadeInDuration, _instant);
    // Raised here and put back to 0 in HidePanelCR; the two must stay paired, or the menu camera
    // would keep its high priority during play.
    if (Platform::VirtualCamera* camera = m_mainMenuVCam.get()) CameraLink::SetPriority(*camera, kMenuCameraPriority);
    SetContainerVisible(true, _instant);
    FadeContainer(1.0f, kContainerFadeInDuration, _instant);
    SetPartsVisible(true, _instant);
    // At 0.5 s this wait spans both the modal's fade (0.5 s) and the container's (0.3 s). Lengthen
    // it along with them, since clicks are let in right after.
    if (!_instant) co_await Platform::WaitForSeconds{kShowWait};
    OnShowFinished();
}

// The gift comes first, so that a popup it opens can hold the rating prompt back for this showing.
void MainPanel::OnShowFinished() {
    if (appConfig().enableDailyGift && gameData().hasDailyGiftAvailable()) {
        // The date is stored before the popup opens, so the gift counts as given whatever the
        // player does with the popup.
        gameData().UpdateLastDailyGiftDate();
        LaunchOneTimeOffer();
    }
    // The rating prompt asks, when due, over a menu that shows no other popup.
    if (Brindo::UI::AUIManager* ui = UIManager(); ui && !ui->activePopup()) Platform::Services::ratingPrompt().ShowIfDue();
    // One listener at most, however often the menu shows.
    if (m_useSlideAreaToStart && !m_slideStart.active())
        if (InputControllers::SlideArea* area = m_slideArea.get())
            m_slideStart = area->onHorizontalSlideAction.Subscribe([this] { OnClickStartBtn(); });
    CanClick(true);
}

Platform::Coroutine MainPanel::HidePanelCR(float _delay, bool _instant) {
    if (_delay != 0.0f) co_await Platform::WaitForSeconds{_delay};
    if (Brindo::UI::AUIManager* ui = UIManager()) ui->HideTopCanvas<Brindo::UI::MoneyTopCanvas>();
    FadeModal(0.0f, kFadeOutDuration, _instant);
    if (Platform::VirtualCamera* camera = m_mainMenuVCam.get()) CameraLink::SetPriority(*camera, 0);
    SetContainerVisible(false, _instant);
    FadeContainer(0.0f, kFadeOutDuration, _instant);
    SetPartsVisible(false, _instant);
    // This wait comes from the base class, not from kFadeOutDuration: a longer fade needs a longer
    // wait, or OnHideFinished comes before the fade ends.
    co_await m_hideDurationWFS;  // also when instant
    OnHideFinished();
}

// ---- buttons ----

void MainPanel::OnClickStartBtn() {
    GameManager* game = GameManager::Instance();
    // Nothing to start while the level loads.
    if (!game || !game->level() || game->inLoading()) return;
    // Slides made during play must not start the game again. OnShowFinished subscribes anew when
    // the menu returns.
    m_slideStart.Cancel();
    // Differs from the shop's call only in the fourth argument.
    if (Brindo::UI::AUIManager* ui = UIManager()) ui->OpenPanel<GamePanel>(0.0f, false, true, false, false, true);
    game->StartGame();
}

void MainPanel::OnClickShopBtn() {
    // Over the menu, which stays under it.
    if (Brindo::UI::AUIManager* ui = UIManager()) ui->OpenPanel<ShopPanel>(0.0f, false, true, true, false, true);
}

void MainPanel::OnClickSettingsBtn() {
    if (Brindo::UI::AUIManager* ui = UIManager()) ui->OpenPopup<SettingsPopup>(0.0f, false);
}

void MainPanel::LaunchOneTimeOffer() {
    const GameDatas& datas = gameData();
    // Stays nullptr when no unlockable content remains; the popup opens all the same and its Init
    // receives the null item.
    const UnlockableContent* item =
        datas.HasRandomUnlockableContentRemaining() ? datas.SelectRandomUnlockableContent() : nullptr;
    Brindo::UI::AUIManager* ui = UIManager();
    if (!ui) return;
    auto* popup = ui->OpenPopup<ItemUnlockPopup>(0.0f, false);
    popup->Init(ClaimType::Shop, item, dynamic_cast<Brindo::UI::MainSceneUIManager*>(ui), true, false);
}

} // namespace Brindo::Scene::MainScene::UI
