/*
 * Builds a tree of bounding boxes over a set of triangles and casts rays through it. Build filters
 * the triangles into m_tris, then reorders only the index list m_order, so that each leaf owns one
 * unbroken run of it. Raycast walks down from node 0, skips boxes the ray doesn't reach and hands
 * the leaves' triangles to RayTriangle. Vertices are used as given, so moved geometry needs a new
 * Build.
 */
#include "platform/physics/sim/TriangleMesh.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Platform::Sim {

namespace {
constexpr uint32_t kLeafSize = 4;
} // namespace

// Starts over each time. Dropped triangles leave no gap, so a triangle's index here can be lower
// than its place in the input.
size_t TriangleMesh::Build(const std::vector<glm::vec3>& vertices, const std::vector<uint32_t>& indices) {
    m_vertices = vertices;
    m_tris.clear();
    m_order.clear();
    m_nodes.clear();
    size_t dropped = 0;
    const size_t n = vertices.size();
    m_tris.reserve(indices.size() / 3 * 3);
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a >= n || b >= n || c >= n) {
            ++dropped;
            continue;
        }
        glm::vec3 cr = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        // The length of the cross product is twice the area, so this drops areas up to 5e-9.
        // Raycast relies on it when it normalizes the same product.
        if (!(glm::dot(cr, cr) > 1e-16f)) { // also drops NaN vertices
            ++dropped;
            continue;
        }
        m_tris.insert(m_tris.end(), {a, b, c});
    }
    // One or two leftover indices count as one dropped triangle: 8 indices give two triangles and
    // one dropped.
    dropped += (indices.size() % 3 != 0) ? 1 : 0;

    const uint32_t count = uint32_t(triangleCount());
    // Without nodes, Raycast and Query stop at once and bounds() gives the empty box.
    if (count == 0) return dropped;
    std::vector<Aabb> boxes(count);
    std::vector<glm::vec3> centers(count);
    for (uint32_t i = 0; i < count; ++i) {
        Triangle t = triangle(i);
        Aabb b{t.a, t.a};
        b.Add(t.b);
        b.Add(t.c);
        boxes[i] = b;
        centers[i] = b.center();
    }
    m_order.resize(count);
    for (uint32_t i = 0; i < count; ++i) m_order[i] = i;
    // Splitting until each leaf holds at least one triangle makes fewer than two nodes per
    // triangle, so this room is enough.
    m_nodes.reserve(size_t(count) * 2);
    m_nodes.push_back({});

    struct Task {
        uint32_t node, first, count;
    };
    std::vector<Task> tasks{{0, 0, count}};
    while (!tasks.empty()) {
        Task t = tasks.back();
        tasks.pop_back();
        Aabb bounds = boxes[m_order[t.first]];
        Aabb cb{centers[m_order[t.first]], centers[m_order[t.first]]};
        for (uint32_t i = t.first; i < t.first + t.count; ++i) {
            bounds.Add(boxes[m_order[i]]);
            cb.Add(centers[m_order[i]]);
        }
        m_nodes[t.node].bounds = bounds;
        if (t.count <= kLeafSize) {
            m_nodes[t.node].first = t.first;
            m_nodes[t.node].count = t.count;
            continue;
        }
        glm::vec3 ext = cb.max - cb.min;
        // Splits along the axis on which the triangle centres spread widest.
        int axis = (ext.x >= ext.y && ext.x >= ext.z) ? 0 : (ext.y >= ext.z ? 1 : 2);
        uint32_t half = t.count / 2;
        auto begin = m_order.begin() + t.first;
        // Only the median has to land in place; neither half needs sorting. Equal centres are
        // ordered by index, which gives a strict order. Halving by count works even if all centres
        // coincide, and it keeps the tree shallow enough for the 64-entry stacks of Raycast and
        // Query.
        std::nth_element(begin, begin + half, begin + t.count, [&](uint32_t a, uint32_t b) {
            if (centers[a][axis] != centers[b][axis]) return centers[a][axis] < centers[b][axis];
            return a < b;
        });
        // The children sit side by side, so the parent stores only the left one. Nodes are reached
        // by index because push_back may move them.
        uint32_t left = uint32_t(m_nodes.size());
        m_nodes.push_back({});
        m_nodes.push_back({});
        m_nodes[t.node].first = left;
        m_nodes[t.node].count = 0;
        tasks.push_back({left, t.first, half});
        tasks.push_back({left + 1, t.first + half, t.count - half});
    }
    return dropped;
}

// Solves for the distance and the weights u and v of corners b and c; the point is inside when
// both are at least 0 and their sum at most 1. The sign of det is ignored, so both faces count. A
// plane behind the origin gives a negative distance.
float RayTriangle(const glm::vec3& origin, const glm::vec3& dir, const Triangle& t) {
    glm::vec3 e1 = t.b - t.a, e2 = t.c - t.a;
    glm::vec3 p = glm::cross(dir, e2);
    float det = glm::dot(e1, p);
    if (std::abs(det) < 1e-12f) return -1.0f;
    float inv = 1.0f / det;
    glm::vec3 s = origin - t.a;
    float u = glm::dot(s, p) * inv;
    if (u < 0.0f || u > 1.0f) return -1.0f;
    glm::vec3 q = glm::cross(s, e1);
    float v = glm::dot(dir, q) * inv;
    if (v < 0.0f || u + v > 1.0f) return -1.0f;
    return glm::dot(e2, q) * inv;
}

bool TriangleMesh::Raycast(const glm::vec3& origin, const glm::vec3& dir, float maxDistance, float& distance,
                           glm::vec3& normal) const {
    if (m_nodes.empty()) return false;
    glm::vec3 inv = 1.0f / dir;
    // Shrinks with each hit, so boxes farther away than the nearest triangle so far are skipped.
    float best = maxDistance;
    int hit = -1;
    uint32_t stack[64];
    int top = 0;
    stack[top++] = 0;
    while (top > 0) {
        const Node& n = m_nodes[stack[--top]];
        if (n.bounds.RayEntry(origin, inv, best) < 0.0f) continue;
        if (n.count > 0) {
            for (uint32_t i = 0; i < n.count; ++i) {
                uint32_t tri = m_order[n.first + i];
                float t = RayTriangle(origin, dir, triangle(tri));
                if (t >= 0.0f && t <= best) {
                    best = t;
                    hit = int(tri);
                }
            }
        } else if (top + 2 <= 64) {
            stack[top++] = n.first;
            stack[top++] = n.first + 1;
        }
    }
    if (hit < 0) return false;
    Triangle t = triangle(size_t(hit));
    normal = glm::normalize(glm::cross(t.b - t.a, t.c - t.a));
    // Turns the normal to face the ray's origin, whichever face was hit.
    if (glm::dot(normal, dir) > 0.0f) normal = -normal;
    distance = best;
    return true;
}

} // namespace Platform::Sim
