/*
 * Describes the engine's stock sprites as a list of names, sizes, borders and drawing functions.
 * Nothing is painted here: each lambda runs later, when it is handed a painter, and so captures
 * what it needs by value. Inside, a signed distance (negative within the shape) tells the painter
 * which pixels to cover.
 */
#include "platform/sprites/BuiltinSprites.h"
#include "platform/sprites/Sdf.h"

#include <array>

namespace Platform {

namespace {

using glm::vec2;
using glm::vec4;

const vec4 kWhite(1, 1, 1, 1);
constexpr float kMargin = 1;  // transparent pixels around an edge that touches the sprite bounds

// A rounded box filling the sprite less the margin; nine-slice border at the corners,
// leaving `middleX` x 2 straight pixels in between.
SpriteDefinition Rounded(std::string name, float radius, float middleX, float stroke) {
    // The border ends where the corner arc ends: radius 24 gives 25, so the sprite is 52 x 52 with
    // the box running from 1 to 51 and 2 straight pixels in the middle.
    const int border = static_cast<int>(radius + kMargin);
    SpriteDefinition d;
    d.name = std::move(name);
    d.width = 2 * border + static_cast<int>(middleX);
    d.height = 2 * border + 2;
    d.border = {float(border), float(border), float(border), float(border)};
    const vec2 size(d.width, d.height);
    d.draw = [=](SpritePainter& p) {
        const auto box = [=](vec2 q) { return Sdf::Box(q, vec2(kMargin), size - kMargin, radius); };
        // Adding half the stroke moves the band inwards, so the frame stays within the box's edge:
        // for a stroke of 6 it covers distances from -6 to 0.
        if (stroke <= 0) p.Fill(box, kWhite);
        else p.Fill([=](vec2 q) { return Sdf::Stroke(box(q) + stroke / 2, stroke / 2); }, kWhite);
    };
    return d;
}

// A soft shadow of a rounded box, stretched by nine-slice: the box's edge lies `blur`
// pixels inside the sprite and the shadow fades over `blur` pixels each side of it.
SpriteDefinition SoftShadow(std::string name, float blur, float radius) {
    SpriteDefinition d;
    d.name = std::move(name);
    d.width = d.height = 2 * static_cast<int>(blur + radius) + 4;
    // Blur and corner both have to lie in the fixed border, or stretching would distort them. With
    // blur 16 and radius 20 it is 36, which leaves 4 of the 76 pixels to stretch.
    const float b = blur + radius;
    d.border = {b, b, b, b};
    const vec2 size(d.width, d.height);
    d.draw = [=](SpritePainter& p) {
        p.FillSoft([=](vec2 q) { return Sdf::Box(q, vec2(blur), size - blur, radius); }, vec4(0, 0, 0, 0.5f), blur);
    };
    return d;
}

SpriteDefinition Make(std::string name, int w, int h, std::function<void(SpritePainter&)> draw) {
    SpriteDefinition d;
    d.name = std::move(name);
    d.width = w;
    d.height = h;
    d.draw = std::move(draw);
    return d;
}

}  // namespace

std::vector<SpriteDefinition> BuiltinShapes() {
    std::vector<SpriteDefinition> all;
    // A constant negative distance puts every pixel inside, so there is no edge and no margin.
    all.push_back(Make("white", 8, 8, [](SpritePainter& p) { p.Fill([](vec2) { return -1.0f; }, kWhite); }));

    all.push_back(Rounded("rounded_rect_small", 12, 2, 0));
    all.push_back(Rounded("rounded_rect", 24, 2, 0));
    all.push_back(Rounded("rounded_rect_large", 48, 2, 0));
    all.push_back(Rounded("rounded_frame", 24, 2, 6));
    all.push_back(Rounded("pill", 64, 64, 0));
    all.push_back(Rounded("pill_frame", 64, 64, 8));

    const vec2 c(64, 64);
    all.push_back(Make("circle", 128, 128, [c](SpritePainter& p) { p.Fill([c](vec2 q) { return Sdf::Circle(q, c, 63); }, kWhite); }));
    all.push_back(Make("ring", 128, 128, [c](SpritePainter& p) {
        // The band runs from 56 - 7 = 49 to 56 + 7 = 63 pixels, so its outer edge matches the
        // circle sprite's.
        p.Fill([c](vec2 q) { return Sdf::Stroke(Sdf::Circle(q, c, 56), 7); }, kWhite);
    }));
    all.push_back(Make("glow", 128, 128, [c](SpritePainter& p) {
        p.FillWith([c](vec2 q) { return Sdf::Circle(q, c, 64); }, [c](vec2 q) {
            // Falls from 1 at the centre to 0 at 64 pixels; squaring it below makes the fade
            // steeper near the middle, with alpha 0.25 at 32 pixels.
            const float t = std::clamp(1 - glm::length(q - c) / 64, 0.0f, 1.0f);
            return vec4(1, 1, 1, t * t);
        });
    }));
    all.push_back(Make("shadow", 128, 128, [c](SpritePainter& p) {
        // Radius 40 plus a fade of 22 ends at 62, just short of the sprite's edge at 64.
        p.FillSoft([c](vec2 q) { return Sdf::Circle(q, c, 40); }, vec4(0, 0, 0, 0.6f), 22);
    }));

    all.push_back(SoftShadow("shadow_rect", 16, 20));  // panels
    all.push_back(SoftShadow("shadow_pill", 16, 64));  // pills and large rounded boxes

    all.push_back(Make("gradient_vertical", 16, 128, [](SpritePainter& p) {
        // The half pixel is the centre of the first row: alpha is exactly 1 at y 0.5 and exactly 0
        // at y 127.5.
        p.FillWith([](vec2) { return -1.0f; }, [](vec2 q) { return vec4(1, 1, 1, 1 - (q.y - 0.5f) / 127); });
    }));
    all.push_back(Make("gradient_horizontal", 128, 16, [](SpritePainter& p) {
        p.FillWith([](vec2) { return -1.0f; }, [](vec2 q) { return vec4(1, 1, 1, 1 - (q.x - 0.5f) / 127); });
    }));
    all.push_back(Make("shine", 64, 128, [](SpritePainter& p) {
        // a band leaning right, brightest along its middle
        p.FillSoft([](vec2 q) { return std::abs((q.x - 32) + (q.y - 64) * 0.35f) - 6; }, vec4(1, 1, 1, 0.9f), 9);
    }));
    all.push_back(Make("sparkle", 64, 64, [](SpritePainter& p) {
        const vec2 m(32, 32);
        std::array<vec2, 8> star;
        for (int i = 0; i < 8; ++i) {
            // Alternating radii of 30 and 6 make a star with four points; with y down, the -cos
            // puts the first tip at the top, at (32, 2).
            const float a = i * 3.14159265f / 4, r = i % 2 ? 6.0f : 30.0f;
            star[i] = m + r * vec2(std::sin(a), -std::cos(a));
        }
        p.FillSoft([m](vec2 q) { return Sdf::Circle(q, m, 6); }, vec4(1, 1, 1, 0.5f), 12);
        // Subtracting 1 grows the outline by a pixel and rounds the tips, which still fit: 31 of
        // the 32 pixels available.
        p.Fill([star](vec2 q) { return Sdf::Polygon(q, star) - 1; }, kWhite);
    }));
    all.push_back(Make("confetti", 24, 40, [](SpritePainter& p) {
        p.Fill([](vec2 q) { return Sdf::Box(q, vec2(2), vec2(22, 38), 3); }, kWhite);
    }));
    return all;
}

}  // namespace Platform
