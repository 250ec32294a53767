/*
 * Cuts runs of triangles out of a small known mesh and compares the pieces with the whole. Strip
 * builds the source, and Piece(first, count) returns a new mesh with renumbered indices and just
 * the vertices those triangles use. Ranges past the end and damaged input must still give a usable
 * mesh, possibly an empty one.
 */
#include <gtest/gtest.h>

#include "platform/mesh/Mesh.h"

using namespace Platform;

namespace {

// A strip of four quads along x: vertices in pairs (bottom, top), two triangles a quad.
Mesh Strip() {
    // Column i holds vertices 2i (bottom) and 2i + 1 (top), ten in all. Uv and colour differ at
    // each vertex, so an attribute copied from the wrong index shows up.
    Mesh mesh("strip");
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uv;
    std::vector<Color> colors;
    for (int i = 0; i < 5; ++i)
        for (int top = 0; top < 2; ++top) {
            vertices.push_back({float(i), float(top), 0.0f});
            normals.push_back(glm::normalize(glm::vec3(float(i), 1.0f, -1.0f)));
            uv.push_back({float(top), 0.25f * float(i)});
            colors.push_back(Color(0.1f * float(i), float(top), 0.5f, 1.0f));
        }
    std::vector<uint32_t> triangles;
    // The quad starting at a = 2 becomes triangles {2, 4, 3} and {3, 4, 5}, which face -z as the
    // normals do.
    for (uint32_t a = 0; a < 8; a += 2) triangles.insert(triangles.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
    mesh.vertices(vertices);
    mesh.normals(normals);
    mesh.uv(uv);
    mesh.colors(colors);
    mesh.triangles(triangles);
    return mesh;
}

TEST(MeshPieceTest, APieceHoldsItsTrianglesAndTheVerticesTheyUseWithTheirAttributes) {
    const Mesh strip = Strip();
    // The second and third quads: vertices 2..7, the rows at x = 1, 2 and 3.
    const MeshPtr piece = strip.Piece(2, 4);
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->name(), "strip");
    EXPECT_TRUE(piece->IsValid());
    ASSERT_EQ(piece->vertexCount(), 6u);
    ASSERT_EQ(piece->triangleCount(), 4u);
    for (size_t t = 0; t < 12; ++t) {
        SCOPED_TRACE(t);
        // Indices differ between the two meshes, so corners are matched by place: the piece starts
        // at triangle 2, which is index 2 * 3 = 6 of the whole.
        const uint32_t mine = piece->triangles()[t], whole = strip.triangles()[6 + t];
        EXPECT_EQ(piece->vertices()[mine], strip.vertices()[whole]);
        EXPECT_EQ(piece->normals()[mine], strip.normals()[whole]);
        EXPECT_EQ(piece->uv()[mine], strip.uv()[whole]);
        EXPECT_EQ(piece->colors()[mine], strip.colors()[whole]);
    }
    // In their order in the whole.
    EXPECT_EQ(piece->vertices().front(), strip.vertices()[2]);
    EXPECT_EQ(piece->vertices().back(), strip.vertices()[7]);
    EXPECT_EQ(piece->bounds(), Bounds::FromMinMax({1, 0, 0}, {3, 1, 0}));
}

TEST(MeshPieceTest, APieceStopsAtTheLastTriangleAndLeavesOutWhatCantBeCut) {
    const Mesh strip = Strip();
    // Eight triangles less the first six leave two, the last quad with its four vertices.
    EXPECT_EQ(strip.Piece(6, 100)->triangleCount(), 2u);
    EXPECT_EQ(strip.Piece(6, 100)->vertexCount(), 4u);
    EXPECT_EQ(strip.Piece(8, 1)->vertexCount(), 0u);
    EXPECT_EQ(strip.Piece(0, 0)->vertexCount(), 0u);
    // Adding 100 to the largest size_t would wrap round to 99, so the range must be limited
    // without trusting that sum.
    EXPECT_EQ(strip.Piece(100, size_t(-1))->triangleCount(), 0u);

    // A triangle with a corner out of range is left out; colours not one per vertex too.
    Mesh broken = Strip();
    std::vector<uint32_t> triangles = broken.triangles();
    // Spoils the last corner of triangle 1. Of the three triangles asked for, 0 and 2 remain.
    triangles[3 * 1 + 2] = 99;
    broken.triangles(triangles);
    broken.colors({Color::white});
    const MeshPtr piece = broken.Piece(0, 3);
    EXPECT_TRUE(piece->IsValid());
    EXPECT_EQ(piece->triangleCount(), 2u);
    // One colour for ten vertices can't be assigned, so the piece carries none, while the intact
    // uv are still copied.
    EXPECT_TRUE(piece->colors().empty());
    EXPECT_EQ(piece->uv().size(), piece->vertexCount());
}

} // namespace
