#pragma once
#include <glm/glm.hpp>

#include "platform/math/Rect.h"

namespace Platform::UI {

class RectTransform;

// Conversions between screen pixels (origin bottom-left, +y up) and rectangles. The
// interface is drawn straight onto the screen, so a screen point sees the plane of a
// rectangle along the view axis.
class RectTransformUtility {
public:
    // The point of `rt`'s plane under a screen point, in its local space. False when the
    // rectangle is seen edge-on or squashed to nothing.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rt, const glm::vec2& screenPoint,
                                                   glm::vec2& localPoint);
    static bool RectangleContainsScreenPoint(const RectTransform& rt, const glm::vec2& screenPoint);

    // The same from a local-to-screen matrix.
    static bool ScreenToLocal(const glm::mat4& toScreen, const glm::vec2& screenPoint, glm::vec2& localPoint);
    // Screen bounding box of a local rectangle.
    static Rect ScreenBounds(const glm::mat4& toScreen, const Rect& local);
    // Overlap of two rectangles (zero size when they don't meet).
    static Rect Intersect(const Rect& a, const Rect& b);
};

} // namespace Platform::UI
