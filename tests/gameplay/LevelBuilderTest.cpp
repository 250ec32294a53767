/*
 * Builds each level of the catalogue from its file and compares the result with the file's own
 * data, then looks at the road itself: no cracks at the start, no open sides or ends, and only
 * pieces near the view drawn. Closure is checked by shooting segments at the drawn triangles, and
 * culling by reading the last render frame. Inside the loops a level is destroyed and one more
 * step run before the next is built, so that their colliders and meshes don't mix. The last test
 * feeds in a file without cameras and expects the fallback road.
 */
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>

#include "GameplayFixture.h"
#include "gameplay/Level.h"
#include "gameplay/rider/PlayerController.h"
#include "gameplay/track/CollectibleKey.h"
#include "gameplay/track/CollectibleManager.h"
#include "gameplay/track/CollectibleSoftCurrency.h"
#include "gameplay/track/LevelGeometry.h"
#include "gameplay/track/LevelLoader.h"
#include "gameplay/track/Portal.h"
#include "gameplay/track/SplineChanger.h"
#include "gameplay/track/SplineConfig.h"
#include "platform/camera/Camera.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Templates.h"
#include "platform/mesh/MeshFilter.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/RenderSystem.h"
#include "platform/spline/BezierSpline.h"
#include "scenes/LevelBuilder.h"
#include "scenes/RiderTemplate.h"

using namespace Brindo;

namespace {

// The drawn triangles under `root`, in the world.
std::vector<glm::vec3> DrawnTriangles(const Platform::GameObject& root) {
    std::vector<glm::vec3> corners;
    for (const Platform::MeshFilter* filter : root.GetComponentsInChildren<Platform::MeshFilter>()) {
        if (!filter->sharedMesh()) continue;
        const Platform::Transform* t = filter->transform();
        const auto& vertices = filter->sharedMesh()->vertices();
        // Corners are added in index order without sharing vertices, so each three entries in the
        // list are one triangle; Crosses relies on that.
        for (uint32_t index : filter->sharedMesh()->triangles()) corners.push_back(t->TransformPoint(vertices[index]));
    }
    return corners;
}

// Whether the segment from `from` to `to` crosses one of the triangles (both faces count).
bool Crosses(const std::vector<glm::vec3>& triangles, const glm::vec3& from, const glm::vec3& to) {
    // This is the Möller-Trumbore test: u and v place the hit inside the triangle, and along says
    // how far down the segment it lies. Since way is not normalised, along runs from 0 at from to
    // 1 at to, and values outside that range are hits on the endless line, not on the segment.
    const glm::vec3 way = to - from;
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const glm::vec3 e1 = triangles[i + 1] - triangles[i], e2 = triangles[i + 2] - triangles[i];
        const glm::vec3 p = glm::cross(way, e2);
        const float det = glm::dot(e1, p);
        // The segment runs parallel to the triangle, or the triangle has almost no area, and
        // dividing by det would blow up. Taking abs here instead of testing the sign is what lets
        // back faces count.
        if (std::abs(det) < 1e-9f) continue;
        const glm::vec3 s = from - triangles[i];
        const float u = glm::dot(s, p) / det;
        constexpr float kEdge = 1e-4f; // a hit on the line between two triangles counts
        if (u < -kEdge || u > 1.0f + kEdge) continue;
        const glm::vec3 q = glm::cross(s, e1);
        const float v = glm::dot(way, q) / det;
        if (v < -kEdge || u + v > 1.0f + kEdge) continue;
        const float along = glm::dot(e2, q) / det;
        if (along >= 0.0f && along <= 1.0f) return true;
    }
    return false;
}

class LevelBuilderTest : public GameplayFixture {
protected:
    void SetUp() override {
        BootApp();
        RiderTemplate::Register();
        // The cache is emptied here and in TearDown, so no level kept from one test is met by
        // another.
        LevelBuilder::ClearCache();
        LevelBuilder::Register();
    }
    void TearDown() override { LevelBuilder::ClearCache(); }
};

TEST_F(LevelBuilderTest, EveryAuthoredLevelBuildsWhatItsFileHolds) {
    const std::vector<std::string>& levels = ApplicationManager::assets().levels();
    ASSERT_FALSE(levels.empty());
    for (const std::string& name : levels) {
        SCOPED_TRACE(name);
        const auto data = LevelLoader::LoadFile(Platform::Files::Resource("levels/" + name + ".json"), 15.0f);
        ASSERT_TRUE(data) << data.error;
        Platform::GameObject* root = Platform::Templates::Instantiate(name);
        ASSERT_NE(root, nullptr);
        app->Step(2);
        Level* level = root->GetComponent<Level>();
        ASSERT_NE(level, nullptr);
        ASSERT_NE(level->player.get(), nullptr);
        EXPECT_NE(level->firstSpline(), nullptr);
        for (Platform::VirtualCamera* camera :
             {level->startVirtualCamera(), level->levelVirtualCamera(), level->finisherVirtualCamera(),
              level->levelWonVirtualCamera(), level->levelFailedVirtualCamera(), level->closeUpVirtualCamera()})
            EXPECT_NE(camera, nullptr);
        EXPECT_GE(level->captureLevelVCameras.size(), 2u);
        EXPECT_NE(level->fakeUpgrader(), nullptr);
        EXPECT_NE(level->finisher(), nullptr);

        const auto configs = root->GetComponentsInChildren<SplineConfig>();
        EXPECT_EQ(configs.size(), data.level->roads.size());
        for (const SplineConfig* road : configs) EXPECT_EQ(road->surface() != nullptr, road->drawSurface);
        EXPECT_EQ(root->GetComponentsInChildren<Portal>().size(), data.level->gates.size());
        EXPECT_EQ(root->GetComponentsInChildren<SplineChanger>().size(), data.level->switches.size());
        EXPECT_EQ(root->GetComponentsInChildren<CollectibleKey>().size(), data.level->keys.size());
        size_t coins = 0;
        const LevelGeometry geometry(*data.level);
        // Coins are counted by working out each row's positions, since row.count is an input to
        // RowPositions and need not equal what it returns.
        for (const CoinRowData& row : data.level->coins)
            coins += CollectibleManager::RowPositions(geometry.RowCurve(row), row.count).size();
        EXPECT_EQ(root->GetComponentsInChildren<CollectibleSoftCurrency>().size(), coins);

        // Each gate's trigger stands where the checker puts it.
        const GateData& first = data.level->gates.front();
        const TriggerBox box = geometry.Box(data.level->RoadIndex(first.road), first.at, first.side, LevelGeometry::kGateDepth);
        Platform::Transform* gate = root->GetComponentsInChildren<Portal>().front()->transform();
        // The collider's center is in the gate's own space and has to be taken to the world before
        // it can be compared with the checker's box.
        const glm::vec3 center = gate->TransformPoint(gate->gameObject()->GetComponent<Platform::BoxCollider>()->center());
        EXPECT_LT(glm::distance(center, box.center), 1e-3f);
        // The straight behind the start meets the first road with no crack across its width.
        const Platform::BezierSpline* road = level->firstSpline();
        const glm::vec3 start = road->GetPoint(0.0f), ahead = glm::normalize(road->GetTangent(0.0f));
        // Turns the direction a quarter in the ground plane: ahead (0, 0, 1) gives across (1, 0,
        // 0).
        const glm::vec3 across = glm::normalize(glm::vec3(ahead.z, 0.0f, -ahead.x));
        const float width = data.level->roads[size_t(data.level->RoadIndex(data.level->firstRoad))].width;
        for (float along = -1.0f; along <= 1.0f; along += 0.1f)
            for (float side = -0.95f; side <= 0.95f; side += 0.19f) {
                // Rays start 1 above the point aimed at and reach 2 down, so a road up to 1 below
                // that point is still hit. Negative values of along lie behind the first road's
                // beginning, and 0.95 of the width stops just short of the edges.
                const glm::vec3 above = start + ahead * along + across * (side * width) + glm::vec3(0.0f, 1.0f, 0.0f);
                Platform::RaycastHit hit;
                EXPECT_TRUE(Platform::Physics::Raycast(above, {0.0f, -1.0f, 0.0f}, hit, 2.0f, 1u << SplineConfig::kRoadLayer))
                    << "a crack " << along << " along the start, " << side << " across";
            }
        Platform::Object::Destroy(root);
        app->Step(1);
    }
    for (const auto& line : log.lines()) EXPECT_NE(line.level, Platform::Log::Level::Error) << line.text;
}

TEST_F(LevelBuilderTest, EveryRoadIsClosedBelowAtItsSidesAndOpenEnds) {
    // The surface is drawn twice, the copy a little below: between the two, at the sides and at
    // the ends no piece of road goes on from, the way through must be shut.
    for (const std::string& name : ApplicationManager::assets().levels()) {
        SCOPED_TRACE(name);
        const auto data = LevelLoader::LoadFile(Platform::Files::Resource("levels/" + name + ".json"), 15.0f);
        ASSERT_TRUE(data) << data.error;
        Platform::GameObject* root = Platform::Templates::Instantiate(name);
        app->Step(2);
        const std::vector<glm::vec3> drawn = DrawnTriangles(*root);
        for (const SplineConfig* config : root->GetComponentsInChildren<SplineConfig>()) {
            if (!config->drawSurface) continue;
            const RoadData& road = data.level->roads[size_t(config->road)];
            const Platform::BezierSpline& spline = *config->spline();
            // The surface stops one step short of the spline's end: a precision of 20 gives 19 /
            // 20 = 0.95, so an open end is looked for there and not at 1.
            const float last = float(road.precision - 1) / float(road.precision); // the surface's last sample
            // Half-way down the gap between the surface and its lower copy, so on a level stretch
            // a segment passes between the two and has to be stopped by a wall.
            const glm::vec3 between(0.0f, -0.5f * SplineConfig::kSurfaceDrop, 0.0f);
            const auto frame = [&](float t) {
                // Height is dropped from the tangent, so the segments stay level even where the
                // road climbs.
                const glm::vec3 ahead = glm::normalize(glm::vec3(spline.GetTangent(t).x, 0.0f, spline.GetTangent(t).z));
                return std::make_pair(ahead, glm::vec3(ahead.z, 0.0f, -ahead.x));
            };
            struct End {
                float t;
                float outward;
                bool open;
            };
            // The first road's start is not open because the straight behind it joins on there,
            // and a terminus is left out at its end.
            for (const End end : {End{0.0f, -1.0f, road.name != data.level->firstRoad}, End{last, 1.0f, !road.terminus}}) {
                if (!end.open) continue;
                const auto [ahead, across] = frame(end.t);
                for (const float lane : {-0.8f, 0.0f, 0.8f}) {
                    const glm::vec3 at = spline.GetPoint(end.t) + across * (lane * road.width) + between;
                    // The segment is one unit long, from half a unit outside the end to half a
                    // unit inside it; an end cap has to lie in between.
                    EXPECT_TRUE(Crosses(drawn, at + ahead * (0.5f * end.outward), at - ahead * (0.5f * end.outward)))
                        << road.name << (end.outward < 0.0f ? " starts" : " ends") << " open at lane " << lane;
                }
            }
            for (const float t : {0.25f * last, 0.5f * last, 0.75f * last})
                for (const float side : {-1.0f, 1.0f}) {
                    const auto [ahead, across] = frame(t);
                    const glm::vec3 middle = spline.GetPoint(t) + between;
                    EXPECT_TRUE(Crosses(drawn, middle + across * (side * (road.width + 0.5f)), middle))
                        << road.name << " open at its side at " << t;
                }
        }
        Platform::Object::Destroy(root);
        app->Step(1);
    }
}

TEST_F(LevelBuilderTest, OfTheRoadsPiecesOnlyThoseNearTheViewAreDrawn) {
    // The first level seen from half-way along its road, the view reaching 60 (the fog's end):
    // the road's pieces and their sides behind the camera or beyond its reach are left out.
    Platform::GameObject* root = Platform::Templates::Instantiate(ApplicationManager::assets().levels().front());
    ASSERT_NE(root, nullptr);
    app->Step(2);
    constexpr float kReach = 60.0f;
    Platform::RenderSettings::fog(true);
    // log(1024) / 60 is about 0.1155, the density at which exp(-density * distance) has fallen to
    // 1/1024 at a distance of 60.
    Platform::RenderSettings::fogDensity(std::log(1024.0f) / kReach);
    const SplineConfig* road = root->GetComponentsInChildren<SplineConfig>().front();
    ASSERT_NE(road->surface(), nullptr);
    const Platform::BezierSpline& spline = *road->spline();
    const glm::vec3 rider = spline.GetPoint(0.5f), ahead = glm::normalize(spline.GetTangent(0.5f));
    Platform::GameObject* eye = Platform::GameObject::Create("Main Camera");
    eye->transform()->position(rider - ahead * 9.0f + glm::vec3(0.0f, 5.5f, 0.0f));
    eye->transform()->LookAt(rider + ahead * 6.0f + glm::vec3(0.0f, 1.0f, 0.0f));
    eye->AddComponent<Platform::Camera>();
    const auto& render = app->engine().GetModule<Platform::RenderSystem>(); // draws from now on
    app->Step(1);

    const Platform::RenderFrame& frame = render.lastFrame();
    const glm::vec3 from = eye->transform()->position(), forward = eye->transform()->forward();
    std::set<const Platform::Mesh*> drawn;
    // Only passes seen from the eye's own position count; a pass drawn from elsewhere may hold
    // pieces that this view leaves out.
    for (const Platform::ViewPass& pass : frame.passes)
        if (glm::distance(pass.view.position, from) < 1e-3f)
            for (size_t i = pass.firstCommand; i < pass.firstCommand + pass.commandCount; ++i)
                drawn.insert(frame.commands[i].mesh.get());
    // Surface pieces come first and side pieces after them, so an index below surfacePieces tells
    // the two apart in the loop.
    std::vector<Platform::MeshFilter*> pieces = road->surface()->GetComponentsInChildren<Platform::MeshFilter>();
    const size_t surfacePieces = pieces.size();
    Platform::Transform* sides = root->transform()->Find("RoadSides");
    ASSERT_NE(sides, nullptr);
    for (Platform::MeshFilter* side : sides->gameObject()->GetComponentsInChildren<Platform::MeshFilter>()) pieces.push_back(side);
    int behind = 0, far = 0, near = 0, surfaceLeftOut = 0;
    for (size_t k = 0; k < pieces.size(); ++k) {
        const Platform::MeshFilter* piece = pieces[k];
        const Platform::Bounds box = piece->sharedMesh()->bounds().Transformed(piece->transform()->localToWorldMatrix());
        // The gap to the nearest point of the box, axis by axis: with a center 10 away and an
        // extent of 4 it is 6, and within the box's span it is 0.
        const glm::vec3 gap = glm::max(glm::abs(from - box.center) - box.extents, glm::vec3(0.0f));
        const bool isDrawn = drawn.count(piece->sharedMesh().get()) > 0;
        surfaceLeftOut += k < surfacePieces && !isDrawn;
        // Distance is asked first, so a piece both far and behind is counted once. Pieces that fit
        // none of the three cases, such as those off to one side, carry no expectation.
        if (glm::length(gap) > kReach) {
            ++far;
            EXPECT_FALSE(isDrawn) << "a piece " << glm::length(gap) << " away";
        } else if (glm::dot(box.center - from, forward) + glm::dot(box.extents, glm::abs(forward)) < 0.0f) {
            // Even the box's farthest corner along the view direction is behind the eye, so no
            // part of it can be in front.
            ++behind;
            EXPECT_FALSE(isDrawn) << "a piece behind the view";
        } else if (box.Contains(glm::vec3(rider.x, box.center.y, rider.z))) {
            // The box is tested at its own height, so only the rider's ground position matters.
            ++near;
            EXPECT_TRUE(isDrawn) << "the piece under the rider";
        }
    }
    EXPECT_GE(near, 2); // the surface's piece and its side's
    EXPECT_GE(far, 2);
    EXPECT_GE(behind, 2);
    EXPECT_GE(surfaceLeftOut, 2);
    // Other objects may be culled too, so the pieces counted here are a lower limit.
    EXPECT_GE(render.stats().culled, far + behind);
    Platform::Object::Destroy(root);
    app->Step(1);
}

TEST_F(LevelBuilderTest, ABadFileIsReportedAndAPlainRoadTakesItsPlace) {
    const std::string folder = Platform::Files::Join(Platform::Files::PersistentDataPath(), "assets");
    std::filesystem::create_directories(folder + "/levels");
    // The file has a road but no cameras, which is the error the log has to name.
    std::ofstream(folder + "/levels/broken.json") << R"({"firstRoad": "a", "roads": [{"name": "a", "points": [[0,0,0],[0,0,9]]}]})";
    const std::string resources = Platform::Files::ResourcesPath();
    Platform::Files::SetResourcesPath(folder);
    LevelBuilder::Register();
    Platform::GameObject* root = Platform::Templates::Instantiate("broken");
    // Put back before the first assertion: an ASSERT that fails leaves the test at once, and the
    // changed path would stay for the tests after it.
    Platform::Files::SetResourcesPath(resources);
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(log.Contains("Level \"broken\" replaced by a plain road: broken.json: cameras: missing"));
    Level* level = root->GetComponent<Level>();
    ASSERT_NE(level, nullptr);
    const auto roads = root->GetComponentsInChildren<SplineConfig>();
    ASSERT_EQ(roads.size(), 1u);
    EXPECT_TRUE(roads[0]->terminus);
    EXPECT_NE(level->player.get(), nullptr);
}

} // namespace
