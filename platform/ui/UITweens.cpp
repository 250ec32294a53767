/*
 * Builds tweens for interface properties by pairing a getter with a setter and handing both to
 * Tweens::To with the end value and the duration. The lambdas hold the component by reference and
 * reach it whenever the tween calls them, so the component has to stay alive until then, and
 * SetTarget ties the tween to that same object.
 */
#include "platform/ui/UITweens.h"

#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"

namespace Platform::UI {

Tween UITweens::AnchorPos(RectTransform& rt, const glm::vec2& to, float duration) {
    return Tweens::To([&rt] { return rt.anchoredPosition(); }, [&rt](glm::vec2 v) { rt.anchoredPosition(v); }, to,
                      duration)
        .SetTarget(&rt);
}

// The setter reads y afresh on each call, so an AnchorPosY tween can run on the same rectangle at
// once; AnchorPos writes both axes and would overwrite either.
Tween UITweens::AnchorPosX(RectTransform& rt, float to, float duration) {
    return Tweens::To([&rt] { return rt.anchoredPosition().x; },
                      [&rt](float x) { rt.anchoredPosition({x, rt.anchoredPosition().y}); }, to, duration)
        .SetTarget(&rt);
}

Tween UITweens::AnchorPosY(RectTransform& rt, float to, float duration) {
    return Tweens::To([&rt] { return rt.anchoredPosition().y; },
                      [&rt](float y) { rt.anchoredPosition({rt.anchoredPosition().x, y}); }, to, duration)
        .SetTarget(&rt);
}

Tween UITweens::SizeDelta(RectTransform& rt, const glm::vec2& to, float duration) {
    return Tweens::To([&rt] { return rt.sizeDelta(); }, [&rt](glm::vec2 v) { rt.sizeDelta(v); }, to, duration)
        .SetTarget(&rt);
}

// Reads the real size but writes through the anchors, so `to` is the final width or height, not a
// sizeDelta. The axis is captured by value because the parameter is gone once this returns.
Tween UITweens::Size(RectTransform& rt, Axis axis, float to, float duration) {
    return Tweens::To([&rt, axis] { return rt.size()[int(axis)]; },
                      [&rt, axis](float v) { rt.SetSizeWithCurrentAnchors(axis, v); }, to, duration)
        .SetTarget(&rt);
}

Tween UITweens::ColorTo(Graphic& graphic, const Platform::Color& to, float duration) {
    return Tweens::To([&graphic] { return graphic.color(); }, [&graphic](Platform::Color c) { graphic.color(c); },
                      to, duration)
        .SetTarget(&graphic);
}

// Only alpha is replaced: red, green and blue are read again at each step, so a colour set
// meanwhile keeps its hue.
Tween UITweens::Fade(Graphic& graphic, float alpha, float duration) {
    return Tweens::To([&graphic] { return graphic.color().a; },
                      [&graphic](float a) { graphic.color(graphic.color().WithAlpha(a)); }, alpha, duration)
        .SetTarget(&graphic);
}

Tween UITweens::Fade(CanvasGroup& group, float alpha, float duration) {
    return Tweens::To([&group] { return group.alpha(); }, [&group](float a) { group.alpha(a); }, alpha, duration)
        .SetTarget(&group);
}

Tween UITweens::FillAmount(Image& image, float to, float duration) {
    return Tweens::To([&image] { return image.fillAmount(); }, [&image](float v) { image.fillAmount(v); }, to,
                      duration)
        .SetTarget(&image);
}

} // namespace Platform::UI
