#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/camera/Ray.h"
#include "platform/camera/RenderTarget.h"
#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/LayerMask.h"
#include "platform/math/Rect.h"

namespace Platform {

enum class CameraClearFlags : uint8_t { Skybox, SolidColor, Depth, Nothing };

// Bits of Camera::depthTextureMode.
struct DepthTextureMode {
    static constexpr uint32_t None = 0;
    static constexpr uint32_t Depth = 1;
    static constexpr uint32_t DepthNormals = 2;
    static constexpr uint32_t MotionVectors = 4;
};

// A view of the world from its object's pose, looking along the object's +z with +y up.
// The renderer draws the enabled cameras in order of depth, each into its render target or
// the screen. Screen points are in pixels from the bottom left of the screen (or target), with
// z the distance in front of the camera along its forward axis; viewport points are the
// same in [0, 1] over the camera's rect.
class Camera : public Component {
public:
    Camera() = default;

    // The tag of the main camera's object.
    static constexpr std::string_view kMainCameraTag = "MainCamera";

    // The first enabled camera on an active object tagged kMainCameraTag; nullptr when none.
    static Camera* main();
    // The enabled cameras on active objects, in the order they were enabled.
    static const std::vector<Camera*>& allCameras();

    bool orthographic() const { return m_orthographic; }
    void orthographic(bool value) { m_orthographic = value; }
    // Vertical, in degrees; kept within (0, 179].
    float fieldOfView() const { return m_fieldOfView; }
    void fieldOfView(float degrees);
    // Half the view's height in world units, for orthographic cameras.
    float orthographicSize() const { return m_orthographicSize; }
    void orthographicSize(float value) { m_orthographicSize = value; }
    // Width over height: that of the pixel rect unless set.
    float aspect() const;
    void aspect(float value);
    void ResetAspect() { m_aspectSet = false; }
    float nearClipPlane() const { return m_near; }
    void nearClipPlane(float value) { m_near = value; }
    float farClipPlane() const { return m_far; }
    void farClipPlane(float value) { m_far = value; }

    // The layers drawn.
    LayerMask cullingMask() const { return m_cullingMask; }
    void cullingMask(LayerMask value) { m_cullingMask = value; }
    // DepthTextureMode bits: the extra textures the renderer makes for this camera.
    uint32_t depthTextureMode() const { return m_depthTextureMode; }
    void depthTextureMode(uint32_t value) { m_depthTextureMode = value; }
    // Drawing order: lower first.
    float depth() const { return m_depth; }
    void depth(float value) { m_depth = value; }
    CameraClearFlags clearFlags() const { return m_clearFlags; }
    void clearFlags(CameraClearFlags value) { m_clearFlags = value; }
    const Color& backgroundColor() const { return m_backgroundColor; }
    void backgroundColor(const Color& value) { m_backgroundColor = value; }
    // The part of the screen (or target) drawn into, in [0, 1].
    const Rect& rect() const { return m_rect; }
    void rect(const Rect& value) { m_rect = value; }
    // Where it draws: a render target, or the screen when empty.
    const RenderTargetPtr& targetTexture() const { return m_target; }
    void targetTexture(RenderTargetPtr value) { m_target = std::move(value); }

    // The rect in pixels of the screen or target.
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;

    // OpenGL conventions: camera space looks down -z, clip space spans [-1, 1].
    glm::mat4 projectionMatrix() const;
    glm::mat4 worldToCameraMatrix() const;
    glm::mat4 cameraToWorldMatrix() const;

    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
    glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;
    // From the near plane through a screen point (z is ignored).
    Ray ScreenPointToRay(const glm::vec3& screen) const;
    Ray ScreenPointToRay(const glm::vec2& screen) const { return ScreenPointToRay(glm::vec3(screen, 0.0f)); }
    Ray ViewportPointToRay(const glm::vec3& viewport) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    bool m_orthographic = false;
    float m_fieldOfView = 60.0f;
    float m_orthographicSize = 5.0f;
    float m_aspect = 1.0f;
    bool m_aspectSet = false;
    float m_near = 0.3f;
    float m_far = 1000.0f;
    LayerMask m_cullingMask = LayerMask::Everything();
    uint32_t m_depthTextureMode = DepthTextureMode::None;
    float m_depth = 0.0f;
    CameraClearFlags m_clearFlags = CameraClearFlags::Skybox;
    Color m_backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    Rect m_rect{0.0f, 0.0f, 1.0f, 1.0f};
    RenderTargetPtr m_target;
};

} // namespace Platform
