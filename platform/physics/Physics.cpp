/*
 * Static entry points to the physics module of the current engine, which is looked up on each call
 * so that no pointer to it is kept. Rays go through PhysicsWorld, which first takes in moved
 * transforms; gravity and layer pairs are read and set on the simulation directly.
 */
#include "platform/physics/Physics.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"

namespace Platform {

namespace {
PhysicsWorld& World() { return Engine::Current().GetModule<PhysicsWorld>(); }
} // namespace

glm::vec3 Physics::gravity() { return World().sim().gravity; }
void Physics::gravity(const glm::vec3& value) { World().sim().gravity = value; }

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                      uint32_t layerMask, bool hitTriggers) {
    return World().Raycast(origin, direction, hit, maxDistance, layerMask, hitTriggers);
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t layerMask,
                      bool hitTriggers) {
    // Filled in and dropped, since this overload answers only whether something was hit.
    RaycastHit hit;
    return World().Raycast(origin, direction, hit, maxDistance, layerMask, hitTriggers);
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    World().sim().IgnoreLayerCollision(layer1, layer2, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    return World().sim().GetIgnoreLayerCollision(layer1, layer2);
}

} // namespace Platform
