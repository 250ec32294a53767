#include <gtest/gtest.h>

#include "gameplay/track/SplineConfig.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessApp.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/mesh/MeshFilter.h"
#include "platform/mesh/MeshRenderer.h"
#include "platform/spline/BezierSpline.h"

using Brindo::SplineConfig;

namespace {

class SplineConfigTest : public ::testing::Test {
protected:
    // A straight road along +z from z = 0 to z = length, at x = `x`.
    SplineConfig* MakeRoad(float x, float length, int precision, float width = 2.0f) {
        auto* go = Platform::GameObject::Create("Road");
        auto* spline = go->AddComponent<Platform::BezierSpline>();
        spline->SetPoints({Platform::BezierPoint::Smooth({x, 0, 0}, {0, 0, length / 3}),
                           Platform::BezierPoint::Smooth({x, 0, length}, {0, 0, length / 3})});
        auto* config = go->AddComponent<SplineConfig>();
        config->spline(spline);
        config->precisionLevel(precision);
        config->allowedWidth = width;
        config->roadMaterial(material);
        return config;
    }

    Platform::HeadlessApp app;
    Platform::Log::Capture log;
    Platform::MaterialPtr material = std::make_shared<Platform::Material>();
};

TEST_F(SplineConfigTest, FourSamplesMakeThreeQuadsInPairsAcrossTheRoad) {
    SplineConfig* road = MakeRoad(3, 8, 4);
    const Platform::MeshPtr mesh = SplineConfig::BuildSurface(*road->spline(), 4, 2);
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->vertexCount(), 8u);
    const std::vector<uint32_t> expected{0, 2, 1, 1, 2, 3, 2, 4, 3, 3, 4, 5, 4, 6, 5, 5, 6, 7};
    EXPECT_EQ(mesh->triangles(), expected);
    EXPECT_TRUE(mesh->normals().empty());
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const glm::vec3 left = mesh->vertices()[size_t(2 * i)];
        const glm::vec3 right = mesh->vertices()[size_t(2 * i + 1)];
        // The end (z = 8) is not sampled: rows at z = 0, 2, 4, 6.
        EXPECT_NEAR(left.z, 2.0f * float(i), 1e-3f);
        EXPECT_NEAR(left.x, 1.0f, 1e-4f);
        EXPECT_NEAR(right.x, 5.0f, 1e-4f);
        EXPECT_NEAR(right.z, left.z, 1e-4f);
        const float v = -1.0f + 0.25f * float(i);
        EXPECT_EQ(mesh->uv()[size_t(2 * i)], glm::vec2(0.0f, v));
        EXPECT_EQ(mesh->uv()[size_t(2 * i + 1)], glm::vec2(1.0f, v));
    }
}

TEST_F(SplineConfigTest, TheSurfaceIsDrawnTwiceAndDropsBelowTheSpline) {
    SplineConfig* road = MakeRoad(0, 20, 10);
    road->transform()->position({0, 5, 0}); // the road's points stay in world space
    road->CreateBezierMesh();
    ASSERT_NE(road->surface(), nullptr);
    ASSERT_NE(road->surfaceCopy(), nullptr);
    EXPECT_EQ(road->surface()->name(), "road");
    EXPECT_EQ(road->surface()->layer(), 15);
    EXPECT_NEAR(glm::distance(road->surface()->transform()->position(), glm::vec3(0, -0.12f, 0)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(road->surfaceCopy()->transform()->position(), glm::vec3(0, 5, 0)), 0.0f, 1e-5f);
    auto* renderer = road->surface()->GetComponent<Platform::MeshRenderer>();
    EXPECT_EQ(renderer->sharedMaterial(), material);
    EXPECT_FALSE(renderer->castShadows());
    EXPECT_EQ(road->surface()->GetComponent<Platform::MeshFilter>()->sharedMesh()->vertexCount(), 20u);
    // Building a road leaves nothing in the log.
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SplineConfigTest, PrecisionOneHasNoTrianglesAndZeroBuildsNothing) {
    SplineConfig* road = MakeRoad(0, 10, 1);
    const Platform::MeshPtr one = SplineConfig::BuildSurface(*road->spline(), 1, 2);
    EXPECT_EQ(one->vertexCount(), 2u);
    EXPECT_EQ(one->triangleCount(), 0u);
    // A single sample has no direction: both vertices sit on the spline.
    EXPECT_EQ(one->vertices()[0], one->vertices()[1]);

    EXPECT_EQ(SplineConfig::BuildSurface(*road->spline(), 0, 2), nullptr);
    road->precisionLevel(0);
    road->CreateBezierMesh();
    EXPECT_EQ(road->surface(), nullptr);
    EXPECT_TRUE(log.Contains("below 1"));
}

} // namespace
