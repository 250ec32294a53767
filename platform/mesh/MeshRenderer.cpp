/*
 * Looks the mesh up through the object's MeshFilter on every call and caches nothing, so a
 * replaced mesh takes effect at once.
 */
#include "platform/mesh/MeshRenderer.h"

#include "platform/core/GameObject.h"

namespace Platform {

const Mesh* MeshRenderer::drawnMesh() const {
    const MeshFilter* filter = gameObject() ? gameObject()->GetComponent<MeshFilter>() : nullptr;
    // The raw pointer doesn't keep the mesh alive; the filter does.
    return filter ? filter->sharedMesh().get() : nullptr;
}

Bounds MeshRenderer::bounds() const {
    const Transform* t = transform();
    const Mesh* mesh = drawnMesh();
    // Without a transform the box stays in mesh space.
    if (!t) return mesh ? mesh->bounds() : Bounds();
    if (!mesh) return Bounds(t->position(), glm::vec3(0.0f));
    return mesh->bounds().Transformed(t->localToWorldMatrix());
}

} // namespace Platform
