/*
 * Polls on each update until both application manager flags are set and the first scene is active,
 * then requests the next scene once.
 */
#include "scenes/StartupFlow.h"

#include "app/ApplicationManager.h"
#include "app/SceneNames.h"
#include "platform/core/SceneManager.h"

namespace Brindo {

void StartupFlow::Update() {
    if (m_requested || !ApplicationManager::isInitialized() || !ApplicationManager::utcInitialized()) return;
    if (Platform::SceneManager::GetActiveScene().name != SceneNames::kInitScene) return;
    // Set before loading, so later updates return at once.
    m_requested = true;
    if (s_nextScene.empty()) ApplicationManager::LoadScene(Scene::ASceneManager::Scene::MainScene);
    else ApplicationManager::LoadScene(s_nextScene);
}

} // namespace Brindo
