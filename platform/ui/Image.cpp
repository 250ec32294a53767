/*
 * Draws a sprite or a plain colour as quads and reports its preferred size to layout groups.
 * Populate works out the colour and the drawn rectangle, opens a draw command, and hands over to
 * the simple, sliced or filled routine, which adds quads before the command is ended. Setters mark
 * the geometry dirty, and also the layout where preferredSize depends on the value.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/sprites/Sprite.h"
#include "platform/ui/DrawList.h"
#include "platform/ui/RectTransform.h"

namespace Platform::UI {

namespace {

// Texture coordinates of the sprite at a normalised point of its rectangle (both y up).
struct SpriteUV {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // (u0, v0) is the lower-left corner
    glm::vec2 At(const glm::vec2& n) const { return {u0 + (u1 - u0) * n.x, v0 + (v1 - v0) * n.y}; }
};

SpriteUV UVOf(const Sprite* sprite) {
    // Without a sprite the coordinates span 0 to 1.
    if (!sprite) return {};
    return {sprite->u0, sprite->v0, sprite->u1, sprite->v1};
}

constexpr float kHalfPi = 1.57079632679f;

} // namespace

void Image::sprite(const Sprite* value) {
    if (value == m_sprite) return;
    m_sprite = value;
    SetVerticesDirty();
    SetLayoutDirty();
}

void Image::type(ImageType value) {
    if (value == m_type) return;
    m_type = value;
    SetVerticesDirty();
    SetLayoutDirty();
}

void Image::preserveAspect(bool value) {
    m_preserveAspect = value;
    SetVerticesDirty();
}

void Image::fillCenter(bool value) {
    m_fillCenter = value;
    SetVerticesDirty();
}

void Image::pixelsPerUnitMultiplier(float value) {
    // The value is used as a divisor, so it is held at 0.01 or more; NaN fails the comparison and
    // ends up at 0.01 as well.
    m_pixelsPerUnit = value > 0.01f ? value : 0.01f;
    SetVerticesDirty();
    SetLayoutDirty();
}

void Image::fillMethod(FillMethod value) {
    if (value == m_fillMethod) return;
    m_fillMethod = value;
    // An origin's number means a different side for each method, so it goes back to 0. Set the
    // method first, then the origin.
    m_fillOrigin = 0;
    SetVerticesDirty();
}

void Image::fillOrigin(int value) {
    const int count = m_fillMethod == FillMethod::Radial360 ? 4 : 2;
    m_fillOrigin = std::clamp(value, 0, count - 1);
    SetVerticesDirty();
}

void Image::fillAmount(float value) {
    // Clamp would let NaN through, and NaN never equals the stored value, so it is turned into 0
    // first.
    value = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
    if (value == m_fillAmount) return;
    m_fillAmount = value;
    SetVerticesDirty();
}

void Image::fillClockwise(bool value) {
    m_fillClockwise = value;
    SetVerticesDirty();
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !m_sprite) return;
    // The anchors are brought together so that sizeDelta is the whole size, not an addition to the
    // span between them.
    rt->anchorMax(rt->anchorMin());
    rt->sizeDelta(glm::vec2(float(m_sprite->width), float(m_sprite->height)) / m_pixelsPerUnit);
}

Rect Image::DrawnRect() const {
    const RectTransform* rt = rectTransform();
    Rect r = rt->rect();
    // Slicing stretches the middle on purpose, so it ignores the aspect. Empty sprites and
    // rectangles leave here and below, before their sizes are used in divisions.
    if (!m_preserveAspect || !m_sprite || m_type == ImageType::Sliced || m_sprite->IsEmpty()) return r;
    if (r.width <= 0.0f || r.height <= 0.0f) return r;
    const float spriteAspect = m_sprite->aspect();
    const glm::vec2 pivot = rt->pivot();
    // The side that is too long is cut and the spare room split by the pivot: a sprite of aspect 2
    // in a 100 by 100 rectangle becomes 50 high, and pivot 0.5 moves it up by 25.
    if (spriteAspect > r.width / r.height) {
        const float h = r.width / spriteAspect;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    } else {
        const float w = r.height * spriteAspect;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    }
    return r;
}

void Image::Populate(DrawList& list, const DrawState& state) {
    Color c = drawColor();
    c.a *= state.alpha;
    // Leaves before Begin, so an invisible image adds no command.
    if (c.a <= 0.0f) return;
    const Rect r = DrawnRect();
    DrawCommand& command = list.Begin(this, DrawKind::Sprite, state.clip, state.sortingOrder);
    if (m_sprite) {
        command.texture = m_sprite->texture;
        command.renderTarget = m_sprite->target;
    }
    switch (m_type) {
        case ImageType::Simple: PopulateSimple(list, state, r, c); break;
        case ImageType::Sliced: PopulateSliced(list, state, r, c); break;
        case ImageType::Filled: PopulateFilled(list, state, r, c); break;
    }
    list.End();
}

void Image::PopulateSimple(DrawList& list, const DrawState& state, const Rect& r, const Color& c) {
    const SpriteUV uv = UVOf(m_sprite);
    list.Add(state.toScreen, {glm::vec2(r.xMin(), r.yMin()), {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}},
             {uv.At({0, 0}), uv.At({0, 1}), uv.At({1, 1}), uv.At({1, 0})}, c);
}

void Image::PopulateSliced(DrawList& list, const DrawState& state, const Rect& r, const Color& c) {
    // Without borders there is nothing to slice, and the texture's size is needed below to turn
    // border pixels into coordinates.
    if (!m_sprite || m_sprite->border.IsZero() || !m_sprite->texture) {
        PopulateSimple(list, state, r, c);
        return;
    }
    const SpriteBorder& b = m_sprite->border;
    const float texW = float(m_sprite->texture->width()), texH = float(m_sprite->texture->height());
    // Borders in local units, shrunk together when the rectangle is smaller than they are.
    float left = b.left / m_pixelsPerUnit, right = b.right / m_pixelsPerUnit;
    float bottom = b.bottom / m_pixelsPerUnit, top = b.top / m_pixelsPerUnit;
    // Keeps the borders from crossing: 30 and 20 in a width of 25 are scaled by 0.5 to 15 and 10.
    if (left + right > r.width && left + right > 0) {
        const float k = r.width / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > r.height && bottom + top > 0) {
        const float k = r.height / (bottom + top);
        bottom *= k;
        top *= k;
    }
    const float xs[4] = {r.xMin(), r.xMin() + left, r.xMax() - right, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + bottom, r.yMax() - top, r.yMax()};
    // Texture cuts use the unscaled border pixels, so a shrunken border still shows its full
    // artwork, only smaller.
    const float us[4] = {m_sprite->u0, m_sprite->u0 + b.left / texW, m_sprite->u1 - b.right / texW, m_sprite->u1};
    const float vs[4] = {m_sprite->v0, m_sprite->v0 + b.bottom / texH, m_sprite->v1 - b.top / texH, m_sprite->v1};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            if (x == 1 && y == 1 && !m_fillCenter) continue;
            // Skips slices without area, such as those of a missing border or the middle once the
            // borders fill the rectangle.
            if (xs[x + 1] - xs[x] <= 0.0f || ys[y + 1] - ys[y] <= 0.0f) continue;
            list.Add(state.toScreen,
                     {glm::vec2(xs[x], ys[y]), {xs[x], ys[y + 1]}, {xs[x + 1], ys[y + 1]}, {xs[x + 1], ys[y]}},
                     {glm::vec2(us[x], vs[y]), {us[x], vs[y + 1]}, {us[x + 1], vs[y + 1]}, {us[x + 1], vs[y]}}, c);
        }
}

void Image::PopulateFilled(DrawList& list, const DrawState& state, const Rect& r, const Color& c) {
    if (m_fillAmount <= 0.0f) return;
    const SpriteUV uv = UVOf(m_sprite);
    const auto pos = [&r](const glm::vec2& n) { return glm::vec2(r.x + n.x * r.width, r.y + n.y * r.height); };
    // Corners are normalised points used for both position and texture, so a partial fill uncovers
    // the sprite instead of squashing it.
    const auto add = [&](const glm::vec2& a, const glm::vec2& b, const glm::vec2& cc, const glm::vec2& d) {
        list.Add(state.toScreen, {pos(a), pos(b), pos(cc), pos(d)}, {uv.At(a), uv.At(b), uv.At(cc), uv.At(d)}, c);
    };
    const float f = m_fillAmount;
    if (m_fillMethod == FillMethod::Horizontal) {
        const bool fromLeft = m_fillOrigin == int(OriginHorizontal::Left);
        // Filling a quarter from the right covers x from 0.75 to 1.
        const float x0 = fromLeft ? 0.0f : 1.0f - f, x1 = fromLeft ? f : 1.0f;
        add({x0, 0}, {x0, 1}, {x1, 1}, {x1, 0});
        return;
    }
    if (m_fillMethod == FillMethod::Vertical) {
        const bool fromBottom = m_fillOrigin == int(OriginVertical::Bottom);
        const float y0 = fromBottom ? 0.0f : 1.0f - f, y1 = fromBottom ? f : 1.0f;
        add({0, y0}, {0, y1}, {1, y1}, {1, y0});
        return;
    }
    // Radial: four quarter turns around the centre, each the part of one quadrant that the
    // fill has swept (angles measured on the unit square, so a corner is 45 degrees).
    static const glm::vec2 kOrigins[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};  // bottom, right, top, left
    const glm::vec2 centre(0.5f);
    glm::vec2 a = kOrigins[m_fillOrigin & 3];
    for (int k = 0; k < 4; ++k) {
        // b is a turned by 90 degrees, towards the next quarter: clockwise from the bottom (0, -1)
        // leads to the left (-1, 0).
        const glm::vec2 b = m_fillClockwise ? glm::vec2(a.y, -a.x) : glm::vec2(-a.y, a.x);
        // The share of this quarter that is swept: a fill of 0.6 is 2.4 quarters, giving 1, 1, 0.4
        // and then a stop.
        const float part = std::clamp(f * 4.0f - float(k), 0.0f, 1.0f);
        if (part <= 0.0f) break;
        const glm::vec2 start = centre + 0.5f * a;
        const float angle = part * kHalfPi;
        // Up to 45 degrees the edge of the fill still meets the side it started from, at a
        // distance given by the tangent. The repeated last point makes the quad a triangle.
        if (part <= 0.5f) {
            const glm::vec2 end = start + 0.5f * std::tan(angle) * b;
            add(centre, start, end, end);
        } else {
            const glm::vec2 corner = start + 0.5f * b;
            // Past the corner the edge meets the next side, so the offset along a is the
            // cotangent: 1 at the corner, falling to about 0 at the full quarter, where the next
            // one starts.
            const glm::vec2 end = centre + 0.5f * (std::cos(angle) / std::sin(angle)) * a + 0.5f * b;
            add(centre, start, corner, end);
        }
        a = b;
    }
}

float Image::minSize(int) const { return 0.0f; }

float Image::preferredSize(int axis) const {
    if (!m_sprite) return 0.0f;
    // A sliced image can stretch its middle, so it prefers only the room its borders take.
    if (m_type == ImageType::Sliced) {
        const SpriteBorder& b = m_sprite->border;
        return (axis == 0 ? b.left + b.right : b.bottom + b.top) / m_pixelsPerUnit;
    }
    return float(axis == 0 ? m_sprite->width : m_sprite->height) / m_pixelsPerUnit;
}

// Negative means no opinion, which leaves stretching to other elements or the group.
float Image::flexibleSize(int) const { return -1.0f; }

} // namespace Platform::UI
