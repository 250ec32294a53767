#include "app/ASceneManager.h"

#include "app/SceneNames.h"

namespace Brindo::Scene {

std::string_view ASceneManager::SceneName(Scene scene) {
    switch (scene) {
    case Scene::InitScene: return SceneNames::kInitScene;
    case Scene::MainScene: return SceneNames::kMainScene;
    }
    return "";
}

} // namespace Brindo::Scene
