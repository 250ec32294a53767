/*
 * Maps screen points into a rectangle's local plane and local rectangles out to the screen, using
 * only the x and y parts of a matrix. The point test builds on the conversion: a hit means the
 * point could be mapped and then lies inside the local rect. Nothing here keeps state.
 */
#include "platform/ui/RectTransformUtility.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/RectTransform.h"

namespace Platform::UI {

bool RectTransformUtility::ScreenToLocal(const glm::mat4& toScreen, const glm::vec2& screenPoint,
                                         glm::vec2& localPoint) {
    // Local (x, y, 0) lands on origin + x * ax + y * ay; solve for the screen point.
    const glm::vec2 ax(toScreen[0]), ay(toScreen[1]), origin(toScreen[3]);
    const float det = ax.x * ay.y - ay.x * ax.y;
    const float scale = std::max(glm::dot(ax, ax), glm::dot(ay, ay));
    // The determinant is compared with the squared length of the longer axis, so the test gives
    // the same answer at any uniform scale. Writing it negated also rejects NaN. On failure
    // localPoint is left unwritten.
    if (!(std::abs(det) > 1e-6f * scale) || scale <= 0.0f) return false;
    const glm::vec2 d = screenPoint - origin;
    localPoint = glm::vec2(d.x * ay.y - d.y * ay.x, ax.x * d.y - ax.y * d.x) / det;
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rt, const glm::vec2& screenPoint,
                                                              glm::vec2& localPoint) {
    return ScreenToLocal(rt.localToWorldMatrix(), screenPoint, localPoint);
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rt, const glm::vec2& screenPoint) {
    glm::vec2 local;
    // The && matters: local has no value until the conversion succeeds.
    return ScreenPointToLocalPointInRectangle(rt, screenPoint, local) && rt.rect().Contains(local);
}

Rect RectTransformUtility::ScreenBounds(const glm::mat4& toScreen, const Rect& local) {
    const glm::vec2 corners[4] = {{local.xMin(), local.yMin()},
                                  {local.xMin(), local.yMax()},
                                  {local.xMax(), local.yMax()},
                                  {local.xMax(), local.yMin()}};
    glm::vec2 lo(0.0f), hi(0.0f);
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 p(toScreen * glm::vec4(corners[i], 0.0f, 1.0f));
        lo = i == 0 ? p : glm::min(lo, p);
        hi = i == 0 ? p : glm::max(hi, p);
    }
    return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

Rect RectTransformUtility::Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    // Clamping the upper edges keeps sizes from going negative: x spans 0..10 and 20..30 give x0 =
    // 20 and x1 = 10, so the result has zero width at 20.
    return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

} // namespace Platform::UI
