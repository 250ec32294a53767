#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/sim/Aabb.h"
#include "platform/physics/sim/Shapes.h"

namespace Platform::Sim {

// Static triangles with a bounding volume hierarchy for box and ray queries.
class TriangleMesh {
public:
    // Keeps the triangles whose three indices are in range and which have an area.
    // Returns how many triangles were dropped.
    size_t Build(const std::vector<glm::vec3>& vertices, const std::vector<uint32_t>& indices);

    size_t triangleCount() const { return m_tris.size() / 3; }
    Triangle triangle(size_t i) const {
        return {m_vertices[m_tris[3 * i]], m_vertices[m_tris[3 * i + 1]], m_vertices[m_tris[3 * i + 2]]};
    }
    const Aabb& bounds() const { return m_nodes.empty() ? m_empty : m_nodes[0].bounds; }
    bool empty() const { return m_tris.empty(); }

    // Calls visit(triangleIndex) for every triangle whose bounds overlap `box`.
    template <class F>
    void Query(const Aabb& box, F&& visit) const {
        if (m_nodes.empty()) return;
        uint32_t stack[64];
        int top = 0;
        stack[top++] = 0;
        while (top > 0) {
            const Node& n = m_nodes[stack[--top]];
            if (!n.bounds.Overlaps(box)) continue;
            if (n.count > 0) {
                for (uint32_t i = 0; i < n.count; ++i) visit(m_order[n.first + i]);
            } else if (top + 2 <= 64) {
                stack[top++] = n.first;
                stack[top++] = n.first + 1;
            }
        }
    }

    // Nearest hit of a ray (unit direction) within maxDistance, either face.
    bool Raycast(const glm::vec3& origin, const glm::vec3& dir, float maxDistance, float& distance,
                 glm::vec3& normal) const;

private:
    struct Node {
        Aabb bounds;
        uint32_t first = 0; // first triangle (leaf) or left child (inner; right is first + 1)
        uint32_t count = 0; // triangles of a leaf; 0 for an inner node
    };

    std::vector<glm::vec3> m_vertices;
    std::vector<uint32_t> m_tris;
    std::vector<uint32_t> m_order; // triangle indices in leaf order
    std::vector<Node> m_nodes;
    Aabb m_empty;
};

// Ray against one triangle, both faces; distance along the ray or negative.
float RayTriangle(const glm::vec3& origin, const glm::vec3& dir, const Triangle& t);

} // namespace Platform::Sim
