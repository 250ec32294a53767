/*
 * Names the scenes and, when a controller awakes, registers it with the application manager or
 * goes back to the first scene.
 */
#include "app/ASceneManager.h"

#include "app/ApplicationManager.h"
#include "app/SceneNames.h"
#include "platform/core/SceneManager.h"

namespace Brindo::Scene {

namespace {
constexpr int kFirstScene = 0;  // the scene that holds the application manager
}

std::string_view ASceneManager::SceneName(Scene scene) {
    switch (scene) {
    case Scene::InitScene: return SceneNames::kInitScene;
    case Scene::MainScene: return SceneNames::kMainScene;
    }
    return "";
}

void ASceneManager::Awake() {
    if (!ApplicationManager::isInitialized()) {
        // Leaves m_registered false, so InitSceneManager::Update makes no scene request of its
        // own.
        Platform::SceneManager::LoadScene(kFirstScene);
        return;
    }
    m_registered = true;
    ApplicationManager::SetCurrentSceneManager(this);
    if (m_UIManager) ConnectUI();
}

} // namespace Brindo::Scene
