/*
 * Polls each frame until the clock is set, then requests the next scene once.
 */
#include "app/InitSceneManager.h"

#include "app/ApplicationManager.h"

namespace Brindo::Scene {

void InitSceneManager::Update() {
    if (m_requested || !registered() || !ApplicationManager::isInitialized() || !ApplicationManager::utcInitialized())
        return;
    // Keeps later updates from requesting the load again.
    m_requested = true;
    if (s_nextScene.empty()) ApplicationManager::LoadScene(Scene::MainScene);
    else ApplicationManager::LoadScene(s_nextScene);
}

} // namespace Brindo::Scene
