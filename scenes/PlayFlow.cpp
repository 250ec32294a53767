#include "scenes/PlayFlow.h"

#include "gameplay/GameManager.h"
#include "gameplay/input/SlideArea.h"
#include "ui/framework/AUIManager.h"
#include "ui/menus/GamePanel.h"

namespace Brindo {

using InputControllers::SlideArea;

void PlayFlow::Awake() {
    m_onPress = SlideArea::onPointerDownAction.Subscribe([this] { TryStart(); });
    m_onLevelEnd = GameManager::onLevelEnd.Subscribe([this](bool isWin) { OnLevelEnd(isWin); });
    m_onLevelLoaded = GameManager::onLevelLoaded.Subscribe([this] {
        m_nextLevelPending = false;
        if (GameManager* manager = GameManager::Instance()) manager->gameState(GameManager::GameState::InMenu);
    });
}

void PlayFlow::Start() {
    if (SlideArea* area = m_slideArea.get()) m_onSlide = area->onHorizontalSlideAction.Subscribe([this] { TryStart(); });
}

void PlayFlow::OnDestroy() {
    m_onPress.Cancel();
    m_onSlide.Cancel();
    m_onLevelEnd.Cancel();
    m_onLevelLoaded.Cancel();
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

Platform::Coroutine PlayFlow::NextLevelCR(float delay) {
    co_await Platform::WaitForSeconds{delay};
    if (GameManager* manager = GameManager::Instance()) manager->SetTargetLevelAndLoadLevel();
}

} // namespace Brindo
