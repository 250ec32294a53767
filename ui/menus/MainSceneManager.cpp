/*
 * Starts the main scene and ties its interface to the rating prompt. Start opens the menu at once
 * if the configuration is initialized, or else subscribes to its event, so the scene can be
 * declared ready before the menu is open. Subscriptions to events owned elsewhere are kept in
 * members until OnDestroy.
 */
#include "ui/menus/MainSceneManager.h"

#include "app/ApplicationManager.h"
#include "gameplay/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/services/Services.h"
#include "ui/framework/MainSceneUIManager.h"
#include "ui/framework/RatingPopup.h"
#include "ui/menus/MainPanel.h"

namespace Brindo::Scene::MainScene {

Brindo::UI::MainSceneUIManager* MainSceneManager::mainUI() const {
    return dynamic_cast<Brindo::UI::MainSceneUIManager*>(m_UIManager.get());
}

Brindo::UI::AUIManager* MainSceneManager::UI() const { return mainUI(); }

void MainSceneManager::ConnectUI() { m_UIManager->SetSceneManager(this); }

void MainSceneManager::Start() {
    // An unregistered manager does nothing at all: no menu, no listeners, no ready signal.
    if (!registered()) return;
    GameConfig& config = ApplicationManager::config();
    if (config.isInitialized()) InitMainPanel();
    else m_configReady = config.onInitialized.Subscribe([this] { InitMainPanel(); });
    ConnectRatingPrompt();
    SetSceneReady();
}

void MainSceneManager::ConnectRatingPrompt() {
    // The prompt asks through the game's own popup; a popup without an adapter changes nothing.
    if (Brindo::UI::MainSceneUIManager* ui = mainUI())
        if (auto* adapter = ui->GetPopup<Brindo::UI::RatingPopup>()->gameObject()->GetComponent<Platform::RatingAlertAdapter>())
            Platform::Services::ratingPrompt().SetAlertAdapter(adapter);
    // A won level is what the prompt counts as a significant event.
    m_levelEnd = GameManager::onLevelEnd.Subscribe([](bool won) {
        // Lost levels raise the same event but are not counted.
        if (won) Platform::Services::ratingPrompt().LogSignificantEvent();
    });
}

// The configuration and the game manager's event do not belong to this object, so its listeners,
// which could otherwise fire after it, are withdrawn here.
void MainSceneManager::OnDestroy() {
    m_configReady.Cancel();
    m_levelEnd.Cancel();
}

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
