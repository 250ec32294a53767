#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace Platform {
class Camera;
}

namespace Brindo {

// Holds the icon studio's cameras off through the scene's first frame, so that frame shows
// sooner; they draw the icons in the frame after, behind the start-up cover and before any
// screen that shows an icon, and the studio goes at that frame's end.
class ItemIconShutter : public Platform::Behaviour {
public:
    std::vector<Platform::Ref<Platform::Camera>> m_cameras;

    void Update() override;

private:
    int m_updates = 0;
};

} // namespace Brindo
