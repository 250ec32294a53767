#include "ui/menus/MainSceneManager.h"

#include "app/ApplicationManager.h"
#include "gameplay/GameManager.h"
#include "ui/framework/MainSceneUIManager.h"
#include "ui/menus/MainPanel.h"

namespace Brindo::Scene::MainScene {

Brindo::UI::MainSceneUIManager* MainSceneManager::mainUI() const {
    return dynamic_cast<Brindo::UI::MainSceneUIManager*>(m_UIManager.get());
}

Brindo::UI::AUIManager* MainSceneManager::UI() const { return mainUI(); }

void MainSceneManager::ConnectUI() { m_UIManager->SetSceneManager(this); }

void MainSceneManager::Start() {
    if (!registered()) return;
    GameConfig& config = ApplicationManager::config();
    if (config.isInitialized()) InitMainPanel();
    else m_configReady = config.onInitialized.Subscribe([this] { InitMainPanel(); });
    // The rating prompt is handed its view by the rating popup once the game has one.
    SetSceneReady();
}

void MainSceneManager::OnDestroy() { m_configReady.Cancel(); }

void MainSceneManager::InitMainPanel() {
    m_configReady.Cancel();  // once
    if (Brindo::UI::MainSceneUIManager* ui = mainUI())
        ui->OpenPanel<UI::MainPanel>(0.0f, false, true, false, false, true);
}

void MainSceneManager::CloseActivePopup(bool force) {
    if (Brindo::UI::AUIManager* ui = UI()) ui->CloseActivePopup(force);
}

void MainSceneManager::OnQuit() { ApplicationManager::Quit(); }

} // namespace Brindo::Scene::MainScene
