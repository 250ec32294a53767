/*
 * Hands the scene manager the first scene's builder under build index 0, then lets the main scene,
 * the rider, the items, the levels and the gallery register themselves.
 */
#include "scenes/Scenes.h"

#include <string>

#include "app/SceneNames.h"
#include "platform/core/SceneManager.h"
#include "scenes/InitScene.h"
#include "scenes/LevelBuilder.h"
#include "scenes/MainScene.h"
#include "scenes/RiderTemplate.h"
#include "scenes/items/ItemTemplates.h"
#include "scenes/ui/GalleryScene.h"

namespace Brindo {

void RegisterScenes() {
    Platform::SceneManager::Register(std::string(SceneNames::kInitScene), 0, BuildInitScene);
    RegisterMainScene();
    RegisterRiderTemplate();
    RegisterItemTemplates();
    RegisterLevelTemplates();
    RegisterGalleryScene();
}

} // namespace Brindo
