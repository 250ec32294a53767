/*
 * Paints the shop tabs' icons from signed distance shapes on a square of 128 pixels, with y
 * growing downwards. RegisterTabIcons walks the categories and hands each named one to
 * PaintedSprite with a callback, which goes through Draw to pick a painter by the category's
 * instantiation type. The painters work back to front: the ink silhouette, the coloured fill, then
 * the accents, so a changed order would hide parts.
 */
#include "scenes/ui/TabIcons.h"

#include <array>
#include <cmath>

#include "data/GameAssets.h"
#include "platform/sprites/Sdf.h"
#include "platform/sprites/SpriteAtlas.h"
#include "scenes/ui/PaintedSprite.h"

namespace Brindo {
namespace {

using glm::vec2;
using glm::vec4;
using Platform::SpritePainter;
namespace Sdf = Platform::Sdf;

constexpr int kSide = 128;
constexpr float kOutline = 5.0f;
const vec4 kInk(0.10f, 0.11f, 0.22f, 1.0f);
const vec4 kHighlight(1.0f, 1.0f, 1.0f, 0.30f);

vec4 Rgb(int hex) { return vec4(((hex >> 16) & 255) / 255.0f, ((hex >> 8) & 255) / 255.0f, (hex & 255) / 255.0f, 1.0f); }

const vec4 kTabColor(0.98f, 0.97f, 0.94f, 1.0f);

// Goes 45% of the way to white, alpha included: a blue of 0.94 becomes 0.94 + 0.45 * 0.06 = 0.967.
vec4 Lighter(vec4 c) { return glm::mix(c, vec4(1.0f), 0.45f); }

template <class Shape>
void Outlined(SpritePainter& p, const Shape& shape, vec4 fill) {
    // Taking kOutline off a signed distance grows the shape by 5 pixels; the fill painted next at
    // its true size leaves just that rim of ink visible.
    p.Fill([&](vec2 q) { return shape(q) - kOutline; }, kInk);
    p.Fill(shape, fill);
}

void Shirt(SpritePainter& p, vec4 color) {
    const std::array<vec2, 12> body = {vec2(44, 22),  vec2(52, 18),  vec2(76, 18),  vec2(84, 22),
                                       vec2(112, 42), vec2(100, 64), vec2(90, 58),  vec2(90, 110),
                                       vec2(38, 110), vec2(38, 58),  vec2(28, 64),  vec2(16, 42)};
    // The circle reaches down to y = 27 while the collar's edge is at 18, so it cuts the neckline.
    // The stripe and the highlight reuse this lambda to stay inside the cloth.
    const auto shirt = [&](vec2 q) { return Sdf::Subtract(Sdf::Polygon(q, body), Sdf::Circle(q, vec2(64, 14), 13)); };
    Outlined(p, shirt, color);
    p.Fill([&](vec2 q) { return Sdf::Intersect(shirt(q), Sdf::Box(q, vec2(0, 70), vec2(128, 82))); }, Lighter(color));
    std::array<vec2, 10> star;
    for (int i = 0; i < 10; ++i) {
        // Ten points 36 degrees apart, alternating between radius 13 and 5.5, make a five-pointed
        // star. Since y grows downwards, -cos puts point 0 at the top, (64, 37).
        const float a = float(i) * 3.14159265f / 5.0f, r = i % 2 ? 5.5f : 13.0f;
        star[size_t(i)] = vec2(64, 50) + r * vec2(std::sin(a), -std::cos(a));
    }
    p.Fill([&](vec2 q) { return Sdf::Polygon(q, star); }, vec4(1.0f, 0.95f, 0.75f, 1.0f));
    p.Fill([&](vec2 q) { return Sdf::Intersect(shirt(q), Sdf::Box(q, vec2(30, 20), vec2(58, 40), 8)); }, kHighlight);
}

void Bike(SpritePainter& p, vec4 color) {
    const vec2 rear(32, 84), front(96, 84), crank(60, 84), seat(50, 46), head(86, 48);
    const auto wheels = [&](vec2 q) {
        return Sdf::Union(Sdf::Stroke(Sdf::Circle(q, rear, 22), 5), Sdf::Stroke(Sdf::Circle(q, front, 22), 5));
    };
    const auto frame = [&](vec2 q) {
        return Sdf::Union({Sdf::Segment(q, rear, seat, 4), Sdf::Segment(q, seat, crank, 4), Sdf::Segment(q, rear, crank, 4),
                           Sdf::Segment(q, crank, head, 4.5f), Sdf::Segment(q, seat + vec2(2, 4), head, 4.5f),
                           Sdf::Segment(q, head, front, 4), Sdf::Segment(q, head, vec2(80, 34), 3.5f),
                           Sdf::Segment(q, vec2(76, 33), vec2(92, 31), 3.5f), Sdf::Segment(q, seat, vec2(46, 36), 3),
                           Sdf::Segment(q, vec2(38, 34), vec2(56, 34), 4)});
    };
    // Wheels and frame share one ink layer; outlined one after the other, the frame's ink would
    // cut across the wheels.
    p.Fill([&](vec2 q) { return Sdf::Union(wheels(q), frame(q)) - kOutline; }, kInk);
    p.Fill(wheels, Rgb(0x3A3F4A));
    p.Fill([&](vec2 q) { return Sdf::Union(Sdf::Circle(q, rear, 4), Sdf::Circle(q, front, 4)); }, Rgb(0xC0C7D0));
    p.Fill(frame, color);
    p.Fill([&](vec2 q) { return Sdf::Circle(q, crank, 6); }, Lighter(color));
}

void Trail(SpritePainter& p, vec4 color) {
    const auto swoosh = [](vec2 q) { return Sdf::Arc(q, vec2(70, 150), 92, -2.0f, 0.55f, 9.0f); };
    const auto inner = [](vec2 q) { return Sdf::Arc(q, vec2(70, 150), 92, -2.0f, 0.5f, 3.5f); };
    p.Fill([&](vec2 q) { return swoosh(q) - kOutline; }, kInk);
    p.Fill(swoosh, color);
    p.Fill(inner, Lighter(color));
    const vec2 sparkles[] = {vec2(96, 30), vec2(104, 78), vec2(30, 100)};
    const float sizes[] = {16.0f, 11.0f, 9.0f};
    for (int s = 0; s < 3; ++s) {
        std::array<vec2, 8> star;
        for (int i = 0; i < 8; ++i) {
            // Even points lie at the full size, odd ones at 0.3 of it (16 and 4.8 for the first
            // sparkle), which gives four thin spikes.
            const float a = float(i) * 3.14159265f / 4.0f, r = i % 2 ? sizes[s] * 0.3f : sizes[s];
            star[size_t(i)] = sparkles[s] + r * vec2(std::sin(a), -std::cos(a));
        }
        p.Fill([&](vec2 q) { return Sdf::Polygon(q, star) - 2.5f; }, kInk);
        p.Fill([&](vec2 q) { return Sdf::Polygon(q, star); }, Lighter(color));
    }
}

// A kind without a case here paints nothing.
void Draw(SpritePainter& p, UnlockableContentInstantiationType kind, vec4 color) {
    switch (kind) {
    case UnlockableContentInstantiationType::ON_CHARACTER: Shirt(p, color); break;
    case UnlockableContentInstantiationType::FREE_ITEM: Bike(p, color); break;
    case UnlockableContentInstantiationType::FX: Trail(p, color); break;
    }
}

} // namespace

void RegisterTabIcons(const GameAssets& assets) {
    for (const UnlockableContentInfo& category : assets.unlockableContentInfoArray) {
        const UnlockableContentInstantiationType kind = category.unlockableContentInstantiationType;
        // A category without an icon name is skipped. The callback takes kind by value, so it
        // doesn't depend on the loop's variables.
        if (!category.tabIcon.empty())
            PaintedSprite(category.tabIcon, kSide, kSide, [kind](SpritePainter& p) { Draw(p, kind, kTabColor); });
    }
}

} // namespace Brindo
