#pragma once
#include <vector>

#include "platform/physics/sim/Body.h"
#include "platform/physics/sim/Shapes.h"

namespace Platform::Sim {

// Centre of mass, inertia and bounding radius of a body from its solid shapes (world space,
// placed for the body's current origin), the body's mass spread over their volume.
// A body without shapes gets the inertia of a ball of radius 0.5 at its origin.
void ComputeMassProperties(Body& body, const std::vector<const WorldShape*>& shapes);

} // namespace Platform::Sim
