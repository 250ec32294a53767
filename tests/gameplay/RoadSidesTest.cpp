#include <gtest/gtest.h>

#include "gameplay/track/SplineConfig.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessApp.h"
#include "platform/core/Transform.h"
#include "platform/mesh/MeshFilter.h"
#include "platform/spline/BezierSpline.h"
#include "scenes/RoadSides.h"

using Brindo::RoadSides;
using Brindo::SplineConfig;

namespace {

TEST(RoadSidesTest, ThePiecesFollowTheSurfacesAndMeetWithoutASeam) {
    Platform::HeadlessApp app;
    // About 500 long, round a bend, so the sides' normals turn along it.
    auto* road = Platform::GameObject::Create("Road")->AddComponent<Platform::BezierSpline>();
    road->SetPoints({Platform::BezierPoint::Smooth({0, 0, 0}, {0, 0, 120}),
                     Platform::BezierPoint::Smooth({240, 8, 300}, {120, 0, 40})});
    const Platform::MeshPtr surface = SplineConfig::BuildSurface(*road, 300, 2.5f);
    RoadSides sides;
    sides.Add(surface->vertices(), SplineConfig::kSurfaceDrop, true, true);
    Platform::Transform* parent = Platform::GameObject::Create("Level")->transform();
    sides.Build(parent, Platform::Color::white);

    Platform::Transform* holder = parent->Find("RoadSides");
    ASSERT_NE(holder, nullptr);
    const auto pieces = holder->gameObject()->GetComponentsInChildren<Platform::MeshFilter>();
    const size_t cuts = SplineConfig::PieceCuts(surface->vertices()).size();
    ASSERT_GE(cuts, 4u);
    ASSERT_EQ(pieces.size(), cuts - 1);
    size_t triangles = 0;
    for (const Platform::MeshFilter* piece : pieces) triangles += piece->sharedMesh()->triangleCount();
    EXPECT_EQ(triangles, 2 * 2 * (surface->vertexCount() / 2 - 1) + 2 * 2); // both sides, both ends

    // Where two pieces meet they share their edge's vertices, normals and all: a normal made
    // on a piece alone would turn away at its ends.
    for (size_t k = 0; k + 1 < pieces.size(); ++k) {
        SCOPED_TRACE(k);
        const Platform::Mesh& a = *pieces[k]->sharedMesh();
        const Platform::Mesh& b = *pieces[k + 1]->sharedMesh();
        ASSERT_EQ(a.normals().size(), a.vertexCount());
        int shared = 0;
        for (size_t i = 0; i < a.vertexCount(); ++i)
            for (size_t j = 0; j < b.vertexCount(); ++j)
                if (a.vertices()[i] == b.vertices()[j]) {
                    ++shared;
                    EXPECT_EQ(a.normals()[i], b.normals()[j]) << "at " << i;
                }
        EXPECT_EQ(shared, 4); // the top and foot of each side
    }
}

} // namespace
