#pragma once
#include <glm/glm.hpp>

#include "platform/math/Color.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"

namespace Platform::UI {

class CanvasGroup;
class Graphic;
class Image;

// Tweens of interface properties; each has the component as its target, so
// Tweens::Kill(component) stops them and destroying the object drops them. Scale,
// rotation and world moves of a RectTransform are TransformTweens'.
class UITweens {
public:
    static Tween AnchorPos(RectTransform& rt, const glm::vec2& to, float duration);
    static Tween AnchorPosX(RectTransform& rt, float to, float duration);
    static Tween AnchorPosY(RectTransform& rt, float to, float duration);
    static Tween SizeDelta(RectTransform& rt, const glm::vec2& to, float duration);
    // Width or height along the current anchors.
    static Tween Size(RectTransform& rt, Axis axis, float to, float duration);

    // The graphic's colour (images, raw images, texts), and its alpha alone.
    static Tween ColorTo(Graphic& graphic, const Platform::Color& to, float duration);
    static Tween Fade(Graphic& graphic, float alpha, float duration);
    static Tween Fade(CanvasGroup& group, float alpha, float duration);
    static Tween FillAmount(Image& image, float to, float duration);
};

} // namespace Platform::UI
