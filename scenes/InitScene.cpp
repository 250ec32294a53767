#include "scenes/InitScene.h"

#include "app/ApplicationManager.h"
#include "platform/core/GameObject.h"
#include "scenes/StartupFlow.h"

namespace Brindo {

void LoadInitSceneData() { ApplicationManager::LoadAuthoredData(); }

void BuildInitScene() {
    // Reward offers are available: the configuration enables them.
    Platform::GameObject::Create("ApplicationManager")->AddComponent<ApplicationManager>(true);
    Platform::GameObject::Create("StartupFlow")->AddComponent<StartupFlow>();
}

} // namespace Brindo
