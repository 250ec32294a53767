#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/RenderView.h"

namespace Platform {

class Camera;

// The scene's cameras as the renderer's views.
class CameraViews {
public:
    // A view per enabled camera on an active object (the default view source).
    static void Collect(std::vector<RenderView>& out);
    static RenderView FromCamera(const Camera& camera);
};

} // namespace Platform
