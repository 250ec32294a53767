#pragma once
#include "platform/core/Component.h"
#include "platform/mesh/Mesh.h"

namespace Platform {

// Holds the mesh that a MeshRenderer on the same object draws. Like materials, a mesh can
// be shared (sharedMesh) or this filter's own: mesh() copies the shared one on first use.
class MeshFilter : public Component {
public:
    MeshFilter() = default;

    const MeshPtr& sharedMesh() const { return m_mesh; }
    void sharedMesh(MeshPtr value);
    // This filter's own mesh, copied from the shared one on first access (an empty mesh
    // when there is none).
    const MeshPtr& mesh();
    void mesh(MeshPtr value);

private:
    MeshPtr m_mesh;
    bool m_own = false;
};

} // namespace Platform
