#pragma once
#include "platform/mesh/MeshFilter.h"
#include "platform/mesh/Renderer.h"

namespace Platform {

// Draws the mesh of the MeshFilter on the same object with its material.
class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;

    // The filter's mesh, or nullptr when there is no filter or no mesh.
    const Mesh* drawnMesh() const;
    // The mesh's box carried into world space (a point at the object when nothing is drawn).
    Bounds bounds() const override;
};

} // namespace Platform
