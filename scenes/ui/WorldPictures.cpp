/*
 * Paints a square landscape picture for each theme and returns the sprites in the themes' order.
 * LandOf reduces a theme to one of four lands by its skybox name, and from there on the land alone
 * decides the sprite's name, the palette and the scene. Picture layers the sky, the land's own
 * scenery and the road in that order, later layers covering earlier ones. Paint, Glow and Sky keep
 * everything inside one rounded frame, so shapes may run past the edges freely.
 */
#include "scenes/ui/WorldPictures.h"

#include <array>
#include <cmath>
#include <string>

#include "data/CatalogueRecords.h"
#include "platform/sprites/Sdf.h"
#include "scenes/ui/PaintedSprite.h"

namespace Brindo {
namespace {

using glm::vec2;
using glm::vec4;
using Platform::SpritePainter;
namespace Sdf = Platform::Sdf;

constexpr int kSide = 200;          // pixels
constexpr float kCorner = 40.0f;    // the picture's rounded corners
constexpr float kHorizon = 122.0f;  // from the top

enum class Land { Meadow, Desert, Alpine, City };

// Filled by position in PaletteOf, so the order of the fields matters. `light` is the sun or moon,
// `far` the hills, mesas, peaks or towers at the back, and `near` the ground in front.
struct Palette {
    vec4 skyTop, skyBottom, light, far, near, road;
};

// Takes 0xRRGGBB; the red of 0x3A3F4A is 58 / 255, about 0.23.
vec4 Rgb(int hex, float alpha = 1.0f) {
    return vec4(((hex >> 16) & 255) / 255.0f, ((hex >> 8) & 255) / 255.0f, (hex & 255) / 255.0f, alpha);
}

// The palettes are statics built on the first call, so the returned reference stays valid.
const Palette& PaletteOf(Land land) {
    static const Palette meadow{Rgb(0x4FA3F7), Rgb(0xC4E6FF), Rgb(0xFFF3A6), Rgb(0x7FB2D6), Rgb(0x5FC24A), Rgb(0x3A3F4A)};
    static const Palette desert{Rgb(0xF47A4C), Rgb(0xFFD08A), Rgb(0xFFE07A), Rgb(0xC9603C), Rgb(0xF2B35E), Rgb(0x5A4038)};
    static const Palette alpine{Rgb(0x4B4A9C), Rgb(0xE79BB8), Rgb(0xFFD6E2), Rgb(0x7570B8), Rgb(0x2F6B5A), Rgb(0x383A52)};
    static const Palette city{Rgb(0x0C1030), Rgb(0x3A2F6E), Rgb(0xF4F1D8), Rgb(0x1E2148), Rgb(0x161833), Rgb(0x2A2C44)};
    switch (land) {
    case Land::Desert: return desert;
    case Land::Alpine: return alpine;
    case Land::City: return city;
    case Land::Meadow: break;
    }
    return meadow;
}

// A case-sensitive search for part of the name, where the first match wins: a name holding both
// "desert" and "city" gives Desert. A name with none of the words, or an empty one, gives Meadow.
Land LandOf(const ThemeProfile& theme) {
    const std::string& sky = theme.skybox;
    if (sky.find("desert") != std::string::npos) return Land::Desert;
    if (sky.find("alpine") != std::string::npos) return Land::Alpine;
    if (sky.find("city") != std::string::npos) return Land::City;
    return Land::Meadow;
}

// Themes of the same land get the same name, so a picture must not depend on anything else in the
// theme.
const char* NameOf(Land land) {
    switch (land) {
    case Land::Desert: return "world_desert";
    case Land::Alpine: return "world_alpine";
    case Land::City: return "world_city";
    case Land::Meadow: break;
    }
    return "world_meadow";
}

// Everything is painted inside the picture's rounded square.
float Frame(vec2 q) { return Sdf::Box(q, vec2(1.0f), vec2(kSide - 1.0f), kCorner); }

template <class Shape>
void Paint(SpritePainter& p, const Shape& shape, vec4 color) {
    p.Fill([&](vec2 q) { return Sdf::Intersect(shape(q), Frame(q)); }, color);
}

void Sky(SpritePainter& p, const Palette& c) {
    // The blend runs from the top to the horizon, half and half at y = 61. The clamp holds the
    // lower colour below it, where mix would otherwise run past skyBottom.
    p.FillWith(Frame, [&](vec2 q) { return glm::mix(c.skyTop, c.skyBottom, std::clamp(q.y / kHorizon, 0.0f, 1.0f)); });
}

void Glow(SpritePainter& p, vec2 centre, float radius, vec4 color) {
    // The soft edge takes up nine tenths of the radius, so the colour fades nearly from the centre
    // outwards. The scenes paint their sun or moon on top of it.
    p.FillSoft([&](vec2 q) { return Sdf::Intersect(Sdf::Circle(q, centre, radius), Frame(q)); }, color, radius * 0.9f);
}

void Cloud(SpritePainter& p, vec2 at, float size) {
    // The puffs and the flat base are joined into one shape before painting; as the white is
    // translucent, separate fills would show where they overlap.
    Paint(p, [&](vec2 q) {
        return Sdf::Union({Sdf::Circle(q, at, size), Sdf::Circle(q, at + vec2(size * 0.9f, size * 0.25f), size * 0.75f),
                           Sdf::Circle(q, at - vec2(size * 0.9f, -size * 0.3f), size * 0.65f),
                           Sdf::Box(q, at + vec2(-size * 1.4f, 0.0f), at + vec2(size * 1.5f, size * 0.95f), size * 0.45f)});
    }, vec4(1.0f, 1.0f, 1.0f, 0.92f));
}

// The road from the bottom edge to the horizon, with its dashed middle line.
void Road(SpritePainter& p, const Palette& c) {
    // Narrows from 120 pixels at the bottom edge to 8 near the horizon, which gives the
    // perspective; the side lines thin out likewise from 10 to 1.5.
    const std::array<vec2, 4> road = {vec2(40, kSide), vec2(160, kSide), vec2(104, kHorizon + 4), vec2(96, kHorizon + 4)};
    Paint(p, [&](vec2 q) { return Sdf::Polygon(q, road); }, c.road);
    const std::array<vec2, 4> edgeL = {vec2(40, kSide), vec2(50, kSide), vec2(97.5f, kHorizon + 4), vec2(96, kHorizon + 4)};
    const std::array<vec2, 4> edgeR = {vec2(150, kSide), vec2(160, kSide), vec2(104, kHorizon + 4), vec2(102.5f, kHorizon + 4)};
    Paint(p, [&](vec2 q) { return Sdf::Union(Sdf::Polygon(q, edgeL), Sdf::Polygon(q, edgeR)); }, vec4(1, 1, 1, 0.85f));
    for (float t : {0.12f, 0.42f, 0.7f}) {
        // A larger t is nearer to the viewer, and squaring it widens the gaps downwards: the
        // dashes start at about y = 131, 148 and 180. The last is 17.2 high and ends near 197,
        // still inside the picture.
        const float y0 = kHorizon + 8 + (kSide - kHorizon) * t * t * 1.3f;
        const float h = 6.0f + 16.0f * t;
        const float w = 1.2f + 3.0f * t;
        // The corner radius equals half the width, so the dashes have round ends.
        Paint(p, [&](vec2 q) { return Sdf::Box(q, vec2(100 - w, y0), vec2(100 + w, y0 + h), w); }, Rgb(0xFFD23F));
    }
}

void Meadow(SpritePainter& p, const Palette& c) {
    Glow(p, vec2(150, 46), 34, vec4(c.light.r, c.light.g, c.light.b, 0.55f));
    Paint(p, [](vec2 q) { return Sdf::Circle(q, vec2(150, 46), 17); }, c.light);
    Cloud(p, vec2(52, 42), 13);
    Cloud(p, vec2(120, 78), 9);
    Paint(p, [](vec2 q) { return Sdf::Union(Sdf::Circle(q, vec2(30, 190), 90), Sdf::Circle(q, vec2(190, 200), 100)); }, c.far);
    // Big circles centred far down show only their tops as hills. These two fall away towards the
    // middle, to about y = 172 and 178 at x = 100, where the road comes through.
    Paint(p, [](vec2 q) { return Sdf::Union(Sdf::Circle(q, vec2(-10, 250), 135), Sdf::Circle(q, vec2(220, 250), 140)); }, c.near);
    for (const vec2 tree : {vec2(30, 128), vec2(168, 132), vec2(182, 150)}) {
        Paint(p, [&](vec2 q) { return Sdf::Box(q, tree + vec2(-2.5f, 0), tree + vec2(2.5f, 14), 1); }, Rgb(0x6B4A2B));
        // The crown reaches 7 pixels below the tree's point and hides the upper half of the 14
        // pixel trunk, so it has to follow it.
        Paint(p, [&](vec2 q) { return Sdf::Circle(q, tree + vec2(0, -4), 11); }, Rgb(0x2E8B3A));
        Paint(p, [&](vec2 q) { return Sdf::Circle(q, tree + vec2(-3, -8), 5); }, vec4(1, 1, 1, 0.18f));
    }
}

void Desert(SpritePainter& p, const Palette& c) {
    Glow(p, vec2(100, 104), 52, vec4(c.light.r, c.light.g, c.light.b, 0.6f));
    Paint(p, [](vec2 q) { return Sdf::Circle(q, vec2(100, 104), 30); }, c.light);
    // The mesas' feet end at x = 72 and 128, leaving the middle open for the sun at x = 100; the
    // outer feet lie beyond the picture and are clipped.
    const std::array<vec2, 4> mesaL = {vec2(-5, kHorizon + 2), vec2(12, 88), vec2(58, 88), vec2(72, kHorizon + 2)};
    const std::array<vec2, 4> mesaR = {vec2(128, kHorizon + 2), vec2(142, 96), vec2(178, 96), vec2(205, kHorizon + 2)};
    Paint(p, [&](vec2 q) { return Sdf::Union(Sdf::Polygon(q, mesaL), Sdf::Polygon(q, mesaR)); }, c.far);
    Paint(p, [](vec2 q) { return Sdf::Union(Sdf::Circle(q, vec2(10, 280), 160), Sdf::Circle(q, vec2(210, 300), 175)); }, c.near);
    for (const vec2 cactus : {vec2(28, 140), vec2(172, 150)}) {
        const vec4 green = Rgb(0x3E9B4F);
        Paint(p, [&](vec2 q) {
            // The stem comes first, then an upright and a crosspiece for each arm. These overlap
            // by 2 pixels at the elbow so that no seam shows.
            return Sdf::Union({Sdf::Box(q, cactus + vec2(-4, -24), cactus + vec2(4, 8), 4),
                               Sdf::Box(q, cactus + vec2(-13, -16), cactus + vec2(-7, -4), 3),
                               Sdf::Box(q, cactus + vec2(-13, -6), cactus + vec2(0, 0), 3),
                               Sdf::Box(q, cactus + vec2(7, -20), cactus + vec2(13, -8), 3),
                               Sdf::Box(q, cactus + vec2(0, -10), cactus + vec2(13, -4), 3)});
        }, green);
    }
}

void Alpine(SpritePainter& p, const Palette& c) {
    Glow(p, vec2(52, 52), 26, vec4(c.light.r, c.light.g, c.light.b, 0.5f));
    // A second circle, shifted up and to the right, bites into the first and leaves a crescent.
    Paint(p, [](vec2 q) { return Sdf::Subtract(Sdf::Circle(q, vec2(52, 52), 14), Sdf::Circle(q, vec2(60, 46), 12)); }, c.light);
    const std::array<vec2, 3> peakA = {vec2(-20, kHorizon + 6), vec2(60, 50), vec2(130, kHorizon + 6)};
    const std::array<vec2, 3> peakB = {vec2(80, kHorizon + 6), vec2(150, 38), vec2(230, kHorizon + 6)};
    // Used twice, for the rock and for the snow. The snow is the part of the peaks above a wavy
    // line at y = 72, give or take 4, so it can't spill into the sky.
    const auto peaks = [&](vec2 q) { return Sdf::Union(Sdf::Polygon(q, peakA), Sdf::Polygon(q, peakB)); };
    Paint(p, peaks, c.far);
    // Snow on the tops.
    Paint(p, [&](vec2 q) { return Sdf::Intersect(peaks(q), q.y - 72.0f + 4.0f * std::sin(q.x * 0.2f)); }, Rgb(0xF4F2FF));
    Paint(p, [](vec2 q) { return Sdf::Union(Sdf::Circle(q, vec2(-20, 260), 150), Sdf::Circle(q, vec2(230, 265), 155)); }, c.near);
    for (const vec2 pine : {vec2(22, 150), vec2(40, 140), vec2(164, 146), vec2(182, 160)}) {
        const std::array<vec2, 3> tree = {pine + vec2(-10, 14), pine + vec2(0, -16), pine + vec2(10, 14)};
        Paint(p, [&](vec2 q) { return Sdf::Polygon(q, tree); }, Rgb(0x1C4A3C));
    }
}

void City(SpritePainter& p, const Palette& c) {
    for (const vec2 star : {vec2(30, 30), vec2(80, 18), vec2(120, 40), vec2(175, 28), vec2(60, 62), vec2(160, 70)})
        Paint(p, [&](vec2 q) { return Sdf::Circle(q, star, 1.6f); }, vec4(1, 1, 1, 0.85f));
    Glow(p, vec2(150, 44), 24, vec4(c.light.r, c.light.g, c.light.b, 0.35f));
    Paint(p, [](vec2 q) { return Sdf::Subtract(Sdf::Circle(q, vec2(150, 44), 15), Sdf::Circle(q, vec2(159, 38), 13)); }, c.light);
    struct Tower {
        float x0, x1, top;
    };
    // Left edge, right edge and top of each tower. None stands between x = 70 and 130, which keeps
    // the view open above the road.
    const Tower towers[] = {{-4, 26, 64}, {22, 48, 88}, {46, 70, 52}, {130, 156, 70}, {152, 176, 92}, {174, 204, 58}};
    for (const Tower& t : towers) {
        Paint(p, [&](vec2 q) { return Sdf::Box(q, vec2(t.x0, t.top), vec2(t.x1, kHorizon + 10)); }, c.far);
        for (float y = t.top + 8; y < kHorizon; y += 12)
            for (float x = t.x0 + 5; x < t.x1 - 5; x += 8) {
                // A fixed pattern in place of random numbers, so the picture comes out the same
                // each time. In the first tower's top row, x = 1, 9 and 17 at y = 72 give
                // remainders 3, 4 and 0: two lit windows and a dark one.
                const bool lit = (int(x * 7 + y * 3) % 5) != 0;
                if (!lit) continue;
                Paint(p, [&](vec2 q) { return Sdf::Box(q, vec2(x, y), vec2(x + 3.5f, y + 5)); }, Rgb(0xFFD36B, 0.9f));
            }
    }
    // Negative, and so filled, everywhere below y = 130. The towers reach down to 132, so the
    // ground covers their feet without a gap.
    Paint(p, [](vec2 q) { return kHorizon + 8 - q.y; }, c.near);
}

void Picture(SpritePainter& p, Land land) {
    const Palette& c = PaletteOf(land);
    Sky(p, c);
    switch (land) {
    case Land::Meadow: Meadow(p, c); break;
    case Land::Desert: Desert(p, c); break;
    case Land::Alpine: Alpine(p, c); break;
    case Land::City: City(p, c); break;
    }
    // Painted after the land, whose ground would otherwise cover it.
    Road(p, c);
}

} // namespace

// The result has one entry for each theme at the same index, including repeats of a land; no
// themes give an empty vector.
std::vector<const Platform::Sprite*> WorldPictures(const std::vector<ThemeProfile>& themes) {
    std::vector<const Platform::Sprite*> pictures;
    for (const ThemeProfile& theme : themes) {
        const Land land = LandOf(theme);
        pictures.push_back(PaintedSprite(NameOf(land), kSide, kSide, [land](SpritePainter& p) { Picture(p, land); }));
    }
    return pictures;
}

} // namespace Brindo
