#pragma once
#include <cstdint>
#include <limits>

#include <glm/glm.hpp>

#include "platform/physics/RaycastHit.h"

namespace Platform {

// The physics of the current engine, for game code.
class Physics {
public:
    static constexpr uint32_t AllLayers = 0xFFFFFFFFu;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    static glm::vec3 gravity();
    static void gravity(const glm::vec3& value);

    // The nearest collider on a layer of the mask that the ray enters within maxDistance.
    // Trigger volumes are passed through unless hitTriggers; colliders the ray starts inside
    // are not hit. The direction needn't be unit length.
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                        float maxDistance = Infinity, uint32_t layerMask = AllLayers, bool hitTriggers = false);
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance = Infinity,
                        uint32_t layerMask = AllLayers, bool hitTriggers = false);

    // Colliders on these two layers pass through each other and raise nothing.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
};

} // namespace Platform
