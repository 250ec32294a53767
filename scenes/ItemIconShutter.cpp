/*
 * Lets one update pass, then on the second switches the cameras on and destroys the object it sits
 * on.
 */
#include "scenes/ItemIconShutter.h"

#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"

namespace Brindo {

void ItemIconShutter::Update() {
    if (++m_updates < 2) return;
    for (const Platform::Ref<Platform::Camera>& camera : m_cameras)
        if (Platform::Camera* c = camera.get()) c->enabled(true);
    Platform::Object::Destroy(gameObject());
}

} // namespace Brindo
