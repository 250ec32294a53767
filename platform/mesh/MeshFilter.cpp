/*
 * Switches a filter between a shared mesh and its own; m_own records which, so repeated mesh()
 * calls return the same copy.
 */
#include "platform/mesh/MeshFilter.h"

#include "platform/core/GameObject.h"

namespace Platform {

void MeshFilter::sharedMesh(MeshPtr value) {
    m_mesh = std::move(value);
    m_own = false;
    GameObject::NoteStructureChange();
}

const MeshPtr& MeshFilter::mesh() {
    if (!m_own) {
        m_mesh = m_mesh ? std::make_shared<Mesh>(*m_mesh) : std::make_shared<Mesh>();
        m_own = true;
    }
    return m_mesh;
}

void MeshFilter::mesh(MeshPtr value) {
    GameObject::NoteStructureChange();
    m_mesh = std::move(value);
    // Null is never owned, so the next mesh() call creates an empty mesh.
    m_own = m_mesh != nullptr;
}

} // namespace Platform
