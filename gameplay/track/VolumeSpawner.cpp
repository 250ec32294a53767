/*
 * Makes the object its own parent for placement unless one was set.
 */
#include "gameplay/track/VolumeSpawner.h"

#include "platform/core/Transform.h"

namespace Brindo {

void VolumeSpawner::Awake() {
    if (!parent) parent = transform();
}

} // namespace Brindo
