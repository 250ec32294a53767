#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/math/Color.h"
#include "platform/mesh/Bounds.h"
#include "platform/mesh/CreationId.h"

namespace Platform {

// Triangle mesh data: positions, indices and per-vertex attributes.
//
// Winding: a triangle's corners run counter-clockwise seen from the side its face shows,
// in our left-handed world (+x right, +y up, +z forward). In numbers this means that
// cross(b - a, c - a) points to the back of the face; the face's normal is
// normalize(cross(c - a, b - a)). Every generator follows this, and so does
// RecalculateNormals.
//
// Optional attributes (normals, uv, colours) are either empty or one per vertex. Every
// change bumps version(), so a renderer knows when to upload again.
class Mesh {
public:
    Mesh() = default;
    explicit Mesh(std::string name) : m_name(std::move(name)) {}

    const std::string& name() const { return m_name; }
    void name(std::string value) { m_name = std::move(value); }

    const std::vector<glm::vec3>& vertices() const { return m_vertices; }
    // Also recomputes the bounds.
    void vertices(std::vector<glm::vec3> value);
    // Three indices per triangle.
    const std::vector<uint32_t>& triangles() const { return m_triangles; }
    void triangles(std::vector<uint32_t> value);
    const std::vector<glm::vec3>& normals() const { return m_normals; }
    void normals(std::vector<glm::vec3> value);
    const std::vector<glm::vec2>& uv() const { return m_uv; }
    void uv(std::vector<glm::vec2> value);
    const std::vector<Color>& colors() const { return m_colors; }
    void colors(std::vector<Color> value);

    size_t vertexCount() const { return m_vertices.size(); }
    size_t triangleCount() const { return m_triangles.size() / 3; }
    const Bounds& bounds() const { return m_bounds; }
    uint64_t version() const { return m_version; }
    // Increases whenever the bounds of any mesh may have changed.
    static uint64_t boundsChanges() { return s_boundsChanges; }
    // Given at creation, see CreationId.
    uint32_t id() const { return m_id.value(); }

    void Clear();
    // A new mesh of `count` triangles from `first` (as many as there are) and the vertices they
    // use, in their order here, with their attributes; named as this one. Triangles with a
    // corner out of range are left out.
    std::shared_ptr<Mesh> Piece(size_t first, size_t count) const;
    // Smooth normals: each vertex gets the area-weighted sum of its triangles' face normals.
    void RecalculateNormals();
    void RecalculateBounds();
    // Whether the data can be drawn: indices in range and a whole number of triangles,
    // optional attributes empty or one per vertex. `why` receives the first problem.
    bool IsValid(std::string* why = nullptr) const;

private:
    std::string m_name;
    std::vector<glm::vec3> m_vertices;
    std::vector<uint32_t> m_triangles;
    std::vector<glm::vec3> m_normals;
    std::vector<glm::vec2> m_uv;
    std::vector<Color> m_colors;
    Bounds m_bounds;
    uint64_t m_version = 1;
    CreationId m_id;
    static inline uint64_t s_boundsChanges = 0;
};

using MeshPtr = std::shared_ptr<Mesh>;

} // namespace Platform
