/*
 * Tracks whether a renderer's material is shared or its own, copying a shared one once, when
 * material() first asks for it.
 */
#include "platform/mesh/Renderer.h"

#include "platform/core/GameObject.h"

namespace Platform {

void Renderer::sharedMaterial(MaterialPtr value) {
    m_material = std::move(value);
    m_own = false;
}

const MaterialPtr& Renderer::material() {
    if (!m_own) {
        m_material = m_material ? std::make_shared<Material>(*m_material) : std::make_shared<Material>();
        // Marks the copy's name; an unnamed material stays unnamed.
        if (!m_material->name().empty()) m_material->name(m_material->name() + " (Instance)");
        m_own = true;
    }
    return m_material;
}

void Renderer::material(MaterialPtr value) {
    m_material = std::move(value);
    // The given material is used as it is, without a copy; null makes the next material() create a
    // default one.
    m_own = m_material != nullptr;
}

int Renderer::layer() const { return gameObject() ? gameObject()->layer() : 0; }

} // namespace Platform
