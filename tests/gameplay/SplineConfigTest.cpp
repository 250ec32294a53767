/*
 * Checks how a road's surface is made from its spline. BuildSurface samples the spline into one
 * mesh of left and right vertex pairs, PieceCuts picks the samples to split it at, and
 * CreateBezierMesh puts the resulting pieces under two objects, surface and surfaceCopy. The
 * static steps are tested against exact indices and coordinates; a long road is then compared with
 * its uncut mesh, so that cutting neither loses nor reorders a triangle. Roads take their spline,
 * precision, width and material before CreateBezierMesh is called.
 */
#include <gtest/gtest.h>

#include "gameplay/track/SplineConfig.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessApp.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/mesh/MeshFilter.h"
#include "platform/mesh/MeshRenderer.h"
#include "platform/physics/MeshCollider.h"
#include "platform/spline/BezierSpline.h"

using Brindo::SplineConfig;

namespace {

class SplineConfigTest : public ::testing::Test {
protected:
    // A straight road along +z from z = 0 to z = length, at x = `x`.
    SplineConfig* MakeRoad(float x, float length, int precision, float width = 2.0f) {
        auto* go = Platform::GameObject::Create("Road");
        auto* spline = go->AddComponent<Platform::BezierSpline>();
        // Handles of a third of the length space the four control points evenly, so the curve
        // moves at constant speed. For length 8 they lie at z = 0, 8/3, 16/3 and 8, and a quarter
        // of the curve is 2 units.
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
    // Row i has its left vertex at 2i and its right one at 2i + 1. With a = 2i, a quad is (a, a+2,
    // a+1) and (a+1, a+2, a+3), here for a = 0, 2 and 4, so all the triangles wind the same way.
    const std::vector<uint32_t> expected{0, 2, 1, 1, 2, 3, 2, 4, 3, 3, 4, 5, 4, 6, 5, 5, 6, 7};
    EXPECT_EQ(mesh->triangles(), expected);
    EXPECT_TRUE(mesh->normals().empty());
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const glm::vec3 left = mesh->vertices()[size_t(2 * i)];
        const glm::vec3 right = mesh->vertices()[size_t(2 * i + 1)];
        // The end (z = 8) is not sampled: rows at z = 0, 2, 4, 6.
        EXPECT_NEAR(left.z, 2.0f * float(i), 1e-3f);
        // The width reaches to each side of the spline: a road at x = 3 with width 2 has its edges
        // at 1 and 5, 4 apart.
        EXPECT_NEAR(left.x, 1.0f, 1e-4f);
        EXPECT_NEAR(right.x, 5.0f, 1e-4f);
        EXPECT_NEAR(right.z, left.z, 1e-4f);
        // The texture's v starts at -1 and grows by 1 / samples a row: -1, -0.75, -0.5, -0.25. It
        // stops short of 0 just as the rows stop short of the end.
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
    // The two sheets are placed differently: surface lies 0.12 below the world origin although the
    // road stands at y = 5, while surfaceCopy sits at the road's own position.
    EXPECT_NEAR(glm::distance(road->surface()->transform()->position(), glm::vec3(0, -0.12f, 0)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(road->surfaceCopy()->transform()->position(), glm::vec3(0, 5, 0)), 0.0f, 1e-5f);
    // A road shorter than a piece is one piece.
    const auto renderers = road->surface()->GetComponentsInChildren<Platform::MeshRenderer>();
    ASSERT_EQ(renderers.size(), 1u);
    EXPECT_EQ(renderers[0]->sharedMaterial(), material);
    EXPECT_FALSE(renderers[0]->castShadows());
    EXPECT_EQ(renderers[0]->gameObject()->layer(), 15);
    // Ten samples of two vertices each, all in the one piece.
    EXPECT_EQ(renderers[0]->GetComponent<Platform::MeshFilter>()->sharedMesh()->vertexCount(), 20u);
    // Building a road leaves nothing in the log.
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SplineConfigTest, ARoadIsCutIntoPiecesOfAboutAPiecesLength) {
    // Sample pairs along a straight road, `spacing` apart.
    const auto pairs = [](int samples, float spacing) {
        std::vector<glm::vec3> out;
        for (int i = 0; i < samples; ++i) out.insert(out.end(), {{-1, 0, spacing * float(i)}, {1, 0, spacing * float(i)}});
        return out;
    };
    // Dividing by 64, a power of two, adds no rounding to the spacing, so a cut at sample 64 does
    // not hang on float error.
    const float piece = SplineConfig::kPieceLength;
    // The cuts are sample indices with both ends included, so neighbouring pieces share a sample.
    // 101 samples span 100 gaps: after the cut at 64 there are 36 left, more than the 32 of half a
    // piece, so they stand alone. With 91 samples only 26 are left, and the one piece runs from 0
    // to 90.
    const struct {
        int samples;
        float spacing;
        std::vector<int32_t> cuts;
    } cases[] = {
        {1, 1.0f, {}},
        {2, 1.0f, {0, 1}},
        {2, 3.0f * piece, {0, 1}},
        {101, piece / 64.0f, {0, 64, 100}},  // a rest of over half a piece is a piece
        {91, piece / 64.0f, {0, 90}},        // a shorter one goes with the piece before
        {129, piece / 64.0f, {0, 64, 128}},  // the last cut is the last sample
        {5, 1.5f * piece, {0, 1, 2, 3, 4}},  // samples further apart than a piece
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.samples << " samples " << c.spacing << " apart");
        EXPECT_EQ(SplineConfig::PieceCuts(pairs(c.samples, c.spacing)), c.cuts);
    }
}

TEST_F(SplineConfigTest, ThePiecesTogetherAreTheWholeSurfaceOnBothSheets) {
    // About 500 long, round a bend.
    auto* go = Platform::GameObject::Create("Road");
    auto* spline = go->AddComponent<Platform::BezierSpline>();
    spline->SetPoints({Platform::BezierPoint::Smooth({0, 0, 0}, {0, 0, 120}),
                       Platform::BezierPoint::Smooth({240, 8, 300}, {120, 0, 40})});
    auto* road = go->AddComponent<SplineConfig>();
    road->spline(spline);
    road->precisionLevel(300);
    road->allowedWidth = 2.5f;
    road->roadMaterial(material);
    road->CreateBezierMesh();
    ASSERT_NE(road->surface(), nullptr);
    // Made with the road's own spline, precision and width, so it can serve as the uncut
    // reference.
    const Platform::MeshPtr whole = SplineConfig::BuildSurface(*spline, 300, 2.5f);
    const auto pieces = road->surface()->GetComponentsInChildren<Platform::MeshFilter>();
    const auto copies = road->surfaceCopy()->GetComponentsInChildren<Platform::MeshFilter>();
    ASSERT_GE(pieces.size(), 3u);
    ASSERT_EQ(copies.size(), pieces.size());
    // The pieces' triangles, one after another, are the whole's: corners and texture places.
    std::vector<glm::vec3> corners;
    std::vector<glm::vec2> uv;
    for (size_t k = 0; k < pieces.size(); ++k) {
        SCOPED_TRACE(k);
        const Platform::MeshPtr& mesh = pieces[k]->sharedMesh();
        EXPECT_EQ(copies[k]->sharedMesh(), mesh); // one mesh on both sheets: one draw
        EXPECT_TRUE(mesh->normals().empty());
        EXPECT_EQ(pieces[k]->gameObject()->layer(), SplineConfig::kRoadLayer);
        EXPECT_EQ(pieces[k]->GetComponent<Platform::MeshRenderer>()->sharedMaterial(), material);
        // This measures the diagonal of the bounds. The limit of two lengths leaves room for the
        // road's width and for a last piece that took in a rest of up to half a length.
        EXPECT_LT(glm::length(mesh->bounds().size()), 2.0f * SplineConfig::kPieceLength);
        // Corners are looked up through the indices because the vertex arrays cannot match: each
        // piece numbers its own vertices, and the row at a cut is needed by the pieces on both
        // sides of it.
        for (uint32_t i : mesh->triangles()) {
            corners.push_back(mesh->vertices()[i]);
            uv.push_back(mesh->uv()[i]);
        }
    }
    std::vector<glm::vec3> wholeCorners;
    std::vector<glm::vec2> wholeUv;
    for (uint32_t i : whole->triangles()) {
        wholeCorners.push_back(whole->vertices()[i]);
        wholeUv.push_back(whole->uv()[i]);
    }
    // Compared exactly and in order, so a piece has to carry the very values of the whole mesh.
    EXPECT_EQ(corners, wholeCorners);
    EXPECT_EQ(uv, wholeUv);
    // The copy stays solid over the whole road.
    const auto* collider = road->surfaceCopy()->GetComponent<Platform::MeshCollider>();
    // Drawing is split into pieces, but this one collider on the surfaceCopy object holds all the
    // triangles.
    ASSERT_NE(collider, nullptr);
    EXPECT_EQ(collider->triangleCount(), whole->triangleCount());
}

TEST_F(SplineConfigTest, PrecisionOneHasNoTrianglesAndZeroBuildsNothing) {
    SplineConfig* road = MakeRoad(0, 10, 1);
    const Platform::MeshPtr one = SplineConfig::BuildSurface(*road->spline(), 1, 2);
    EXPECT_EQ(one->vertexCount(), 2u);
    EXPECT_EQ(one->triangleCount(), 0u);
    // A single sample has no direction: both vertices sit on the spline.
    EXPECT_EQ(one->vertices()[0], one->vertices()[1]);

    // One sample still gives a mesh, though an empty one; zero samples give null, so a caller of
    // BuildSurface has to check for it. CreateBezierMesh then leaves the surface unset and logs
    // the reason.
    EXPECT_EQ(SplineConfig::BuildSurface(*road->spline(), 0, 2), nullptr);
    road->precisionLevel(0);
    road->CreateBezierMesh();
    EXPECT_EQ(road->surface(), nullptr);
    EXPECT_TRUE(log.Contains("below 1"));
}

} // namespace
