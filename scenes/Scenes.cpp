#include "scenes/Scenes.h"

#include "platform/core/SceneManager.h"
#include "scenes/InitScene.h"

namespace Brindo {

void RegisterScenes() { Platform::SceneManager::Register("InitScene", 0, BuildInitScene); }

} // namespace Brindo
