#pragma once
#include "app/ASceneManager.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace Brindo {
class GameManager;
}
namespace Brindo::UI {
class MainSceneUIManager;
}

namespace Brindo::Scene::MainScene {

// The main scene's controller: opens the main menu once the configuration is ready, hands
// the rating popup's adapter to the rating prompt, and declares the scene ready.
class MainSceneManager : public ASceneManager {
public:
    // Authored.
    Platform::Ref<GameManager> gameManager;

    // The interface manager as the main scene's; nullptr when it is of another type.
    Brindo::UI::AUIManager* UI() const override;
    Brindo::UI::MainSceneUIManager* mainUI() const;

    void InitMainPanel();
    void CloseActivePopup(bool force);
    void OnQuit() override;

    void Start() override;
    void OnDestroy() override;

protected:
    void ConnectUI() override;

private:
    void ConnectRatingPrompt();

    Platform::Subscription m_configReady, m_levelEnd;
};

} // namespace Brindo::Scene::MainScene
