#include "ui/menus/LevelEndFlow.h"

#include "gameplay/GameManager.h"
#include "ui/framework/AUIManager.h"
#include "ui/menus/MainPanel.h"

namespace Brindo::Scene::MainScene::UI {

void LevelEndFlow::Awake() {
    m_levelEnd = GameManager::onLevelEnd.Subscribe([this](bool won) { OnLevelEnd(won); });
}

void LevelEndFlow::OnDestroy() { m_levelEnd.Cancel(); }

void LevelEndFlow::OnLevelEnd(bool won) {
    // One way back per level, also when a crash follows the win.
    if (m_returning.running()) return;
    m_returning = StartCoroutine(BackToMenuCR(won ? kPauseAfterWin : kPauseAfterLoss));
}

Platform::Coroutine LevelEndFlow::BackToMenuCR(float pause) {
    co_await Platform::WaitForSeconds{pause};
    Brindo::UI::AUIManager* ui = m_uiManager.get();
    if (!ui) co_return;
    // The level done count already chose the level: the next after a win, the same after a loss.
    ui->OpenPanelWithFade<MainPanel>(
        [] {
            if (GameManager* game = GameManager::Instance()) game->SetTargetLevelAndLoadLevel();
        },
        0.0f, false, true);
    // Until the screen is covered and the new level has started loading.
    co_await Platform::WaitUntil{[] {
        GameManager* game = GameManager::Instance();
        return !game || game->gameState() != GameManager::GameState::EndGame;
    }};
}

} // namespace Brindo::Scene::MainScene::UI
