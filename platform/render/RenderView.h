#pragma once
#include <cstdint>

#include <glm/glm.hpp>

#include "platform/math/Color.h"
#include "platform/camera/RenderTarget.h"

namespace Platform {

class Transform;

enum class ViewClear : uint8_t { Sky, Color, Depth, Nothing };

// One camera's view as the renderer draws it. Camera space is left-handed like the world
// (+z ahead of the camera); projection maps it to OpenGL clip space.
struct RenderView {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 position{0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f}; // where the camera looks, world space
    float fieldOfView = 60.0f; // vertical, degrees
    float aspect = 1.0f;
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;
    uint32_t cullingMask = 0xFFFFFFFFu;
    float depth = 0.0f;
    glm::vec4 viewport{0.0f, 0.0f, 1.0f, 1.0f}; // normalized x, y, width, height
    ViewClear clear = ViewClear::Sky;
    Color background{0.19f, 0.30f, 0.47f, 1.0f};
    // Drawn into this target instead of the screen.
    RenderTargetPtr target;
    // The camera's position in the scene, when it has one (for its own sort order only).
    const void* source = nullptr;

    // A perspective view from a transform's pose (scale ignored); `aspect` <= 0 uses 1.
    static RenderView Perspective(const Transform& pose, float fieldOfView, float aspect, float nearClip = 0.3f,
                                  float farClip = 1000.0f);
    static RenderView Perspective(const glm::vec3& position, const glm::quat& rotation, float fieldOfView,
                                  float aspect, float nearClip = 0.3f, float farClip = 1000.0f);
    // An orthographic view showing `size` units above and below the centre.
    static RenderView Orthographic(const glm::vec3& position, const glm::quat& rotation, float size, float aspect,
                                   float nearClip = 0.3f, float farClip = 1000.0f);
};

} // namespace Platform
