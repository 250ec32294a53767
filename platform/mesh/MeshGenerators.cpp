/*
 * Builds solids by adding vertices with outward normals to a Builder and joining them by index.
 * Builder::Triangle reads the winding off those normals, so they must be right before a triangle
 * uses them. Cylinders, cones, spheres and capsules are stacked from Ring rows, joined by Band or
 * LatitudeRows, with Cap closing flat ends; the torus indexes its own grid, and box and wedge use
 * separate flat faces. Build empties the Builder into the mesh, so it comes last.
 */
#include "platform/mesh/MeshGenerators.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Platform {

namespace {

constexpr float kPi = 3.14159265358979f;

// Collects vertices and triangles; triangles are wound from their corners' normals, so a
// generator only has to name the corners.
struct Builder {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<uint32_t> indices;

    // The three vertex arrays grow together here, so one index fits them all, and indices handed
    // out earlier stay valid.
    uint32_t Vertex(const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv) {
        positions.push_back(p);
        normals.push_back(n);
        uvs.push_back(uv);
        return uint32_t(positions.size() - 1);
    }
    // Counter-clockwise seen from outside: cross(c - a, b - a) along the outward normal.
    void Triangle(uint32_t a, uint32_t b, uint32_t c) {
        const glm::vec3 face = glm::cross(positions[c] - positions[a], positions[b] - positions[a]);
        // Swapping two corners turns the triangle over. For a = (0,0,0), b = (1,0,0), c = (0,1,0),
        // face is (0,0,-1): normals along -z give a dot product of 3 and keep the order, normals
        // along +z give -3 and swap it. A triangle without area gives 0 and is kept as named.
        if (glm::dot(face, normals[a] + normals[b] + normals[c]) < 0.0f) std::swap(b, c);
        indices.insert(indices.end(), {a, b, c});
    }
    // Corners in order around the quad (either way round).
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        // Splits along the diagonal a-c. Corners given crosswise instead of around the edge would
        // make the halves overlap.
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    // A flat face from corners in order around it.
    void FlatQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d, const glm::vec3& n) {
        // Four new vertices per face, so neighbouring faces share no normals and edges stay hard.
        // Each argument carries its own index, so the order in which the Vertex calls are
        // evaluated doesn't matter.
        Quad(Vertex(a, n, {0, 0}), Vertex(b, n, {1, 0}), Vertex(c, n, {1, 1}), Vertex(d, n, {0, 1}));
    }
    MeshPtr Build(const char* name) {
        auto mesh = std::make_shared<Mesh>(name);
        mesh->vertices(std::move(positions));
        mesh->normals(std::move(normals));
        mesh->uv(std::move(uvs));
        mesh->triangles(std::move(indices));
        return mesh;
    }
};

// Joins two rows of `count + 1` vertices (the last repeats the first position) into a band.
void Band(Builder& b, uint32_t rowA, uint32_t rowB, int count) {
    // Reads up to index `count` in both rows without wrapping, hence the extra vertex in each row.
    for (int i = 0; i < count; ++i)
        b.Quad(rowA + uint32_t(i), rowA + uint32_t(i + 1), rowB + uint32_t(i + 1), rowB + uint32_t(i));
}

// A cap fan at height y facing `up` (+1 or -1).
void Cap(Builder& b, float radius, float y, float up, int segments) {
    // The rim gets its own vertices, because the wall's vertices at the same places have sideways
    // normals.
    const glm::vec3 n(0.0f, up, 0.0f);
    const uint32_t centre = b.Vertex({0.0f, y, 0.0f}, n, {0.5f, 0.5f});
    const uint32_t first = uint32_t(b.positions.size());
    for (int i = 0; i < segments; ++i) {
        const float a = 2.0f * kPi * float(i) / float(segments);
        // Angle 0 lies at +z and grows towards +x. Ring uses the same formula, so cap rims and
        // walls meet exactly.
        const float s = std::sin(a), c = std::cos(a);
        b.Vertex({radius * s, y, radius * c}, n, {0.5f + 0.5f * s, 0.5f + 0.5f * c});
    }
    // The rim has no repeated vertex, so the last triangle wraps: with 24 segments it joins 23 to
    // 0.
    for (int i = 0; i < segments; ++i)
        b.Triangle(centre, first + uint32_t(i), first + uint32_t((i + 1) % segments));
}

// A ring of `segments + 1` vertices at height y (the seam vertex repeated for the uv).
uint32_t Ring(Builder& b, float radius, float y, const glm::vec3& centre, float normalY, float normalRadial, float v,
              int segments) {
    const uint32_t first = uint32_t(b.positions.size());
    for (int i = 0; i <= segments; ++i) {
        const float a = 2.0f * kPi * float(i) / float(segments);
        const float s = std::sin(a), c = std::cos(a);
        // Built from the given components, not from the position, so a ring of radius 0 at a pole
        // still has a usable normal.
        const glm::vec3 n = glm::normalize(glm::vec3(normalRadial * s, normalY, normalRadial * c));
        // The last vertex has u = 1 where the first has u = 0. Sharing one vertex would squeeze
        // the whole texture backwards into the last segment.
        b.Vertex(centre + glm::vec3(radius * s, y, radius * c), n, {float(i) / float(segments), v});
    }
    return first;
}

// Rows of a round solid from the top pole down; the poles get one triangle per segment.
void LatitudeRows(Builder& b, const std::vector<uint32_t>& rows, int segments) {
    for (size_t j = 0; j + 1 < rows.size(); ++j) {
        // At a pole a whole row lies on one point, so a and b2 coincide at the top, and c and d at
        // the bottom; the triangle using both would have no area. A sphere of 24 by 16 segments
        // thus gets 14 * 48 + 2 * 24 = 720 triangles.
        const bool topPole = j == 0;
        const bool bottomPole = j + 2 == rows.size();
        for (int i = 0; i < segments; ++i) {
            const uint32_t a = rows[j] + uint32_t(i), b2 = rows[j] + uint32_t(i + 1);
            const uint32_t c = rows[j + 1] + uint32_t(i + 1), d = rows[j + 1] + uint32_t(i);
            if (!topPole) b.Triangle(a, b2, c);
            if (!bottomPole) b.Triangle(a, c, d);
        }
    }
}

} // namespace

MeshPtr MeshGenerators::Box(const glm::vec3& size) {
    Builder b;
    const glm::vec3 h = size * 0.5f;
    const glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {1.0f, -1.0f}) {
            const glm::vec3 n = axes[axis] * sign;
            // u and v are the other two axes, scaled to half the box. For size (2,4,6) the +x face
            // has its centre at (1,0,0) and corners at y = ±2, z = ±3. They don't change with
            // `sign`, so opposite faces name their corners the same way round and Triangle turns
            // one of them over.
            const glm::vec3 u = axes[(axis + 1) % 3] * h[(axis + 1) % 3];
            const glm::vec3 v = axes[(axis + 2) % 3] * h[(axis + 2) % 3];
            const glm::vec3 c = n * h[axis];
            b.FlatQuad(c - u - v, c + u - v, c + u + v, c - u + v, n);
        }
    }
    return b.Build("Box");
}

MeshPtr MeshGenerators::Cylinder(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    Builder b;
    const float half = height * 0.5f;
    // Radial part 1 and vertical part 0 make the wall's normals horizontal; v runs from 1 at the
    // top to 0 at the bottom.
    const uint32_t top = Ring(b, radius, half, glm::vec3(0.0f), 0.0f, 1.0f, 1.0f, segments);
    const uint32_t bottom = Ring(b, radius, -half, glm::vec3(0.0f), 0.0f, 1.0f, 0.0f, segments);
    Band(b, top, bottom, segments);
    Cap(b, radius, half, 1.0f, segments);
    Cap(b, radius, -half, -1.0f, segments);
    return b.Build("Cylinder");
}

MeshPtr MeshGenerators::Cone(float bottomRadius, float topRadius, float height, int segments) {
    segments = std::max(segments, 3);
    // Negative radii become 0, which the tests below treat as a point without a cap.
    bottomRadius = std::max(bottomRadius, 0.0f);
    topRadius = std::max(topRadius, 0.0f);
    Builder b;
    const float half = height * 0.5f;
    // The side's normal leans up by the slope.
    const glm::vec2 side = glm::normalize(glm::vec2(height, bottomRadius - topRadius));
    // side.x is the outward part and side.y the upward part. Radii 0.5 and 0 with height 1 give
    // (1, 0.5) normalized, about (0.894, 0.447), at right angles to the slant.
    const uint32_t bottom = Ring(b, bottomRadius, -half, glm::vec3(0.0f), side.y, side.x, 0.0f, segments);
    if (topRadius > 0.0f) {
        Band(b, Ring(b, topRadius, half, glm::vec3(0.0f), side.y, side.x, 1.0f, segments), bottom, segments);
        Cap(b, topRadius, half, 1.0f, segments);
    } else {
        // To the point: one triangle per segment, each with its own apex vertex.
        for (int i = 0; i < segments; ++i) {
            // Half a step on, so the apex normal faces the middle of its triangle. One shared apex
            // vertex could hold just one normal and would shade the tip wrongly.
            const float a = 2.0f * kPi * (float(i) + 0.5f) / float(segments);
            const glm::vec3 n = glm::normalize(glm::vec3(side.x * std::sin(a), side.y, side.x * std::cos(a)));
            const uint32_t apex = b.Vertex({0.0f, half, 0.0f}, n, {(float(i) + 0.5f) / float(segments), 1.0f});
            b.Triangle(bottom + uint32_t(i), bottom + uint32_t(i + 1), apex);
        }
    }
    if (bottomRadius > 0.0f) Cap(b, bottomRadius, -half, -1.0f, segments);
    return b.Build("Cone");
}

MeshPtr MeshGenerators::Sphere(float radius, int longitudeSegments, int latitudeSegments) {
    const int around = std::max(longitudeSegments, 3);
    const int rowsDown = std::max(latitudeSegments, 2);
    Builder b;
    std::vector<uint32_t> rows;
    for (int j = 0; j <= rowsDown; ++j) {
        // Runs from 0 at the top pole to pi at the bottom; with 16 rows, row 8 is the equator. Its
        // sine and cosine give both the ring's place and its normal.
        const float phi = kPi * float(j) / float(rowsDown);
        const float ringRadius = std::sin(phi), y = std::cos(phi);
        rows.push_back(Ring(b, radius * ringRadius, radius * y, glm::vec3(0.0f), y, ringRadius,
                            1.0f - float(j) / float(rowsDown), around));
    }
    LatitudeRows(b, rows, around);
    return b.Build("Sphere");
}

MeshPtr MeshGenerators::Capsule(float radius, float height, int segments, int capRings) {
    segments = std::max(segments, 3);
    capRings = std::max(capRings, 1);
    // Keeps `core` from going negative, which would push the two hemispheres into each other.
    height = std::max(height, 2.0f * radius);
    const float core = height * 0.5f - radius; // half-length of the straight part
    Builder b;
    std::vector<uint32_t> rows;
    for (int hemisphere = 0; hemisphere < 2; ++hemisphere) {
        const float centreY = hemisphere == 0 ? core : -core;
        // Without a straight part the two equator rows would coincide: keep one.
        const int firstRow = hemisphere == 1 && core <= 0.0f ? 1 : 0;
        for (int j = firstRow; j <= capRings; ++j) {
            // Hemisphere 0 covers 0 to 90 degrees, hemisphere 1 covers 90 to 180. Their equator
            // rows share the same normals but lie `core` above and below the middle, so
            // LatitudeRows makes the straight wall by joining them.
            const float phi = 0.5f * kPi * (float(hemisphere) + float(j) / float(capRings));
            const float ringRadius = std::sin(phi), y = std::cos(phi);
            // v follows the height, not the row number, so the texture isn't stretched on the long
            // wall. With radius 0.5 and height 2, the upper equator gets (0.5 + 0 + 1) / 2 = 0.75.
            const float v = (centreY + radius * y + height * 0.5f) / height;
            rows.push_back(Ring(b, radius * ringRadius, radius * y, {0.0f, centreY, 0.0f}, y, ringRadius, v, segments));
        }
    }
    LatitudeRows(b, rows, segments);
    return b.Build("Capsule");
}

MeshPtr MeshGenerators::Torus(float majorRadius, float minorRadius, int majorSegments, int minorSegments) {
    majorSegments = std::max(majorSegments, 3);
    minorSegments = std::max(minorSegments, 3);
    Builder b;
    // Vertices per cross-section, the repeated one included. With 16 minor segments it is 17, so
    // vertex 3 of section 2 has index 37.
    const uint32_t stride = uint32_t(minorSegments + 1);
    for (int i = 0; i <= majorSegments; ++i) {
        const float theta = 2.0f * kPi * float(i) / float(majorSegments);
        const glm::vec3 out(std::sin(theta), 0.0f, std::cos(theta));
        for (int j = 0; j <= minorSegments; ++j) {
            const float phi = 2.0f * kPi * float(j) / float(minorSegments);
            // Serves as both the normal and the offset from the tube's centre line; phi = 0 is the
            // outermost point.
            const glm::vec3 n = out * std::cos(phi) + glm::vec3(0.0f, std::sin(phi), 0.0f);
            b.Vertex(out * majorRadius + n * minorRadius, n,
                     {float(i) / float(majorSegments), float(j) / float(minorSegments)});
        }
    }
    for (int i = 0; i < majorSegments; ++i)
        for (int j = 0; j < minorSegments; ++j) {
            // The last section and the last vertex of each section repeat the first, so the + 1
            // and + stride neighbours exist without a modulo.
            const uint32_t a = uint32_t(i) * stride + uint32_t(j);
            b.Quad(a, a + 1, a + stride + 1, a + stride);
        }
    return b.Build("Torus");
}

MeshPtr MeshGenerators::Wedge(const glm::vec3& size) {
    Builder b;
    const glm::vec3 h = size * 0.5f;
    const glm::vec3 bfl(-h.x, -h.y, -h.z), bfr(h.x, -h.y, -h.z);
    const glm::vec3 bbl(-h.x, -h.y, h.z), bbr(h.x, -h.y, h.z);
    const glm::vec3 tbl(-h.x, h.y, h.z), tbr(h.x, h.y, h.z);
    b.FlatQuad(bfl, bfr, bbr, bbl, {0, -1, 0});
    b.FlatQuad(bbl, bbr, tbr, tbl, {0, 0, 1});
    // At right angles to the rise (0, size.y, size.z), since the products cancel, and pointing up
    // and towards -z. A cube-shaped size gives about (0, 0.707, -0.707).
    const glm::vec3 slope = glm::normalize(glm::vec3(0.0f, size.z, -size.y));
    b.FlatQuad(bfl, bfr, tbr, tbl, slope);
    for (float side : {-1.0f, 1.0f}) {
        const glm::vec3 n(side, 0.0f, 0.0f);
        const glm::vec3 bottomFront(side * h.x, -h.y, -h.z), bottomBack(side * h.x, -h.y, h.z), topBack(side * h.x, h.y, h.z);
        // Both sides name their corners in the same order; the opposite normals make Triangle wind
        // them opposite ways.
        b.Triangle(b.Vertex(bottomFront, n, {0, 0}), b.Vertex(bottomBack, n, {1, 0}), b.Vertex(topBack, n, {1, 1}));
    }
    return b.Build("Wedge");
}

float MeshGenerators::ChordDepth(float radius, int segments) {
    // The middle of a side lies radius * cos(pi / segments) from the centre. Radius 0.5 with 24
    // segments gives about 0.0043. The minimum of 3 matches the generators.
    return radius * (1.0f - std::cos(kPi / float(std::max(segments, 3))));
}

} // namespace Platform
