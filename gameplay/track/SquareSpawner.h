#pragma once
#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace Platform {
class Transform;
}

namespace Brindo {

// Placement settings for filling a square area with copies of a template while a level is
// authored. In the running game Spawn does nothing.
class SquareSpawner : public Platform::Behaviour {
public:
    std::string prefab;            // template name
    Platform::Ref<Platform::Transform> parent;
    int32_t count = 10;
    glm::vec2 size{10.0f, 10.0f};
    float sphereRadius = 0.5f;

    void Spawn() {}
};

} // namespace Brindo
