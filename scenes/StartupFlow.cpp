#include "scenes/StartupFlow.h"

#include "app/ApplicationManager.h"
#include "app/SceneNames.h"
#include "platform/core/SceneManager.h"

namespace Brindo {

void StartupFlow::Update() {
    if (m_requested || !ApplicationManager::isInitialized() || !ApplicationManager::utcInitialized()) return;
    if (Platform::SceneManager::GetActiveScene().name != SceneNames::kInitScene) return;
    m_requested = true;
    ApplicationManager::LoadScene(Scene::ASceneManager::Scene::MainScene);
}

} // namespace Brindo
