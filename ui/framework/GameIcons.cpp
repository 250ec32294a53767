/*
 * Draws the interface's icons from signed distance functions, so no image files are needed for
 * them. A painter function fills shapes in order on a 128 by 128 canvas, later fills covering
 * earlier ones; Definitions pairs the painters with names. Sprite and MakeAtlas first add these
 * definitions to the shared atlas, once per run, and then turn to the atlas. In the shapes a
 * distance below zero is inside: subtracting a number grows a shape and rounds its corners, adding
 * one shrinks it.
 */
#include "ui/framework/GameIcons.h"

#include <array>

#include "platform/sprites/Sdf.h"
#include "platform/sprites/SpriteAtlas.h"

namespace Brindo::UI::GameIcons {

namespace {

using Platform::Sdf::Box;
using Platform::Sdf::Circle;
using Platform::Sdf::Polygon;
using Platform::Sdf::Segment;
using Platform::Sdf::Subtract;
using Platform::Sdf::Union;
using Platform::SpriteDefinition;
using Platform::SpritePainter;
namespace Sdf = Platform::Sdf;
using glm::vec2;
using glm::vec4;

constexpr float kPi = 3.14159265f;
// The middle of the canvas whose size Icon sets. Coordinates in the drawings are its pixels, with
// y running down.
const vec2 kCentre(64, 64);

// Takes red, green and blue from the high to the low byte: 0xFFCB21 gives 255, 203 and 33, or
// about 1.0, 0.80 and 0.13.
vec4 Rgb(int hex, float alpha = 1) {
    return vec4(((hex >> 16) & 255) / 255.0f, ((hex >> 8) & 255) / 255.0f, (hex & 255) / 255.0f, alpha);
}

const vec4 kWhite(1, 1, 1, 1);
const vec4 kGold = Rgb(0xFFCB21), kGoldDark = Rgb(0xF2A007), kGoldLight = Rgb(0xFFE36B), kGoldEdge = Rgb(0xC77200);
const vec4 kHighlight(1, 1, 1, 0.35f);

// Fills a shape over an outline `width` pixels wide.
template <class Shape>
void Outlined(SpritePainter& p, const Shape& shape, vec4 fill, vec4 edge, float width) {
    // The grown shape is painted first and the fill over it, which leaves a rim. With a width of
    // 4, a point 3 pixels outside the shape counts as 1 pixel inside the edge and keeps the edge
    // colour.
    p.Fill([&](vec2 q) { return shape(q) - width; }, edge);
    p.Fill(shape, fill);
}

// Points of a star with `points` tips, the first one straight up.
template <std::size_t N>
std::array<vec2, N> StarPoints(vec2 centre, float outer, float inner) {
    std::array<vec2, N> v;
    for (std::size_t i = 0; i < N; ++i) {
        // N counts tips and notches together and must be even: 10 makes a star of five tips, with
        // a corner every 36 degrees. Corner 0 has sine 0 and cosine 1, so it lies straight above
        // the centre, as y runs down.
        const float a = static_cast<float>(i) * kPi / (N / 2);
        const float r = i % 2 ? inner : outer;
        v[i] = centre + r * vec2(std::sin(a), -std::cos(a));
    }
    return v;
}

SpriteDefinition Icon(std::string name, std::function<void(SpritePainter&)> draw) {
    SpriteDefinition d;
    d.name = std::move(name);
    // The drawings use fixed pixel coordinates, so changing this size without them would crop the
    // icons or leave them in a corner.
    d.width = d.height = 128;
    d.draw = std::move(draw);
    return d;
}

void Coin(SpritePainter& p) {
    p.Fill([](vec2 q) { return Circle(q, kCentre, 60); }, kGoldEdge);
    p.Fill([](vec2 q) { return Circle(q, kCentre, 56); }, kGoldDark);
    // Raised by 3 pixels, the face meets the darker disc at the top, both at y 8, and ends at y
    // 114 against 120 at the bottom. The 6 pixels left over look like the coin's thickness.
    p.Fill([](vec2 q) { return Circle(q, kCentre + vec2(0, -3), 53); }, kGold);
    p.Fill([](vec2 q) { return Sdf::Stroke(Circle(q, kCentre + vec2(0, -3), 40), 3); }, kGoldDark);
    const auto star = StarPoints<10>(kCentre + vec2(0, -2), 25, 11);
    p.Fill([&](vec2 q) { return Polygon(q, star) - 2; }, kGoldDark);
    p.Fill([](vec2 q) {
        // Cutting away a slightly larger circle moved 7 pixels right and down leaves a crescent of
        // light at the upper left.
        return Subtract(Circle(q, kCentre + vec2(0, -3), 49), Circle(q, kCentre + vec2(7, 4), 50));
    }, kHighlight);
}

void Gem(SpritePainter& p) {
    const std::array<vec2, 5> outline = {vec2(38, 24), vec2(90, 24), vec2(114, 50), vec2(64, 110), vec2(14, 50)};
    // Grown by 4 pixels, the outline shows as a dark rim around the facets, which cover the
    // outline itself without gaps.
    p.Fill([&](vec2 q) { return Polygon(q, outline) - 4; }, Rgb(0x0F5FB8));
    // Neighbouring facets share their corners. The points (44, 50) and (84, 50) each occur in four
    // of them, so moving one means changing it in all four, or the dark ground shows through.
    const auto facet = [&](auto points, vec4 colour) { p.Fill([&](vec2 q) { return Polygon(q, points); }, colour); };
    facet(std::array<vec2, 3>{vec2(14, 50), vec2(44, 50), vec2(64, 110)}, Rgb(0x1E8FE6));
    facet(std::array<vec2, 3>{vec2(44, 50), vec2(84, 50), vec2(64, 110)}, Rgb(0x36B4FF));
    facet(std::array<vec2, 3>{vec2(84, 50), vec2(114, 50), vec2(64, 110)}, Rgb(0x2A9FF2));
    facet(std::array<vec2, 3>{vec2(38, 24), vec2(44, 50), vec2(14, 50)}, Rgb(0x7ED8FF));
    facet(std::array<vec2, 4>{vec2(38, 24), vec2(90, 24), vec2(84, 50), vec2(44, 50)}, Rgb(0xB5EBFF));
    facet(std::array<vec2, 3>{vec2(90, 24), vec2(114, 50), vec2(84, 50)}, Rgb(0x63CCFF));
    p.Fill([](vec2 q) { return Segment(q, vec2(50, 34), vec2(62, 34), 3); }, vec4(1, 1, 1, 0.8f));
}

void Key(SpritePainter& p) {
    const float turn = -kPi / 4;  // lies along the diagonal, head top-left
    const auto shape = [=](vec2 q) {
        // The key is laid out flat along y 64 and the sampled point is turned instead. Turning the
        // point one way turns the picture the other way.
        const vec2 r = Sdf::Rotate(q, kCentre, turn);
        const float head = Subtract(Circle(r, vec2(34, 64), 24), Circle(r, vec2(34, 64), 10));
        const float shaft = Box(r, vec2(50, 57), vec2(118, 71), 3);
        // The teeth start at y 64, inside the shaft, so the union shows no seam.
        const float tooth1 = Box(r, vec2(90, 64), vec2(100, 88), 3);
        const float tooth2 = Box(r, vec2(106, 64), vec2(118, 84), 3);
        return Union({head, shaft, tooth1, tooth2});
    };
    Outlined(p, shape, kGold, kGoldEdge, 4);
    p.Fill([=](vec2 q) {
        // The shine needs the same turn as the key, or it would slide off it.
        const vec2 r = Sdf::Rotate(q, kCentre, turn);
        return Union(Sdf::Arc(r, vec2(34, 64), 17, -kPi * 0.65f, kPi * 0.28f, 2.5f), Segment(r, vec2(60, 61), vec2(110, 61), 1.5f));
    }, kGoldLight);
}

void Chest(SpritePainter& p) {
    const vec4 wood = Rgb(0xC2702C), woodLight = Rgb(0xE08A3C), woodEdge = Rgb(0x6E3510);
    const auto body = [](vec2 q) { return Box(q, vec2(14, 60), vec2(114, 112), 8); };
    // The half-plane keeps what lies above y 56. The box reaches down to 96 so that its lower
    // rounded corners fall in the part cut off and the lid ends in a straight edge.
    const auto lid = [](vec2 q) { return Sdf::Intersect(Box(q, vec2(14, 20), vec2(114, 96), 24), q.y - 56); };
    // Growing the union gives lid and body one common outline and closes the 4 pixels between
    // them.
    p.Fill([&](vec2 q) { return Union(body(q), lid(q)) - 4; }, woodEdge);
    p.Fill(body, wood);
    p.Fill(lid, woodLight);
    // Runs from y 55 to 61, over the gap between the lid's end at 56 and the body's start at 60.
    p.Fill([](vec2 q) { return Box(q, vec2(14, 55), vec2(114, 61)); }, woodEdge);
    for (float x : {26.0f, 90.0f}) {
        // The strap is taller than the chest and is cut to its shape, so it follows the rounded
        // lid. The two straps, at x 26 to 38 and 90 to 102, stand 12 pixels in from either side.
        p.Fill([&](vec2 q) { return Sdf::Intersect(Box(q, vec2(x, 16), vec2(x + 12, 112)), Union(body(q), lid(q))); }, kGold);
    }
    p.Fill([](vec2 q) { return Box(q, vec2(51, 44), vec2(77, 76), 5) - 3; }, woodEdge);
    p.Fill([](vec2 q) { return Box(q, vec2(51, 44), vec2(77, 76), 5); }, kGold);
    p.Fill([](vec2 q) { return Union(Circle(q, vec2(64, 56), 5), Box(q, vec2(62, 56), vec2(66, 68), 1)); }, woodEdge);
    p.Fill([](vec2 q) { return Segment(q, vec2(36, 30), vec2(80, 30), 2.5f); }, vec4(1, 1, 1, 0.3f));
}

void Gear(SpritePainter& p) {
    p.Fill([](vec2 q) {
        float d = Circle(q, kCentre, 38);
        for (int i = 0; i < 8; ++i) {
            // One tooth at the top is repeated in steps of 45 degrees by turning the point. It
            // reaches down to y 40, well into the disc that begins at y 26, so the teeth have no
            // gap at their roots.
            const vec2 r = Sdf::Rotate(q, kCentre, i * kPi / 4);
            d = Union(d, Box(r, vec2(53, 8), vec2(75, 40), 4));
        }
        // The hole is cut after the teeth are joined on, so it goes through the whole gear.
        return Subtract(d, Circle(q, kCentre, 16));
    }, kWhite);
}

void Cart(SpritePainter& p) {
    p.Fill([](vec2 q) {
        const std::array<vec2, 4> basket = {vec2(34, 38), vec2(116, 38), vec2(104, 78), vec2(44, 78)};
        // Consecutive strokes share an end point, which makes handle, post and rail one bent line.
        const float frame = Union({Segment(q, vec2(10, 22), vec2(24, 22), 6), Segment(q, vec2(24, 22), vec2(40, 92), 6),
                                   Segment(q, vec2(40, 92), vec2(106, 92), 6)});
        const float wheels = Union(Circle(q, vec2(48, 110), 10), Circle(q, vec2(98, 110), 10));
        return Union({Polygon(q, basket) - 3, frame, wheels});
    }, kWhite);
}

void Home(SpritePainter& p) {
    p.Fill([](vec2 q) {
        const std::array<vec2, 3> roof = {vec2(64, 18), vec2(114, 62), vec2(14, 62)};
        const float chimney = Box(q, vec2(84, 22), vec2(98, 50), 2);
        const float body = Box(q, vec2(26, 52), vec2(102, 112), 6);
        // The door reaches to y 120, below the floor at 112, so the cut opens the bottom edge and
        // the door's lower rounded corners fall outside the house.
        const float door = Box(q, vec2(53, 76), vec2(75, 120), 4);
        return Subtract(Union({Polygon(q, roof) - 5, chimney, body}), door);
    }, kWhite);
}

// A chunky arrow pointing along +x, turned by `angle` (radians, y down).
void Arrow(SpritePainter& p, float angle) {
    p.Fill([=](vec2 q) {
        // Turning the point back by the angle turns the arrow forward by it. As y runs down, minus
        // a quarter turn points up.
        const vec2 r = Sdf::Rotate(q, kCentre, -angle);
        const std::array<vec2, 3> head = {vec2(66, 24), vec2(110, 64), vec2(66, 104)};
        return Union(Box(r, vec2(16, 50), vec2(76, 78), 6), Polygon(r, head) - 5);
    }, kWhite);
}

void Lock(SpritePainter& p) {
    p.Fill([](vec2 q) {
        // The upper half of a ring, carried on by two straight legs. The legs are centred on x 38
        // and 90, 26 either side of the middle, where the half ring ends, and they run down to y
        // 66 into the body that starts at 58.
        const float shackle = Union(Sdf::Intersect(Sdf::Stroke(Circle(q, vec2(64, 46), 26), 7), q.y - 46),
                                    Union(Box(q, vec2(31, 46), vec2(45, 66)), Box(q, vec2(83, 46), vec2(97, 66))));
        const float body = Box(q, vec2(20, 58), vec2(108, 116), 14);
        const float hole = Union(Circle(q, vec2(64, 80), 9), Box(q, vec2(59, 80), vec2(69, 100), 3));
        return Union(shackle, Subtract(body, hole));
    }, kWhite);
}

void Star(SpritePainter& p) {
    // A five-tipped star reaches further up from its centre than down. Lowering the centre by 4
    // puts the top tip at y 14 and the lower tips near 112, about even on the canvas.
    const auto star = StarPoints<10>(kCentre + vec2(0, 4), 54, 25);
    Outlined(p, [&](vec2 q) { return Polygon(q, star) - 4; }, kGold, kGoldEdge, 4);
    const auto inner = StarPoints<10>(kCentre + vec2(0, 6), 36, 17);
    // Subtracting an offset from the point moves the shape by that offset. The star minus its copy
    // moved up and left leaves thin strips along its lower right edges.
    p.Fill([&](vec2 q) { return Subtract(Polygon(q, inner), Polygon(q - vec2(-4, -5), inner)); }, vec4(1, 1, 1, 0.25f));
}

// A lost star: stone grey, split by a crack from its top to its foot.
void BrokenStar(SpritePainter& p) {
    const vec4 stone = Rgb(0xC9CDD8), stoneEdge = Rgb(0x6B7186);
    const auto star = StarPoints<10>(kCentre + vec2(0, 4), 54, 25);
    const auto crack = [](vec2 q) {
        // The crack starts above the star and ends below it, so it parts the star completely.
        return Union(Union(Segment(q, vec2(66, 6), vec2(57, 44), 3), Segment(q, vec2(57, 44), vec2(73, 68), 3)),
                     Segment(q, vec2(73, 68), vec2(62, 122), 3));
    };
    // The crack is cut from the shape before outlining. The 4-pixel edge grows into it from both
    // sides and fills it, so the crack appears in the edge colour and not as a hole.
    Outlined(p, [&](vec2 q) { return Subtract(Polygon(q, star) - 4, crack(q)); }, stone, stoneEdge, 4);
}

void Check(SpritePainter& p) {
    // Both strokes share the point (52, 94), where their ends merge into the corner of the tick.
    p.Fill([](vec2 q) { return Union(Segment(q, vec2(24, 66), vec2(52, 94), 12), Segment(q, vec2(52, 94), vec2(106, 36), 12)); },
           kWhite);
}

void Video(SpritePainter& p) {
    p.Fill([](vec2 q) {
        const std::array<vec2, 4> lens = {vec2(86, 56), vec2(118, 36), vec2(118, 92), vec2(86, 72)};
        // Grown by 3, the lens reaches back to x 83 and so joins the camera body, which ends at
        // 84.
        return Union(Box(q, vec2(8, 34), vec2(84, 94), 14), Polygon(q, lens) - 3);
    }, kWhite);
}

float Phone(vec2 q) {
    const float body = Box(q, vec2(44, 18), vec2(84, 110), 10);
    const float screen = Box(q, vec2(51, 30), vec2(77, 90), 2);
    const float button = Circle(q, vec2(64, 100), 4);
    // Screen and button are cut out as holes. The function gives a distance rather than painting,
    // so both vibration icons can build on it.
    return Subtract(body, Union(screen, button));
}

void VibrationOn(SpritePainter& p) {
    p.Fill([](vec2 q) {
        float d = Phone(q);
        // Angle 0 faces right and pi faces left; each side gets two arcs around the canvas centre,
        // outside the phone.
        for (float side : {0.0f, kPi}) {
            d = Union(d, Sdf::Arc(q, kCentre, 34, side, 0.55f, 4));
            d = Union(d, Sdf::Arc(q, kCentre, 48, side, 0.5f, 4));
        }
        return d;
    }, kWhite);
}

void VibrationOff(SpritePainter& p) {
    p.Fill([](vec2 q) {
        const float slash = Segment(q, vec2(22, 22), vec2(106, 106), 6);
        const float gap = Segment(q, vec2(22, 22), vec2(106, 106), 13);
        // The wide gap is taken from the phone before the slash is added. The other way round it
        // would cut the slash away as well.
        return Union(Subtract(Phone(q), gap), slash);
    }, kWhite);
}

void Trophy(SpritePainter& p) {
    const auto shape = [](vec2 q) {
        // The half-plane keeps the lower half of the circle as the bowl. The straight part above
        // runs to y 50, past the cut at 46, so the two overlap.
        const float cup = Union(Box(q, vec2(30, 14), vec2(98, 50)), Sdf::Intersect(Circle(q, vec2(64, 46), 34), 46 - q.y));
        // The rings are centred on the cup's sides, x 30 and 98, so their inner halves sink into
        // the cup and the outer halves show as handles.
        const float handles = Union(Sdf::Stroke(Circle(q, vec2(30, 40), 16), 5), Sdf::Stroke(Circle(q, vec2(98, 40), 16), 5));
        const float stem = Box(q, vec2(57, 76), vec2(71, 98));
        const float base = Box(q, vec2(36, 94), vec2(92, 114), 5);
        // The handles are kept above y 58. The stem starts at y 76, inside the bowl that ends at
        // 80, and runs on into the base.
        return Union({cup, Sdf::Intersect(handles, q.y - 58), stem, base});
    };
    Outlined(p, shape, kGold, kGoldEdge, 4);
    p.Fill([](vec2 q) { return Box(q, vec2(36, 102), vec2(92, 114), 5); }, kGoldDark);
    const auto star = StarPoints<10>(vec2(64, 42), 16, 7);
    p.Fill([&](vec2 q) { return Polygon(q, star) - 1; }, kGoldDark);
    p.Fill([](vec2 q) { return Segment(q, vec2(40, 22), vec2(40, 46), 3); }, vec4(1, 1, 1, 0.4f));
}

void Crown(SpritePainter& p) {
    const auto shape = [](vec2 q) {
        const std::array<vec2, 7> body = {vec2(16, 40), vec2(42, 66), vec2(64, 28), vec2(86, 66),
                                          vec2(112, 40), vec2(104, 100), vec2(24, 100)};
        const float tips = Union({Circle(q, vec2(16, 38), 9), Circle(q, vec2(64, 25), 9), Circle(q, vec2(112, 38), 9)});
        return Union({Polygon(q, body) - 2, tips, Box(q, vec2(22, 92), vec2(106, 110), 4)});
    };
    Outlined(p, shape, kGold, kGoldEdge, 4);
    // The same box as in the shape above, painted darker as the band; the two have to be changed
    // together. The jewels come after it so that they lie on top.
    p.Fill([](vec2 q) { return Box(q, vec2(22, 92), vec2(106, 110), 4); }, kGoldDark);
    p.Fill([](vec2 q) { return Union({Circle(q, vec2(44, 101), 5), Circle(q, vec2(84, 101), 5)}); }, Rgb(0x2FB6FF));
    p.Fill([](vec2 q) { return Circle(q, vec2(64, 101), 6); }, Rgb(0xFF4D6A));
}

void Close(SpritePainter& p) {
    p.Fill([](vec2 q) { return Union(Segment(q, vec2(32, 32), vec2(96, 96), 12), Segment(q, vec2(96, 32), vec2(32, 96), 12)); },
           kWhite);
}

// A flame with a tongue licking up on its left, its point a little to the right.
float FlameShape(vec2 q) {
    // The polygon narrows the round belly to a point, and the second one adds the tongue. Both
    // Flame and Fire draw this shape.
    const std::array<vec2, 3> body = {vec2(32, 74), vec2(70, 12), vec2(97, 76)};
    const std::array<vec2, 3> tongue = {vec2(28, 88), vec2(25, 40), vec2(56, 66)};
    return Union({Circle(q, vec2(64, 80), 34), Polygon(q, body), Polygon(q, tongue) - 3});
}

float FlameCore(vec2 q) {
    const std::array<vec2, 3> tip = {vec2(47, 90), vec2(67, 46), vec2(82, 90)};
    // Its round foot ends at y 110, above the outer flame's end at 114, so the core stays within
    // the flame at the bottom.
    return Union(Circle(q, vec2(64, 92), 18), Polygon(q, tip));
}

void Flame(SpritePainter& p) { p.Fill(FlameShape, kWhite); }

void Fire(SpritePainter& p) {
    Outlined(p, FlameShape, Rgb(0xFF5A1F), Rgb(0xB3200B), 4);
    p.Fill([](vec2 q) { return Sdf::Intersect(FlameShape(q) + 10, q.y - 30); }, Rgb(0xFF9626));
    p.Fill(FlameCore, Rgb(0xFFE04A));
    p.Fill([](vec2 q) { return Segment(q, vec2(44, 70), vec2(52, 52), 3); }, vec4(1, 1, 1, 0.45f));
}

void Play(SpritePainter& p) {
    const std::array<vec2, 3> tri = {vec2(44, 28), vec2(102, 64), vec2(44, 100)};
    // Growing by 8 gives the triangle its round corners. The corners' mean x is about 63, so the
    // triangle sits near the middle of the canvas.
    p.Fill([&](vec2 q) { return Polygon(q, tri) - 8; }, kWhite);
}

// Two beamed eighth notes.
float Notes(vec2 q) {
    // The beam's ends at x 46 and 108 lie within the two stems, and its slant follows the right
    // note, which stands 12 pixels higher.
    const std::array<vec2, 4> beam = {vec2(46, 28), vec2(108, 14), vec2(108, 32), vec2(46, 46)};
    return Union({Circle(q, vec2(36, 96), 15), Circle(q, vec2(98, 84), 15), Box(q, vec2(44, 34), vec2(52, 96)),
                  Box(q, vec2(106, 20), vec2(114, 84)), Polygon(q, beam)});
}

float Speaker(vec2 q) {
    const std::array<vec2, 4> cone = {vec2(40, 46), vec2(70, 20), vec2(70, 108), vec2(40, 82)};
    // The box runs to x 44 and the cone starts at 40, so the two overlap without a seam.
    return Union(Box(q, vec2(14, 46), vec2(44, 82), 4), Polygon(q, cone) - 2);
}

// A shape crossed out by a slash from the top-left, with a gap around the slash.
template <class Shape>
void CrossedOut(SpritePainter& p, const Shape& shape) {
    p.Fill([&](vec2 q) {
        const float slash = Segment(q, vec2(18, 18), vec2(110, 110), 6);
        const float gap = Segment(q, vec2(18, 18), vec2(110, 110), 13);
        // The gap is cut from the shape alone and the slash joined on afterwards, which leaves a
        // clear strip on both sides of the slash.
        return Union(Subtract(shape(q), gap), slash);
    }, kWhite);
}

void MusicOn(SpritePainter& p) { p.Fill(Notes, kWhite); }
void MusicOff(SpritePainter& p) { CrossedOut(p, Notes); }

void SoundOn(SpritePainter& p) {
    p.Fill([](vec2 q) {
        // Both waves are centred on the wide end of the cone at x 70 and face right, the outer
        // with the larger radius.
        return Union({Speaker(q), Sdf::Arc(q, vec2(70, 64), 22, 0.0f, 0.75f, 5), Sdf::Arc(q, vec2(70, 64), 42, 0.0f, 0.7f, 5)});
    }, kWhite);
}

void SoundOff(SpritePainter& p) { CrossedOut(p, Speaker); }

void Pencil(SpritePainter& p) {
    const float turn = -kPi / 4;  // the point at the bottom-left
    p.Fill([=](vec2 q) {
        const vec2 r = Sdf::Rotate(q, kCentre, turn);
        const std::array<vec2, 3> tip = {vec2(36, 50), vec2(36, 78), vec2(10, 64)};
        // The pieces are kept apart on purpose of the drawing: about 5 pixels between tip and
        // shaft, and 6 between the shaft's end at 96 and the last piece at 102.
        return Union({Box(r, vec2(42, 50), vec2(96, 78), 3), Box(r, vec2(102, 50), vec2(118, 78), 5), Polygon(r, tip) - 1});
    }, kWhite);
}

}  // namespace

// The names are the keys that Sprite looks up, so a new drawing can be found only once it has an
// entry here.
std::vector<SpriteDefinition> Definitions() {
    std::vector<SpriteDefinition> all;
    all.push_back(Icon("coin", Coin));
    all.push_back(Icon("gem", Gem));
    all.push_back(Icon("key", Key));
    all.push_back(Icon("chest", Chest));
    all.push_back(Icon("gear", Gear));
    all.push_back(Icon("cart", Cart));
    all.push_back(Icon("home", Home));
    all.push_back(Icon("arrow_right", [](SpritePainter& p) { Arrow(p, 0); }));
    all.push_back(Icon("arrow_left", [](SpritePainter& p) { Arrow(p, kPi); }));
    all.push_back(Icon("arrow_up", [](SpritePainter& p) { Arrow(p, -kPi / 2); }));
    all.push_back(Icon("lock", Lock));
    all.push_back(Icon("star", Star));
    all.push_back(Icon("star_broken", BrokenStar));
    all.push_back(Icon("check", Check));
    all.push_back(Icon("video", Video));
    all.push_back(Icon("vibration_on", VibrationOn));
    all.push_back(Icon("vibration_off", VibrationOff));
    all.push_back(Icon("trophy", Trophy));
    all.push_back(Icon("crown", Crown));
    all.push_back(Icon("close", Close));
    all.push_back(Icon("play", Play));
    all.push_back(Icon("flame", Flame));
    all.push_back(Icon("fire", Fire));
    all.push_back(Icon("music_on", MusicOn));
    all.push_back(Icon("music_off", MusicOff));
    all.push_back(Icon("sound_on", SoundOn));
    all.push_back(Icon("sound_off", SoundOff));
    all.push_back(Icon("pencil", Pencil));
    return all;
}

namespace {
void AddIcons() {
    // A local static is initialised on the first call only, even with several threads, so the
    // icons are added once. The comma expression runs the call and then yields true to have a
    // value to store.
    static const bool added = (Platform::SpriteAtlas::AddToShared(Definitions()), true);
    (void)added;
}
} // namespace

const Platform::Sprite* Sprite(std::string_view name) {
    // Comes before the lookup, so the first request for an icon finds the definitions in place.
    AddIcons();
    return Platform::SpriteAtlas::Get(name);
}

void MakeAtlas() {
    AddIcons();
    // Called for its effect, with the result unused; the icons have to be added before it.
    Platform::SpriteAtlas::Shared();
}

}  // namespace Brindo::UI::GameIcons
