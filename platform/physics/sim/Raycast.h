#pragma once
#include <glm/glm.hpp>

#include "platform/physics/sim/Shapes.h"

namespace Platform::Sim {

// Where a ray (unit direction) starting outside the shape first enters it, within maxDistance.
// A ray starting inside a solid shape doesn't hit it; meshes are hit from either face.
bool RayShape(const WorldShape& shape, const glm::vec3& origin, const glm::vec3& dir, float maxDistance,
              float& distance, glm::vec3& normal);

} // namespace Platform::Sim
