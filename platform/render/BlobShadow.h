#pragma once
#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace Platform {

// A soft dark ellipse drawn flat under an object (in its local XZ plane, at its origin
// raised by `lift`): the cheap shadow of the rider. Put it on a child at the contact
// point; move that child to the ground while the object is in the air.
class BlobShadow : public Component {
public:
    BlobShadow() = default;

    // Width (local x) and length (local z) in world units.
    glm::vec2 size{1.0f, 1.6f};
    // Darkness at the centre, 0..1.
    float opacity = 0.5f;
    // Raise above the surface, against flicker.
    float lift = 0.02f;
};

} // namespace Platform
