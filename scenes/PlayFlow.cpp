/*
 * Runs play from one level to the next through events: a press or slide leads to TryStart, which
 * starts a level that waits in the menu state, and a level's end leads to NextLevelCR, which
 * waits, covers the screen and asks for the next level. OnLevelLoaded then goes back to the menu
 * state and clears the cover. m_nextLevelPending is true from the level's end until the next one
 * has loaded, and in that time blocks both a new start and a second load.
 */
#include "scenes/PlayFlow.h"

#include "gameplay/FXManager.h"
#include "gameplay/FeedbackManager.h"
#include "gameplay/GameManager.h"
#include "gameplay/input/SlideArea.h"
#include "gameplay/rider/PlayerController.h"
#include "platform/math/Color.h"
#include "ui/framework/AUIManager.h"
#include "ui/menus/GamePanel.h"

namespace Brindo {

using InputControllers::SlideArea;

namespace {
const Platform::Color kCrashedColor(0.95f, 0.2f, 0.25f);
} // namespace

void PlayFlow::Awake() {
    m_onPress = SlideArea::onPointerDownAction.Subscribe([this] { TryStart(); });
    m_onLevelEnd = GameManager::onLevelEnd.Subscribe([this](bool isWin) { OnLevelEnd(isWin); });
    m_onLevelLoaded = GameManager::onLevelLoaded.Subscribe([this] { OnLevelLoaded(); });
    // A crash only shows the words here; the change of level comes from onLevelEnd.
    m_onCrash = PlayerController::onPlayerCrashed.Subscribe([] {
        if (FeedbackManager* words = FeedbackManager::Instance()) words->AddFeedback(kCrashedText, kCrashedColor, kCrashedSeconds);
    });
    // Nothing shows until the first level is complete.
    if (FXManager* fx = FXManager::Instance()) fx->Cover();
}

void PlayFlow::Start() {
    // The slide event belongs to one SlideArea, unlike the static press event, so it is skipped
    // when the reference is empty.
    if (SlideArea* area = m_slideArea.get()) m_onSlide = area->onHorizontalSlideAction.Subscribe([this] { TryStart(); });
}

void PlayFlow::OnDestroy() {
    m_onPress.Cancel();
    m_onSlide.Cancel();
    m_onLevelEnd.Cancel();
    m_onLevelLoaded.Cancel();
    m_onCrash.Cancel();
}

void PlayFlow::TryStart() {
    GameManager* manager = GameManager::Instance();
    if (!manager || !manager->level() || manager->inLoading() || m_nextLevelPending) return;
    if (manager->gameState() != GameManager::GameState::InMenu) return;
    if (UI::AUIManager* ui = m_uiManager.get())
        ui->OpenPanel<Scene::MainScene::UI::GamePanel>(0.0f, false, false, false, false, true);
    manager->StartGame();
}

void PlayFlow::OnLevelEnd(bool isWin) {
    // One next level per play, even when a crash follows the win.
    if (m_nextLevelPending) return;
    m_nextLevelPending = true;
    StartCoroutine(NextLevelCR(isWin ? kDelayAfterWin : kDelayAfterFailure));
}

void PlayFlow::OnLevelLoaded() {
    m_nextLevelPending = false;
    if (GameManager* manager = GameManager::Instance()) manager->gameState(GameManager::GameState::InMenu);
    if (FXManager* fx = FXManager::Instance()) fx->FadeOut();
}

Platform::Coroutine PlayFlow::NextLevelCR(float delay) {
    co_await Platform::WaitForSeconds{delay};
    if (FXManager* fx = FXManager::Instance()) {
        bool covered = false;
        // Subscribed before FadeIn, so a fade that finishes inside the call is still noticed. The
        // flag lives in the coroutine's frame and so outlasts the wait.
        Platform::Subscription wait = FXManager::onFadeInFinishedAction.Subscribe([&covered] { covered = true; });
        fx->FadeIn(0.0f);
        co_await Platform::WaitUntil{[&covered] { return covered; }};
    }
    if (GameManager* manager = GameManager::Instance()) manager->SetTargetLevelAndLoadLevel();
}

} // namespace Brindo
