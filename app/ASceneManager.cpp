#include "app/ASceneManager.h"

namespace Brindo::Scene {

std::string_view ASceneManager::SceneName(Scene scene) {
    switch (scene) {
    case Scene::InitScene: return "InitScene";
    case Scene::MainScene: return "MainScene";
    }
    return "";
}

} // namespace Brindo::Scene
