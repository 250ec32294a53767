#pragma once
#include <glm/glm.hpp>

#include "data/CatalogueRecords.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/mesh/Material.h"

namespace Platform {
class Camera;
}

namespace Brindo {

// Sits on the main camera: scrolls its own copy of the sky material against the camera's
// turn and tilt so the sky looks fixed in the world, sets the depth texture and switches
// post-processing at start.
class BrindoCamera : public Platform::Behaviour {
public:
    // Authored.
    Platform::Ref<Platform::Behaviour> m_postProcessingVolume;
    Platform::Ref<Platform::Behaviour> m_postProcessingLayer;
    bool m_renderDepth = true;
    bool m_offsetSkyboxTexture = true;
    bool m_waterfall = false;
    float m_waterfallSpeed = 0.0f;

    // Depth texture and a fresh copy of the scene's sky; the theme itself is not read.
    void InitBrindoCamera(const ThemeProfile* theme);
    void SetCameraDepth();
    // Writes the offsets to the sky material's "_Offset".
    void SetCameraOffset();

    float XOffset() const { return m_xOffset; }
    void XOffset(float value);
    float YOffset() const { return m_yOffset; }
    void YOffset(float value);

    const Platform::MaterialPtr& skyboxMaterial() const { return m_skyboxMaterial; }
    const glm::vec2& skyboxTextureTiling() const { return m_skyboxTextureTiling; }

    // Horizontal field of view in degrees from the vertical one and the aspect.
    static float HorizontalFieldOfView(float verticalFieldOfView, float aspect);
    // Sky offsets for a yaw and a pitch in degrees [0, 360).
    static float SkyXOffset(float yaw, float tilingX, float horizontalFieldOfView);
    static float SkyYOffset(float pitch, float tilingY, float verticalFieldOfView);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Platform::MaterialPtr m_skyboxMaterial;
    Platform::Ref<Platform::Camera> m_camera;
    glm::vec2 m_skyboxTextureTiling{0.0f};
    float m_xOffset = 0.0f;
    float m_yOffset = 0.0f;
    Platform::Subscription m_onSetupTheme;
};

} // namespace Brindo
