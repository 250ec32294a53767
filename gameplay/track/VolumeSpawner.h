#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace Platform {
class Transform;
}

namespace Brindo {

// Placement settings for filling a capsule with copies of a template while a level is
// authored. In the running game Spawn does nothing; the parent defaults to this object.
class VolumeSpawner : public Platform::Behaviour {
public:
    std::string prefab;            // template name
    Platform::Ref<Platform::Transform> parent;
    float capsuleHeight = 2.0f;
    float capsuleRadius = 4.5f;
    float fillingObjectRadius = 0.2f;
    float spacing = 0.5f;
    float angleVariation = 0.0f;
    bool showGizmo = false;

    void Awake() override;
    void Spawn() {}
};

} // namespace Brindo
