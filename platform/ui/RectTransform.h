#pragma once
#include <array>
#include <cstddef>
#include <typeinfo>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Transform.h"
#include "platform/math/Rect.h"

namespace Platform::UI {

class Canvas;
class CanvasGroup;
class Graphic;
class ILayoutElement;
class LayoutElement;
class LayoutGroup;
class RectMask;

// The interface components of one object by kind, so the frame's passes need no casts.
// Entries may be disabled or being destroyed; users check.
struct UiParts {
    std::vector<Graphic*> graphics;
    std::vector<CanvasGroup*> groups;
    std::vector<RectMask*> masks;
    std::vector<Canvas*> canvases;
    std::vector<std::pair<const Component*, const ILayoutElement*>> layoutElements;
    std::vector<LayoutElement*> elements;
    std::vector<LayoutGroup*> layoutGroups;
};

enum class Axis { Horizontal = 0, Vertical = 1 };
enum class Edge { Left, Right, Top, Bottom };

// The transform of an interface element: a rectangle placed in its parent's rectangle.
// Anchors (fractions of the parent's size) pin the rectangle's corners; sizeDelta is the
// size beyond the anchors' span; anchoredPosition places the pivot relative to the
// anchors' reference point. The local position follows from these and the parent's
// rectangle; moving the transform directly (localPosition, position) moves the
// anchored position instead. Children follow whenever the rectangle changes.
// Create with GameObject::Create<RectTransform>(name, parent).
class RectTransform final : public Transform {
public:
    RectTransform();
    ~RectTransform() override;

    // A new object whose rect is placed by anchors, pivot, anchored position and size.
    static RectTransform* Create(const std::string& name, Transform* parent, glm::vec2 anchorMin, glm::vec2 anchorMax,
                                 glm::vec2 pivot, glm::vec2 position, glm::vec2 size);

    // `t` as a RectTransform, or nullptr (cheaper than a dynamic_cast).
    static RectTransform* From(Transform* t) {
        return t && typeid(*t) == typeid(RectTransform) ? static_cast<RectTransform*>(t) : nullptr;
    }
    static const RectTransform* From(const Transform* t) {
        return t && typeid(*t) == typeid(RectTransform) ? static_cast<const RectTransform*>(t) : nullptr;
    }

    const glm::vec2& anchorMin() const { return m_anchorMin; }
    void anchorMin(const glm::vec2& value);
    const glm::vec2& anchorMax() const { return m_anchorMax; }
    void anchorMax(const glm::vec2& value);
    // Both anchors at once (one refit instead of two).
    void SetAnchors(const glm::vec2& min, const glm::vec2& max);
    const glm::vec2& pivot() const { return m_pivot; }
    void pivot(const glm::vec2& value);
    const glm::vec2& anchoredPosition() const { return m_anchoredPosition; }
    void anchoredPosition(const glm::vec2& value);
    const glm::vec2& sizeDelta() const { return m_sizeDelta; }
    void sizeDelta(const glm::vec2& value);
    // Lower-left and upper-right corners relative to the anchors.
    glm::vec2 offsetMin() const { return m_anchoredPosition - m_sizeDelta * m_pivot; }
    void offsetMin(const glm::vec2& value);
    glm::vec2 offsetMax() const { return m_anchoredPosition + m_sizeDelta * (glm::vec2(1.0f) - m_pivot); }
    void offsetMax(const glm::vec2& value);

    // The rectangle in local space: (-pivot * size, size).
    Rect rect() const { return {-m_pivot * m_size, m_size}; }
    glm::vec2 size() const { return m_size; }
    // The rectangle in its root canvas's units, origin at the canvas's lower-left corner
    // (bounding box when rotated).
    Rect canvasRect() const;
    // The rectangle in screen pixels (bounding box when rotated).
    Rect screenRect() const;
    // Corners in world space (= screen pixels for x and y): lower-left, upper-left,
    // upper-right, lower-right.
    std::array<glm::vec3, 4> GetWorldCorners() const;

    // Size along one axis, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Pins the rectangle to one edge of the parent: `inset` from that edge, `size` long.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // The nearest canvas up the hierarchy (this object included).
    Canvas* canvas() const;
    // The parent when it is a RectTransform.
    RectTransform* parentRect() const;
    // Reference point of the anchors in the parent's local space, pivot-weighted.
    glm::vec2 anchorReference() const;

    LayoutGroup* layoutGroup() const { return m_layoutGroup; }
    // This object's interface components (sorted as components join, refreshed when one
    // left): an element built hidden and shown later is drawn without allocating.
    const UiParts& parts() const;

protected:
    void OnTransformChanged() override;
    void OnParentChanged() override;
    void OnComponentAdded() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class LayoutGroup;
    friend class CanvasSystem;

    // Recomputes size and local position from the parent; children follow when the size
    // or pivot changed.
    void Refit(bool childrenToo = false);
    void Changed(bool sizeOrAnchors);
    void MarkParentLayout();
    // This object's layout groups keep room for all its children, shown or not.
    void KeepLayoutRoom();

    glm::vec2 m_anchorMin{0.5f};
    glm::vec2 m_anchorMax{0.5f};
    glm::vec2 m_pivot{0.5f};
    glm::vec2 m_anchoredPosition{0.0f};
    glm::vec2 m_sizeDelta{100.0f};
    glm::vec2 m_size{100.0f};
    glm::vec3 m_fittedLocal{0.0f};   // the local position this transform last wrote
    Transform* m_knownParent = nullptr;
    uint32_t m_seenVersion = 0;
    bool m_fitting = false;
    bool m_layoutQueued = false;
    LayoutGroup* m_layoutGroup = nullptr;  // the enabled layout group on this object
    RectTransform* m_parentRect = nullptr;  // m_knownParent as a RectTransform
    mutable UiParts m_parts;
    mutable size_t m_partsCount = size_t(-1);
    mutable const Component* m_partsLast = nullptr;
};

} // namespace Platform::UI
