#pragma once
#include "platform/core/Component.h"
#include "platform/mesh/Bounds.h"
#include "platform/mesh/Material.h"

namespace Platform {

// Something drawn with a material. The material can be shared between renderers
// (sharedMaterial) or the renderer's own: material() copies the shared one on first use,
// so changing it leaves every other renderer alone. Drawn while enabled on an active
// object, on its object's layer.
class Renderer : public Component {
public:
    Renderer() = default;

    const MaterialPtr& sharedMaterial() const { return m_material; }
    // Shares `value`; a copy made by material() is dropped.
    void sharedMaterial(MaterialPtr value);
    // This renderer's own material, copied from the shared one on first access (a new
    // default material when there is none).
    const MaterialPtr& material();
    // Uses `value` as this renderer's own material.
    void material(MaterialPtr value);
    // Whether material() has made or been given this renderer's own copy.
    bool hasOwnMaterial() const { return m_own; }

    bool castShadows() const { return m_castShadows; }
    void castShadows(bool value) { m_castShadows = value; }
    bool receiveShadows() const { return m_receiveShadows; }
    void receiveShadows(bool value) { m_receiveShadows = value; }
    // Among see-through things (transparent meshes, particles, labels): lower orders are drawn
    // first whatever their distance; within an order, back to front. 0 unless set.
    int sortingOrder() const { return m_sortingOrder; }
    void sortingOrder(int value) { m_sortingOrder = value; }

    int layer() const;
    // Enabled and on an object active in the hierarchy.
    bool isVisible() const { return isActiveAndEnabled(); }
    // World-space box around what is drawn.
    virtual Bounds bounds() const = 0;

private:
    MaterialPtr m_material;
    bool m_own = false;
    bool m_castShadows = true;
    bool m_receiveShadows = true;
    int m_sortingOrder = 0;
};

} // namespace Platform
