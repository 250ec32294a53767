#include "scenes/InitScene.h"

#include "app/ApplicationManager.h"
#include "platform/core/GameObject.h"
#include "app/InitSceneManager.h"

namespace Brindo {

void LoadInitSceneData() { ApplicationManager::LoadAuthoredData(); }

void BuildInitScene() {
    // Reward offers are available: the configuration enables them.
    Platform::GameObject::Create("ApplicationManager")->AddComponent<ApplicationManager>(true);
    Platform::GameObject::Create("InitSceneManager")->AddComponent<Scene::InitSceneManager>();
}

} // namespace Brindo
