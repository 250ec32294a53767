#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/Collider.h"

namespace Platform {

// Triangles in the object's frame, for surfaces that don't move (roads). Collides with
// boxes, spheres and capsules from either face; two meshes never touch. It adds no mass.
class MeshCollider : public Collider {
public:
    // Every three indices make a triangle. Triangles with an index out of range or without
    // area are left out, with a warning.
    void SetMesh(std::vector<glm::vec3> vertices, std::vector<uint32_t> indices);
    size_t vertexCount() const { return m_mesh ? m_mesh->vertices.size() : 0; }
    size_t triangleCount() const { return m_mesh ? m_mesh->indices.size() / 3 : 0; }

protected:
    Sim::ShapeDesc Describe() const override;

private:
    void Check() const;
    std::shared_ptr<const Sim::MeshData> m_mesh;
};

} // namespace Platform
