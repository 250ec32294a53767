#include "scenes/InitScene.h"

#include "app/ApplicationManager.h"
#include "platform/core/GameObject.h"

namespace Brindo {

void LoadInitSceneData() { ApplicationManager::LoadAuthoredData(); }

void BuildInitScene() {
    // Reward offers are available: the configuration enables them.
    Platform::GameObject::Create("ApplicationManager")->AddComponent<ApplicationManager>(true);
}

} // namespace Brindo
