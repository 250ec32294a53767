/*
 * Verifies generated solids by geometry instead of by stored vertex lists. A table pairs each
 * generator call with its ideal volume, and one test runs each entry through the same checks:
 * matching attribute counts, a closed surface, outward winding, unit normals and volume. Weld and
 * FaceNormal give those checks shared corner ids and face directions. The remaining tests cover
 * sizes, recalculated normals, validity reports and the distance by which a faceted circle falls
 * short of the true one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <tuple>

#include "platform/mesh/MeshGenerators.h"

using namespace Platform;

namespace {

constexpr float kPi = 3.14159265f;

// One row of the solids table. `make` is a callable, so a mesh is built inside the test and a
// failure there is reported under the solid's name. A volume of 0 skips the comparison with the
// ideal volume, though the signed volume must still be positive.
struct Solid {
    const char* name;
    std::function<MeshPtr()> make;
    float volume;    // of the ideal solid
    float tolerance; // share of the volume lost to the facets
};

// Facets cut the round shapes slightly short, so those tolerances are 1 to 3 percent, while box
// and wedge must match almost exactly. A capsule's height includes its caps: radius 0.5 and height
// 3 leave a cylinder of 3 - 2 * 0.5 = 2 plus one whole sphere. With height 1 just the sphere
// remains.
const Solid kSolids[] = {
    {"box", [] { return MeshGenerators::Box({2, 3, 4}); }, 24.0f, 1e-5f},
    {"cylinder", [] { return MeshGenerators::Cylinder(0.5f, 2.0f, 48); }, kPi * 0.25f * 2.0f, 0.01f},
    {"cone", [] { return MeshGenerators::Cone(1.0f, 0.0f, 3.0f, 64); }, kPi * 1.0f, 0.01f},
    {"frustum", [] { return MeshGenerators::Cone(1.0f, 0.5f, 2.0f, 64); }, kPi * 2.0f / 3.0f * (1.0f + 0.5f + 0.25f), 0.01f},
    {"sphere", [] { return MeshGenerators::Sphere(1.0f, 48, 32); }, 4.0f / 3.0f * kPi, 0.02f},
    {"capsule", [] { return MeshGenerators::Capsule(0.5f, 3.0f, 48, 16); }, kPi * 0.25f * 2.0f + 4.0f / 3.0f * kPi * 0.125f, 0.02f},
    {"short capsule", [] { return MeshGenerators::Capsule(0.5f, 1.0f, 24, 8); }, 4.0f / 3.0f * kPi * 0.125f, 0.03f},
    {"torus", [] { return MeshGenerators::Torus(1.0f, 0.25f, 64, 32); }, 2.0f * kPi * kPi * 1.0f * 0.0625f, 0.01f},
    {"wedge", [] { return MeshGenerators::Wedge({2, 1, 3}); }, 3.0f, 1e-5f},
    {"coarse cylinder", [] { return MeshGenerators::Cylinder(1.0f, 1.0f, 1); }, 0.0f, 0.0f}, // raised to 3 segments
};

// Vertices that share a position count as one (seams and poles repeat positions for uv).
std::vector<uint32_t> Weld(const Mesh& mesh) {
    std::map<std::tuple<long, long, long>, uint32_t> ids;
    std::vector<uint32_t> id(mesh.vertexCount());
    for (size_t i = 0; i < mesh.vertexCount(); ++i) {
        // Scaling by 1e4 before rounding makes positions equal when they agree to about 0.0001
        // units, which absorbs the float error between two ends of a seam.
        const glm::vec3 p = mesh.vertices()[i] * 1e4f;
        const auto key = std::make_tuple(std::lround(p.x), std::lround(p.y), std::lround(p.z));
        // emplace stores the next free number for a new position and returns the existing entry
        // for a known one. The size is read before the insertion, so ids run 0, 1, 2 without gaps.
        id[i] = ids.emplace(key, uint32_t(ids.size())).first->second;
    }
    return id;
}

glm::vec3 FaceNormal(const Mesh& m, size_t tri) {
    const auto& v = m.vertices();
    const auto& i = m.triangles();
    const glm::vec3 a = v[i[tri * 3]], b = v[i[tri * 3 + 1]], c = v[i[tri * 3 + 2]];
    // The result isn't normalized: its length is twice the triangle's area. The callers here need
    // just its sign against another vector. Swapping the two factors would turn all faces inward.
    return glm::cross(c - a, b - a); // the winding documented in Mesh.h
}

} // namespace

TEST(MeshGenerators, SolidsAreClosedConsistentlyWoundAndFaceOutward) {
    for (const Solid& solid : kSolids) {
        SCOPED_TRACE(solid.name);
        const MeshPtr mesh = solid.make();
        std::string why;
        ASSERT_TRUE(mesh->IsValid(&why)) << why;
        ASSERT_EQ(mesh->normals().size(), mesh->vertexCount());
        ASSERT_EQ(mesh->uv().size(), mesh->vertexCount());

        // Closed and consistent: every welded edge is used once in each direction.
        const std::vector<uint32_t> id = Weld(*mesh);
        std::map<std::pair<uint32_t, uint32_t>, int> edges;
        const auto& tri = mesh->triangles();
        for (size_t t = 0; t < mesh->triangleCount(); ++t) {
            const uint32_t a = id[tri[t * 3]], b = id[tri[t * 3 + 1]], c = id[tri[t * 3 + 2]];
            // Two corners with one welded id make a triangle without area, as easily happens where
            // a ring shrinks to a pole. It would also add an edge from a point to itself and upset
            // the edge count.
            ASSERT_TRUE(a != b && b != c && a != c) << "degenerate triangle " << t;
            // Edges are keyed by direction. Two neighbours wound alike run along their common edge
            // in opposite ways, so {a, b} and {b, a} each appear once. A flipped triangle shows up
            // as a count of 2, a hole as a missing reverse edge.
            ++edges[{a, b}], ++edges[{b, c}], ++edges[{c, a}];
        }
        for (const auto& [edge, count] : edges) {
            ASSERT_EQ(count, 1) << "edge used twice the same way";
            ASSERT_EQ(edges.count({edge.second, edge.first}), 1u) << "open edge";
        }

        // Outward: the signed volume is positive (and right), and each face agrees with the
        // normals of its corners.
        double volume = 0.0;
        for (size_t t = 0; t < mesh->triangleCount(); ++t) {
            const glm::vec3 a = mesh->vertices()[tri[t * 3]], b = mesh->vertices()[tri[t * 3 + 1]],
                            c = mesh->vertices()[tri[t * 3 + 2]];
            // Each triangle forms a tetrahedron with the origin. Its signed sixth is added, and
            // parts outside the solid cancel, so the sum is the enclosed volume wherever the
            // origin lies. The factors c, b follow the same winding as FaceNormal, so outward
            // faces give a positive total.
            volume += glm::dot(a, glm::cross(c, b)) / 6.0;
            const glm::vec3 face = FaceNormal(*mesh, t);
            // Smooth normals lean away from the face direction, so only the same side is required,
            // not equality.
            for (int k = 0; k < 3; ++k) EXPECT_GT(glm::dot(face, mesh->normals()[tri[t * 3 + k]]), 0.0f) << "triangle " << t;
        }
        EXPECT_GT(volume, 0.0);
        if (solid.volume > 0.0f) {
            EXPECT_NEAR(volume, solid.volume, solid.volume * solid.tolerance);
        }
        for (const glm::vec3& n : mesh->normals()) EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
    }
}

TEST(MeshGenerators, SizesAndBounds) {
    EXPECT_EQ(MeshGenerators::Box({2, 3, 4})->bounds().size(), glm::vec3(2, 3, 4));
    EXPECT_EQ(MeshGenerators::Box({2, 3, 4})->bounds().center, glm::vec3(0));
    const Bounds capsule = MeshGenerators::Capsule(0.5f, 3.0f)->bounds();
    EXPECT_NEAR(capsule.size().y, 3.0f, 1e-5f);
    EXPECT_NEAR(capsule.size().x, 1.0f, 1e-5f);
    // The outer width is twice ring radius plus tube radius, 2 * (1 + 0.25) = 2.5, and the height
    // is the tube's diameter, 0.5.
    const Bounds torus = MeshGenerators::Torus(1.0f, 0.25f)->bounds();
    EXPECT_NEAR(torus.size().x, 2.5f, 1e-5f);
    EXPECT_NEAR(torus.size().y, 0.5f, 1e-5f);
    // The wedge's slope rises toward +z: its top edge is at the back.
    const MeshPtr wedge = MeshGenerators::Wedge({2, 1, 3});
    for (const glm::vec3& v : wedge->vertices())
        if (v.y > 0.0f) {
            EXPECT_FLOAT_EQ(v.z, 1.5f);
        }
}

TEST(Mesh, RecalculatedNormalsFollowTheWinding) {
    // Both solids have flat sides whose corners aren't shared across an edge. Recalculating from
    // the triangles must therefore give back the generated normals; smoothed corners would not.
    for (const MeshPtr& flat : {MeshGenerators::Box({1, 2, 3}), MeshGenerators::Wedge({1, 1, 1})}) {
        Mesh copy = *flat;
        copy.RecalculateNormals();
        for (size_t i = 0; i < copy.vertexCount(); ++i)
            EXPECT_NEAR(glm::distance(copy.normals()[i], flat->normals()[i]), 0.0f, 1e-5f);
    }
}

TEST(Mesh, ChangesBumpTheVersionAndBadIndicesAreReported) {
    Mesh mesh;
    const uint64_t start = mesh.version();
    mesh.vertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    EXPECT_GT(mesh.version(), start);
    EXPECT_EQ(mesh.bounds().max(), glm::vec3(1, 1, 0));
    mesh.triangles({0, 2, 1});
    EXPECT_TRUE(mesh.IsValid());

    std::string why;
    // Three vertices allow indices 0 to 2, so 3 is the first bad one.
    mesh.triangles({0, 2, 3});
    EXPECT_FALSE(mesh.IsValid(&why));
    EXPECT_NE(why.find("out of range"), std::string::npos) << why;
    // Two indices make no whole triangle.
    mesh.triangles({0, 2});
    EXPECT_FALSE(mesh.IsValid());
    // The indices are put right again first, so that the single uv for three vertices is the one
    // fault left to report.
    mesh.triangles({0, 2, 1});
    mesh.uv({{0, 0}});
    EXPECT_FALSE(mesh.IsValid(&why));
    EXPECT_NE(why.find("uv"), std::string::npos);
}

// The middles of a round solid's sides lie ChordDepth inside its circle: what a coarser
// solid's level of detail is chosen by.
TEST(MeshGenerators, ChordDepthIsHowFarTheSidesOfARoundSolidFallInside) {
    // The side's midpoints nearest the axis, among the vertices at height y and about `radius` out.
    auto nearestMidpoint = [](const Mesh& mesh, float y, float radius) {
        // Works on angles about the y axis: collect them, sort, drop repeats, then measure the
        // middle of each side between neighbours. The radius test keeps out vertices on the axis
        // or on other rings.
        std::vector<float> angles;
        for (const glm::vec3& v : mesh.vertices())
            if (std::abs(v.y - y) < 1e-4f && std::abs(glm::length(glm::vec2(v.x, v.z)) - radius) < 1e-4f)
                angles.push_back(std::atan2(v.x, v.z));
        std::sort(angles.begin(), angles.end());
        angles.erase(std::unique(angles.begin(), angles.end(), [](float a, float b) { return b - a < 1e-4f; }), angles.end());
        // atan2 may give the same direction as -pi and as +pi, where a ring's first and last
        // vertices meet. Left in, the pair would count as a side of no length.
        if (angles.size() > 1 && angles.back() - angles.front() > 2.0f * kPi - 1e-3f) angles.pop_back(); // the seam
        float nearest = radius;
        for (size_t i = 0; i < angles.size(); ++i) {
            // The last side closes the ring, so its far end is the first angle plus a full turn.
            const float a = angles[i], b = i + 1 < angles.size() ? angles[i + 1] : angles[0] + 2.0f * kPi;
            const glm::vec2 p(std::sin(a), std::cos(a)), q(std::sin(b), std::cos(b));
            nearest = std::min(nearest, radius * glm::length(0.5f * (p + q)));
        }
        // Fewer than three directions form no ring. The -1 then fails the comparison, so a wrong
        // height or radius can't pass unnoticed.
        return angles.size() > 2 ? nearest : -1.0f;
    };
    for (int segments : {3, 6, 8, 20, 24}) {
        SCOPED_TRACE(segments);
        const MeshPtr cylinder = MeshGenerators::Cylinder(0.28f, 0.07f, segments);
        // The rim lies at half the height, 0.07 / 2 = 0.035. With 6 sides a midpoint is 0.28 *
        // cos(30 degrees) = 0.2425 from the axis, a depth of about 0.0375.
        EXPECT_NEAR(nearestMidpoint(*cylinder, 0.035f, 0.28f), 0.28f - MeshGenerators::ChordDepth(0.28f, segments), 1e-5f);
        const MeshPtr torus = MeshGenerators::Torus(0.29f, 0.05f, segments, 8);
        // The torus is widest at y = 0, at 0.29 + 0.05 = 0.34.
        EXPECT_NEAR(nearestMidpoint(*torus, 0.0f, 0.34f), 0.34f - MeshGenerators::ChordDepth(0.34f, segments), 1e-5f);
    }
    EXPECT_EQ(MeshGenerators::ChordDepth(1.0f, 1), MeshGenerators::ChordDepth(1.0f, 3)) << "raised as the solids are";
}
