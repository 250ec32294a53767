#pragma once
#include "platform/physics/sim/Contact.h"
#include "platform/physics/sim/Shapes.h"

namespace Platform::Sim {

// Appends the contacts between a and b (normals from a to b) whose gap is at most `margin`.
// Two meshes never collide.
void Collide(const WorldShape& a, const WorldShape& b, float margin, Manifold& out);

// Whether the two shapes touch or overlap.
bool Overlap(const WorldShape& a, const WorldShape& b);

} // namespace Platform::Sim
