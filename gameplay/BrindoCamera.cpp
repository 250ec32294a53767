/*
 * Turns the camera's yaw and pitch into texture offsets on a private copy of the sky material.
 * Enabling the component or setting up a theme runs InitBrindoCamera, which caches the camera,
 * copies the current sky and reads its tiling; Update then works from those each frame. The offset
 * setters write to the material only on a change, so a fresh copy is given the stored offsets
 * straight away.
 */
#include "gameplay/BrindoCamera.h"

#include <cmath>

#include "app/ApplicationManager.h"
#include "gameplay/ThemeManager.h"
#include "platform/camera/Camera.h"
#include "platform/core/Time.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/mesh/RenderSettings.h"

namespace Brindo {

// The aspect scales the tangent of the half angle, not the angle itself. The constants are pi /
// 180 and 360 / pi, the second also doubling the half angle back: 60 degrees at aspect 2 gives
// about 98.2, not 120.
float BrindoCamera::HorizontalFieldOfView(float verticalFieldOfView, float aspect) {
    return std::atan(std::tan(verticalFieldOfView * 0.017453292f * 0.5f) * aspect) * 114.59156f;
}

// Turning by one whole field of view shifts the sky by one tiling: yaw 45, tiling 2 and a view of
// 90 give 1.
float BrindoCamera::SkyXOffset(float yaw, float tilingX, float horizontalFieldOfView) {
    return horizontalFieldOfView != 0.0f ? yaw * tilingX / horizontalFieldOfView : 0.0f;
}

float BrindoCamera::SkyYOffset(float pitch, float tilingY, float verticalFieldOfView) {
    // Maps 350 to -10 so that the offset doesn't jump as the pitch passes zero; with tiling 1 and
    // a view of 60, the result is about 0.167.
    if (pitch > 180.0f) pitch -= 360.0f;
    return verticalFieldOfView != 0.0f ? -(pitch * tilingY) / verticalFieldOfView : 0.0f;
}

void BrindoCamera::Awake() {
    m_onSetupTheme = ThemeManager::onSetupTheme.Subscribe([this](const ThemeProfile& theme) { InitBrindoCamera(&theme); });
}

// The handler captures this, so the subscription must not outlive the component.
void BrindoCamera::OnDestroy() { m_onSetupTheme.Cancel(); }

void BrindoCamera::OnEnable() { InitBrindoCamera(nullptr); }

void BrindoCamera::Start() {
    const bool on = ApplicationManager::isInitialized() && ApplicationManager::config().application.enablePostProcessing;
    if (Platform::Behaviour* layer = m_postProcessingLayer.get()) layer->enabled(on);
    if (Platform::Behaviour* volume = m_postProcessingVolume.get()) volume->enabled(on);
}

void BrindoCamera::SetCameraDepth() {
    // The first call comes before InitBrindoCamera has cached the camera, hence the lookup.
    Platform::Camera* camera = m_camera ? m_camera.get() : GetComponent<Platform::Camera>();
    if (!camera) return;
    const uint32_t mode = camera->depthTextureMode();
    camera->depthTextureMode(m_renderDepth ? mode | Platform::DepthTextureMode::Depth
                                           : mode & ~Platform::DepthTextureMode::Depth);
}

void BrindoCamera::InitBrindoCamera(const ThemeProfile*) {
    SetCameraDepth();
    if (!m_offsetSkyboxTexture) return;
    m_camera = Platform::Ref<Platform::Camera>(GetComponent<Platform::Camera>());
    const Platform::MaterialPtr& sky = Platform::RenderSettings::skybox();
    if (!sky) return;
    // Copying keeps the offset writes out of the material that was set before. If the sky is still
    // an earlier copy, its current values carry over.
    m_skyboxMaterial = std::make_shared<Platform::Material>(*sky);
    Platform::RenderSettings::skybox(m_skyboxMaterial);
    if (m_skyboxMaterial->HasProperty("_Tiling")) m_skyboxTextureTiling = glm::vec2(m_skyboxMaterial->GetVector("_Tiling"));
    SetCameraOffset();
}

void BrindoCamera::SetCameraOffset() {
    if (m_skyboxMaterial) m_skyboxMaterial->SetVector("_Offset", glm::vec4(m_xOffset, m_yOffset, 0.0f, 0.0f));
}

void BrindoCamera::XOffset(float value) {
    if (value == m_xOffset) return;
    m_xOffset = value;
    SetCameraOffset();
}

void BrindoCamera::YOffset(float value) {
    if (value == m_yOffset) return;
    m_yOffset = value;
    SetCameraOffset();
}

void BrindoCamera::Update() {
    if (!m_offsetSkyboxTexture) return;
    Platform::Camera* camera = m_camera.get();
    if (!camera) return;
    const float vfov = camera->fieldOfView();
    const float hfov = HorizontalFieldOfView(vfov, camera->aspect());
    XOffset(SkyXOffset(transform()->eulerAngles().y, m_skyboxTextureTiling.x, hfov));
    YOffset(SkyYOffset(transform()->localEulerAngles().x, m_skyboxTextureTiling.y, vfov));
    if (m_waterfall && m_skyboxMaterial) {
        const glm::vec4 pre = m_skyboxMaterial->GetVector("_PreOffset");
        // The scroll follows absolute time rather than a running sum; x is kept, z and w become
        // zero.
        m_skyboxMaterial->SetVector("_PreOffset", glm::vec4(pre.x, Platform::Time::time() * m_waterfallSpeed, 0.0f, 0.0f));
    }
}

} // namespace Brindo
