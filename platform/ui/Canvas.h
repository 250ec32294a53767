#pragma once
#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace Platform::UI {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay };

enum class ScaleMode {
    ConstantPixelSize,    // one canvas unit is scaleFactor() pixels
    ScaleWithScreenSize,  // fit the reference resolution to the screen
};

// How ScaleWithScreenSize fits a screen of another shape.
enum class ScreenMatchMode {
    MatchWidthOrHeight, // by matchWidthOrHeight
    Expand,             // the whole reference resolution on the screen: the canvas grows the other way
};

// The root of an interface: its rectangle covers the screen (Platform::Screen), measured
// in canvas units that scale with the screen. Canvases draw in sortingOrder (higher on
// top; equal orders in the order they were enabled); a canvas nested in another draws
// with its parent unless it overrides the sorting.
// Needs a RectTransform (create its object with GameObject::Create<RectTransform>).
class Canvas : public Component {
public:
    static constexpr glm::vec2 kReferenceResolution{1080.0f, 1920.0f};

    RenderMode renderMode() const { return RenderMode::ScreenSpaceOverlay; }

    int sortingOrder() const { return m_sortingOrder; }
    void sortingOrder(int value);
    // A nested canvas with its own place in the draw order.
    bool overrideSorting() const { return m_overrideSorting; }
    void overrideSorting(bool value);

    ScaleMode uiScaleMode() const { return m_scaleMode; }
    void uiScaleMode(ScaleMode value);
    const glm::vec2& referenceResolution() const { return m_referenceResolution; }
    void referenceResolution(const glm::vec2& value);
    ScreenMatchMode screenMatchMode() const { return m_screenMatch; }
    void screenMatchMode(ScreenMatchMode value);
    // 0 fits the width, 1 the height; between blends them (on a log scale).
    float matchWidthOrHeight() const { return m_match; }
    void matchWidthOrHeight(float value);
    // Pixels per canvas unit. Writing it applies to ConstantPixelSize canvases.
    float scaleFactor() const;
    void scaleFactor(float value);

    // The canvas's size in canvas units.
    glm::vec2 size() const;
    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    RectTransform* rectTransform() const;
    // Effective draw order: the canvas's own when root or overriding, else its parent's.
    int effectiveSortingOrder() const;

    // Canvas units (origin lower-left) to screen pixels and back.
    glm::vec2 CanvasToScreen(const glm::vec2& canvasPoint) const { return canvasPoint * scaleFactor(); }
    glm::vec2 ScreenToCanvas(const glm::vec2& screenPoint) const { return screenPoint / scaleFactor(); }

    // Fits a root canvas's rectangle to the screen (done on its own when anything changes).
    void Refit();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    uint64_t registrationOrder() const { return m_registration; }

private:
    friend class CanvasSystem;
    float ComputeScale() const;

    int m_sortingOrder = 0;
    bool m_overrideSorting = false;
    ScaleMode m_scaleMode = ScaleMode::ScaleWithScreenSize;
    ScreenMatchMode m_screenMatch = ScreenMatchMode::MatchWidthOrHeight;
    glm::vec2 m_referenceResolution = kReferenceResolution;
    float m_match = 0.0f;
    float m_constantScale = 1.0f;
    uint64_t m_registration = 0;
};

} // namespace Platform::UI
