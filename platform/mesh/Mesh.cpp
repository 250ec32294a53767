/*
 * Holds a mesh's arrays and works out what follows from them: the box, smooth normals, a cut-out
 * piece and a validity report. The setters move whole arrays in without checking them against each
 * other, so vertices and indices may be set in either order and disagree in between. Piece and
 * RecalculateNormals therefore test indices themselves. The box depends on positions alone, so the
 * counter s_boundsChanges, shared by all meshes, rises only in RecalculateBounds and Clear.
 */
#include "platform/mesh/Mesh.h"

#include <algorithm>

namespace Platform {

void Mesh::vertices(std::vector<glm::vec3> value) {
    m_vertices = std::move(value);
    // Also raises m_version, which is why this setter doesn't. Normals stay as they were and may
    // now be stale.
    RecalculateBounds();
}

void Mesh::triangles(std::vector<uint32_t> value) {
    m_triangles = std::move(value);
    ++m_version;
}

void Mesh::normals(std::vector<glm::vec3> value) {
    m_normals = std::move(value);
    ++m_version;
}

void Mesh::uv(std::vector<glm::vec2> value) {
    m_uv = std::move(value);
    ++m_version;
}

void Mesh::colors(std::vector<Color> value) {
    m_colors = std::move(value);
    ++m_version;
}

void Mesh::Clear() {
    m_vertices.clear();
    m_triangles.clear();
    m_normals.clear();
    m_uv.clear();
    m_colors.clear();
    // The same default box that RecalculateBounds gives a mesh without vertices. The name and id
    // are kept.
    m_bounds = Bounds();
    ++m_version;
    ++s_boundsChanges;
}

std::shared_ptr<Mesh> Mesh::Piece(size_t first, size_t count) const {
    // Clamped in triangles before the factor 3, so a `first` past the end gives an empty range.
    // With 10 triangles, first 8 and count 5, begin is 24 and end is 24 + 2 * 3 = 30.
    const size_t begin = std::min(first, triangleCount()) * 3;
    // Limits `count` to what is left instead of adding it to `first`, so a huge count meaning "the
    // rest" can't wrap around.
    const size_t end = begin + std::min(count, triangleCount() - begin / 3) * 3;
    const size_t n = m_vertices.size();
    // Reading t + 1 and t + 2 needs t to start a whole triangle; begin and end are multiples of 3
    // within the whole triangles, so it does.
    const auto inRange = [&](size_t t) { return m_triangles[t] < n && m_triangles[t + 1] < n && m_triangles[t + 2] < n; };
    // The vertices used lie in [lo, hi]; each gets its new index in `index`, by its old one.
    size_t lo = n, hi = 0;
    for (size_t t = begin; t < end; t += 3)
        if (inRange(t))
            for (size_t c = t; c < t + 3; ++c) {
                lo = std::min<size_t>(lo, m_triangles[c]);
                hi = std::max<size_t>(hi, m_triangles[c]);
            }
    auto piece = std::make_shared<Mesh>(m_name);
    // With vertices but no usable triangle, lo is still n and hi still 0. With no vertices both
    // are 0, and the passes below find nothing to copy, so the piece is empty either way.
    if (lo > hi) return piece;
    constexpr uint32_t kUnused = ~uint32_t(0);
    std::vector<uint32_t> index(hi - lo + 1, kUnused);
    // The 0 only marks a vertex as used; its real new index comes in the next loop, once the order
    // is known.
    for (size_t t = begin; t < end; t += 3)
        if (inRange(t))
            for (size_t c = t; c < t + 3; ++c) index[m_triangles[c] - lo] = 0;
    std::vector<glm::vec3> vertices, normals;
    std::vector<glm::vec2> uv;
    std::vector<Color> colors;
    // An attribute not one per vertex can't be cut with them: the piece goes without it.
    const bool withNormals = m_normals.size() == n, withUv = m_uv.size() == n, withColors = m_colors.size() == n;
    // Walking upwards keeps the old vertex order. A triangle 7, 4, 9 gives lo = 4 and hi = 9;
    // vertices 4, 7, 9 become 0, 1, 2 and the triangle becomes 1, 0, 2.
    for (size_t v = lo; v <= hi; ++v) {
        if (index[v - lo] == kUnused) continue;
        index[v - lo] = uint32_t(vertices.size());
        vertices.push_back(m_vertices[v]);
        if (withNormals) normals.push_back(m_normals[v]);
        if (withUv) uv.push_back(m_uv[v]);
        if (withColors) colors.push_back(m_colors[v]);
    }
    std::vector<uint32_t> triangles;
    triangles.reserve(end - begin);
    for (size_t t = begin; t < end; t += 3)
        if (inRange(t))
            for (size_t c = t; c < t + 3; ++c) triangles.push_back(index[m_triangles[c] - lo]);
    piece->vertices(std::move(vertices));
    piece->triangles(std::move(triangles));
    piece->normals(std::move(normals));
    piece->uv(std::move(uv));
    piece->colors(std::move(colors));
    return piece;
}

void Mesh::RecalculateNormals() {
    std::vector<glm::vec3> normals(m_vertices.size(), glm::vec3(0.0f));
    const size_t n = m_vertices.size();
    // Written as i + 2 < size so that a short or empty index list can't underflow; one or two
    // leftover indices are ignored.
    for (size_t i = 0; i + 2 < m_triangles.size(); i += 3) {
        const uint32_t a = m_triangles[i], b = m_triangles[i + 1], c = m_triangles[i + 2];
        if (a >= n || b >= n || c >= n) continue;
        // Twice the area, along the face normal (see the winding note in the header).
        const glm::vec3 face = glm::cross(m_vertices[c] - m_vertices[a], m_vertices[b] - m_vertices[a]);
        // Left unnormalized so that bigger triangles count more: a right triangle with legs of 2
        // adds a vector of length 4, one with legs of 1 adds length 1.
        normals[a] += face;
        normals[b] += face;
        normals[c] += face;
    }
    for (glm::vec3& v : normals) {
        const float len = glm::length(v);
        // A vertex without triangles, or whose faces cancel out, has no direction; it gets +y
        // instead of a division by zero.
        v = len > 0.0f ? v / len : glm::vec3(0.0f, 1.0f, 0.0f);
    }
    m_normals = std::move(normals);
    ++m_version;
}

void Mesh::RecalculateBounds() {
    if (m_vertices.empty()) {
        m_bounds = Bounds();
    } else {
        // Starts from a real vertex, not from zero, or the box of a mesh away from the origin
        // would stretch to include it.
        glm::vec3 lo = m_vertices.front(), hi = m_vertices.front();
        for (const glm::vec3& v : m_vertices) {
            lo = glm::min(lo, v);
            hi = glm::max(hi, v);
        }
        m_bounds = Bounds::FromMinMax(lo, hi);
    }
    ++m_version;
    ++s_boundsChanges;
}

bool Mesh::IsValid(std::string* why) const {
    // A null `why` just drops the text. On success `why` is left untouched, so callers must go by
    // the result.
    const auto fail = [why](std::string text) {
        if (why) *why = std::move(text);
        return false;
    };
    const size_t n = m_vertices.size();
    if (m_triangles.size() % 3 != 0) return fail("index count " + std::to_string(m_triangles.size()) + " is not a multiple of 3");
    for (size_t i = 0; i < m_triangles.size(); ++i)
        if (m_triangles[i] >= n)
            return fail("index " + std::to_string(m_triangles[i]) + " at " + std::to_string(i) + " is out of range (" +
                        std::to_string(n) + " vertices)");
    if (!m_normals.empty() && m_normals.size() != n) return fail("normal count differs from the vertex count");
    if (!m_uv.empty() && m_uv.size() != n) return fail("uv count differs from the vertex count");
    if (!m_colors.empty() && m_colors.size() != n) return fail("colour count differs from the vertex count");
    return true;
}

} // namespace Platform
