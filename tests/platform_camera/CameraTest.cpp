/*
 * Checks that a camera's conversions between world, viewport, screen and ray agree with one
 * another and with the matrices it hands out. A headless app stands in for the running game, and
 * the static Screen size gives the pixel dimensions until a render target replaces them. Each
 * conversion is tested against its inverse or against edges worked out by hand. The last test
 * follows which camera is the main one as it is tagged, disabled and destroyed.
 */
#include <gtest/gtest.h>

#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessApp.h"

using namespace Platform;

namespace {
// Takes away the part of the offset that runs along the ray and measures the rest. The direction
// must have unit length, or the projection is scaled wrongly. A point behind the origin also
// measures 0 when it is on the line, so callers check the direction separately.
float DistanceToRay(const Ray& ray, const glm::vec3& p) {
    const glm::vec3 d = p - ray.origin;
    return glm::length(d - ray.direction * glm::dot(d, ray.direction));
}
} // namespace

TEST(Camera, ScreenPointsAndRaysRoundTripThroughTheWorld) {
    HeadlessApp app;
    Screen::SetSize(1080, 1920);
    GameObject* go = GameObject::Create("Camera");
    go->transform()->SetPositionAndRotation({1, 6, -8}, Transform::FromEuler({20, 15, 0}));
    Camera* camera = go->AddComponent<Camera>();
    const glm::vec3 points[] = {{0, 0, 5}, {3, 1, 10}, {-4, 2, 30}, {1, 6, 0}};
    for (const bool ortho : {false, true}) {
        camera->orthographic(ortho);
        for (const glm::vec3& p : points) {
            const glm::vec3 screen = camera->WorldToScreenPoint(p);
            const glm::vec3 back = camera->ScreenToWorldPoint(screen);
            EXPECT_LT(glm::length(back - p), 1e-3f) << (ortho ? "ortho " : "perspective ") << p.x;
            const Ray ray = camera->ScreenPointToRay(glm::vec2(screen));
            EXPECT_LT(DistanceToRay(ray, p), 1e-3f) << p.x;
            // The distance check would pass for a ray pointing backwards too, so the direction is
            // compared with the camera's forward.
            EXPECT_GT(glm::dot(ray.direction, camera->transform()->forward()), 0.0f);

            // The matrices the renderer uses put the point at the same place.
            const glm::vec4 clip = camera->projectionMatrix() * camera->worldToCameraMatrix() * glm::vec4(p, 1.0f);
            const glm::vec3 viewport = camera->WorldToViewportPoint(p);
            EXPECT_NEAR(clip.x / clip.w * 0.5f + 0.5f, viewport.x, 1e-4f);
            EXPECT_NEAR(clip.y / clip.w * 0.5f + 0.5f, viewport.y, 1e-4f);
        }
    }
}

TEST(Camera, ScreenCentreLooksForwardAndTheViewFollowsTheLens) {
    HeadlessApp app;
    Screen::SetSize(1000, 2000);
    GameObject* go = GameObject::Create("Camera");
    Camera* camera = go->AddComponent<Camera>();
    camera->fieldOfView(90.0f);
    EXPECT_FLOAT_EQ(camera->aspect(), 0.5f);
    EXPECT_EQ(camera->pixelWidth(), 1000);

    const glm::vec3 centre = camera->WorldToScreenPoint({0, 0, 10});
    EXPECT_NEAR(centre.x, 500.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 1000.0f, 1e-3f);
    EXPECT_FLOAT_EQ(centre.z, 10.0f);
    // With a 90 degree field of view the top edge is as high as it is far; +x is to the right.
    EXPECT_NEAR(camera->WorldToViewportPoint({0, 10, 10}).y, 1.0f, 1e-5f);
    // Half the height at depth 10 is 10 * tan(45) = 10, and the aspect of 0.5 makes half the width
    // 5.
    EXPECT_NEAR(camera->WorldToViewportPoint({5, 0, 10}).x, 1.0f, 1e-5f);
    const Ray ray = camera->ScreenPointToRay(glm::vec2(500, 1000));
    EXPECT_NEAR(ray.direction.z, 1.0f, 1e-6f);
    EXPECT_NEAR(ray.origin.z, camera->nearClipPlane(), 1e-6f);

    // A render target gives the size; orthographic size spans half the height.
    camera->targetTexture(RenderTarget::Create("Preview", 512, 256));
    EXPECT_FLOAT_EQ(camera->aspect(), 2.0f);
    camera->orthographic(true);
    camera->orthographicSize(3.0f);
    // Half the height is 3 and the aspect is 2, so half the width is 6: the point is the top right
    // corner, pixel (512, 256), whatever its depth.
    EXPECT_NEAR(camera->WorldToScreenPoint({6, 3, 1}).x, 512.0f, 1e-3f);
    EXPECT_NEAR(camera->WorldToScreenPoint({6, 3, 1}).y, 256.0f, 1e-3f);
    Screen::SetSize(1080, 1920);
}

TEST(Camera, MainIsTheEnabledCameraTaggedMainCamera) {
    HeadlessApp app;
    EXPECT_EQ(Camera::main(), nullptr);
    GameObject* preview = GameObject::Create("Preview");
    preview->AddComponent<Camera>();
    GameObject* go = GameObject::Create("Main Camera");
    go->tag(Platform::Camera::kMainCameraTag);
    Camera* camera = go->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), camera);
    EXPECT_EQ(Camera::allCameras().size(), 2u);
    // The preview camera is still enabled but has no main tag, so it does not step in.
    camera->enabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    camera->enabled(true);
    camera->depthTextureMode(camera->depthTextureMode() | DepthTextureMode::Depth);
    EXPECT_EQ(Camera::main(), camera);
    EXPECT_EQ(camera->depthTextureMode(), DepthTextureMode::Depth);
    Object::Destroy(go);
    app.Step();
    EXPECT_EQ(Camera::main(), nullptr);
}
