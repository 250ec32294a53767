#pragma once
#include <cstdint>
#include <string_view>

#include "platform/core/Behaviour.h"

namespace Brindo::Scene {

// Base of the scene controllers, one per scene.
class ASceneManager : public Platform::Behaviour {
public:
    // The game's scenes; the member names are the scene names.
    enum class Scene : int32_t { InitScene = 0, MainScene = 1 };

    static std::string_view SceneName(Scene scene);
};

} // namespace Brindo::Scene
