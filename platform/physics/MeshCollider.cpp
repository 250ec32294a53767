/*
 * Takes a triangle list into a fresh read-only MeshData, warns of triangles that can't be used,
 * and describes the mesh to the simulation. A new mesh replaces the pointer and leaves the old
 * data unedited.
 */
#include "platform/physics/MeshCollider.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace Platform {

void MeshCollider::SetMesh(std::vector<glm::vec3> vertices, std::vector<uint32_t> indices) {
    auto mesh = std::make_shared<Sim::MeshData>();
    mesh->vertices = std::move(vertices);
    mesh->indices = std::move(indices);
    m_mesh = std::move(mesh);
    Check();
    Changed();
}

// Only counts and warns: the arrays stay as given, so triangleCount still includes the bad
// triangles.
void MeshCollider::Check() const {
    size_t bad = 0;
    const size_t n = m_mesh->vertices.size();
    // With 7 indices, i takes 0 and 3, and the seventh is reported as extra.
    for (size_t i = 0; i + 2 < m_mesh->indices.size(); i += 3) {
        const uint32_t a = m_mesh->indices[i], b = m_mesh->indices[i + 1], c = m_mesh->indices[i + 2];
        if (a >= n || b >= n || c >= n) {
            ++bad;
            continue;
        }
        glm::vec3 cr = glm::cross(m_mesh->vertices[b] - m_mesh->vertices[a], m_mesh->vertices[c] - m_mesh->vertices[a]);
        // The cross product is twice the area long, so an area up to about 5e-9 counts as none;
        // the negated test also catches NaN.
        if (!(glm::dot(cr, cr) > 1e-16f)) ++bad;
    }
    const size_t extra = m_mesh->indices.size() % 3;
    if (bad == 0 && extra == 0) return;
    std::string who = gameObject() ? gameObject()->name() : std::string("?");
    std::string text = "MeshCollider on " + who + ": left out " + std::to_string(bad) +
                       " triangle(s) with an index out of range or no area";
    if (extra) text += ", and " + std::to_string(extra) + " index(es) that make no whole triangle";
    Log::Warning(text);
}

Sim::ShapeDesc MeshCollider::Describe() const {
    Sim::ShapeDesc d;
    d.type = Sim::ShapeType::Mesh;
    d.mesh = m_mesh;
    return d;
}

} // namespace Platform
