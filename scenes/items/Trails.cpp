/*
 * Holds the table of trail looks and turns a look into a working particle system. Configure sets
 * up a looping emitter that does not start by itself; for the templates, BuildSwoosh calls it
 * first, then changes the result to a single timed run and adds SwooshMotion, which moves the
 * object along SwooshPoint. Each look's mote is painted by PaintMote and reaches the material
 * through MoteTexture. Register must run before a swoosh can be made by its trail's name.
 */
#include "scenes/items/Trails.h"

#include <array>
#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/math/Ease.h"
#include "platform/mesh/Material.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/sprites/Sdf.h"
#include "platform/tween/Tweens.h"
#include "scenes/items/SwooshMotion.h"
#include "scenes/ui/PaintedSprite.h"

namespace Brindo::Trails {
namespace {

using Platform::Color;
using glm::vec2;
using glm::vec4;
namespace Sdf = Platform::Sdf;

// PaintMote's shapes are given in fixed distances from the centre, 32, and reach about 30 out.
// Another side length would not scale them; a smaller one would cut them off.
constexpr int kMoteSide = 64;
// The swoosh circles its stand: from behind on one side, round the front, to behind on the
// other, rising in the middle, so it reads the same however the stand has turned.
constexpr float kSwooshRadius = 1.0f;
// Both sides together make 300 degrees, so a gap of 60 stays open behind.
constexpr float kSwooshSweep = 150.0f;  // degrees to each side of the front
constexpr float kSwooshBase = 0.5f;
constexpr float kSwooshRise = 0.4f;

// The first row is what Find returns for an unknown name, and Register's builders keep references
// to the rows, so the table has to stay in static storage.
const std::array<Look, 15> kTrails = {{
    {"trail_dust", Mote::Puff, {0.78f, 0.7f, 0.58f}, {0.7f, 0.62f, 0.52f}, {0.6f, 0.55f, 0.5f}, {0.12f, 0.28f}, {0.5f, 0.9f},
     35.0f, {0.4f, 1.0f}, -0.02f, false},
    {"trail_sparks", Mote::Spark, {1.0f, 0.95f, 0.6f}, {1.0f, 0.7f, 0.2f}, {1.0f, 0.3f, 0.05f}, {0.06f, 0.14f}, {0.3f, 0.6f},
     70.0f, {1.5f, 3.0f}, 0.35f, true},
    {"trail_rainbow", Mote::Puff, {1.0f, 0.25f, 0.3f}, {0.35f, 1.0f, 0.4f}, {0.45f, 0.35f, 1.0f}, {0.16f, 0.24f}, {0.6f, 0.8f},
     70.0f, {0.3f, 0.6f}, 0.0f, false},
    {"trail_hearts", Mote::Heart, {1.0f, 0.35f, 0.55f}, {1.0f, 0.5f, 0.7f}, {1.0f, 0.75f, 0.85f}, {0.12f, 0.22f}, {0.6f, 1.0f},
     22.0f, {0.5f, 1.2f}, -0.08f, false},
    {"trail_stars", Mote::Star, {1.0f, 0.9f, 0.3f}, {1.0f, 0.95f, 0.6f}, {1.0f, 1.0f, 1.0f}, {0.12f, 0.22f}, {0.5f, 0.9f},
     28.0f, {0.6f, 1.4f}, 0.05f, true},
    {"trail_flames", Mote::Puff, {1.0f, 0.9f, 0.4f}, {1.0f, 0.45f, 0.1f}, {0.7f, 0.1f, 0.05f}, {0.14f, 0.3f}, {0.3f, 0.55f},
     80.0f, {0.8f, 1.8f}, -0.25f, true},
    {"trail_bubbles", Mote::Bubble, {0.6f, 0.9f, 1.0f}, {0.7f, 0.95f, 1.0f}, {0.9f, 1.0f, 1.0f}, {0.1f, 0.24f}, {0.7f, 1.2f},
     25.0f, {0.3f, 0.8f}, -0.1f, false},
    {"trail_lightning", Mote::Bolt, {0.7f, 0.9f, 1.0f}, {0.5f, 0.7f, 1.0f}, {0.8f, 0.5f, 1.0f}, {0.14f, 0.26f}, {0.15f, 0.3f},
     45.0f, {1.0f, 2.5f}, 0.0f, true},
    {"trail_leaves", Mote::Leaf, {0.4f, 0.8f, 0.25f}, {0.6f, 0.75f, 0.2f}, {0.85f, 0.55f, 0.15f}, {0.12f, 0.2f}, {0.8f, 1.3f},
     18.0f, {0.4f, 1.0f}, 0.12f, false},
    {"trail_snow", Mote::Snowflake, {1.0f, 1.0f, 1.0f}, {0.85f, 0.93f, 1.0f}, {0.75f, 0.88f, 1.0f}, {0.1f, 0.2f}, {0.8f, 1.3f},
     25.0f, {0.2f, 0.7f}, 0.05f, false},
    {"trail_confetti", Mote::Confetti, {1.0f, 0.3f, 0.4f}, {0.3f, 0.8f, 1.0f}, {0.5f, 1.0f, 0.4f}, {0.08f, 0.14f}, {0.7f, 1.1f},
     45.0f, {1.0f, 2.2f}, 0.25f, false},
    {"trail_music", Mote::Note, {0.35f, 0.3f, 0.95f}, {0.75f, 0.35f, 0.95f}, {0.95f, 0.4f, 0.7f}, {0.14f, 0.22f}, {0.7f, 1.1f},
     14.0f, {0.4f, 0.9f}, -0.1f, false},
    {"trail_smoke", Mote::Puff, {0.35f, 0.35f, 0.4f}, {0.25f, 0.25f, 0.3f}, {0.15f, 0.15f, 0.18f}, {0.2f, 0.38f}, {0.7f, 1.1f},
     40.0f, {0.2f, 0.6f}, -0.06f, false},
    {"trail_coins", Mote::Coin, {1.0f, 0.82f, 0.2f}, {1.0f, 0.75f, 0.15f}, {1.0f, 0.9f, 0.45f}, {0.12f, 0.2f}, {0.6f, 0.9f},
     20.0f, {1.0f, 2.0f}, 0.45f, false},
    {"trail_ghost", Mote::Puff, {0.75f, 0.65f, 1.0f}, {0.55f, 0.45f, 0.95f}, {0.35f, 0.25f, 0.7f}, {0.16f, 0.3f}, {0.7f, 1.2f},
     35.0f, {0.2f, 0.5f}, -0.12f, true},
}};

// Star points around a centre.
template <size_t N>
std::array<vec2, N> StarPoints(vec2 centre, float outer, float inner) {
    std::array<vec2, N> points;
    // Corners alternate between the outer and inner radius, so N must be even and gives N / 2
    // tips: 10 makes a five-pointed star, 8 the spark's four. Corner 0 is at angle 0, straight
    // toward -y.
    for (size_t i = 0; i < N; ++i) {
        const float a = float(i) * 3.14159265f * 2.0f / float(N);
        const float r = i % 2 ? inner : outer;
        points[i] = centre + r * vec2(std::sin(a), -std::cos(a));
    }
    return points;
}

// Paints in white and greys only, so the hue comes from the look's colours and several trails can
// use one mote.
void PaintMote(Platform::SpritePainter& p, Mote mote) {
    const vec4 white(1.0f);
    const vec2 c(kMoteSide * 0.5f);
    switch (mote) {
    case Mote::Puff: p.FillSoft([c](vec2 q) { return Sdf::Circle(q, c, 14.0f); }, white, 16.0f); break;
    case Mote::Spark: {
        const auto star = StarPoints<8>(c, 30.0f, 5.0f);
        p.FillSoft([&](vec2 q) { return Sdf::Polygon(q, star); }, white, 3.0f);
        break;
    }
    case Mote::Heart:
        p.Fill([c](vec2 q) {
            // The lobes reach 24 to each side and the triangle starts at 23, so the outline runs
            // on from one to the other; its tip is toward +y, which is down in the sprite.
            const float lobes = Sdf::Union(Sdf::Circle(q, c + vec2(-11, -8), 13.0f), Sdf::Circle(q, c + vec2(11, -8), 13.0f));
            const std::array<vec2, 3> tip = {c + vec2(-23, -2), c + vec2(23, -2), c + vec2(0, 26)};
            return Sdf::Union(lobes, Sdf::Polygon(q, tip));
        }, white);
        break;
    case Mote::Star: {
        const auto star = StarPoints<10>(c, 29.0f, 12.0f);
        p.Fill([&](vec2 q) { return Sdf::Polygon(q, star); }, white);
        break;
    }
    case Mote::Bubble:
        p.Fill([c](vec2 q) { return Sdf::Stroke(Sdf::Circle(q, c, 24.0f), 3.0f); }, white);
        p.Fill([c](vec2 q) { return Sdf::Circle(q, c + vec2(-9, -9), 5.0f); }, white);
        p.Fill([c](vec2 q) { return Sdf::Circle(q, c, 22.0f); }, vec4(1.0f, 1.0f, 1.0f, 0.25f));
        break;
    case Mote::Leaf:
        p.Fill([c](vec2 q) {
            return Sdf::Intersect(Sdf::Circle(q, c + vec2(-14, 14), 34.0f), Sdf::Circle(q, c + vec2(14, -14), 34.0f));
        }, white);
        p.Fill([c](vec2 q) { return Sdf::Segment(q, c + vec2(-17, 17), c + vec2(17, -17), 1.5f); }, vec4(0.6f, 0.6f, 0.6f, 1.0f));
        break;
    case Mote::Snowflake:
        p.Fill([c](vec2 q) {
            // Starts farther away than any arm, so the first union simply takes the arm. Three
            // lines through the centre, 60 degrees apart, give the six points.
            float d = 1e9f;
            for (int i = 0; i < 3; ++i) {
                const float a = float(i) * 3.14159265f / 3.0f;
                const vec2 arm(std::cos(a) * 27.0f, std::sin(a) * 27.0f);
                d = Sdf::Union(d, Sdf::Segment(q, c - arm, c + arm, 3.0f));
            }
            return d;
        }, white);
        break;
    case Mote::Note:
        p.Fill([c](vec2 q) {
            // The head reaches x = -8 + 11 = 3 and so touches the stem at x = 2.
            return Sdf::Union({Sdf::Circle(q, c + vec2(-8, 16), 11.0f), Sdf::Segment(q, c + vec2(2, 16), c + vec2(2, -24), 3.0f),
                               Sdf::Segment(q, c + vec2(2, -24), c + vec2(18, -14), 4.0f)});
        }, white);
        break;
    case Mote::Coin:
        p.Fill([c](vec2 q) { return Sdf::Circle(q, c, 27.0f); }, vec4(0.85f, 0.85f, 0.85f, 1.0f));
        // Painted over the darker disc, this leaves a rim 7 wide; the bar then goes on top, so the
        // order matters.
        p.Fill([c](vec2 q) { return Sdf::Circle(q, c, 20.0f); }, white);
        p.Fill([c](vec2 q) { return Sdf::Box(q, c + vec2(-4, -12), c + vec2(4, 12), 3.0f); }, vec4(0.8f, 0.8f, 0.8f, 1.0f));
        break;
    case Mote::Bolt: {
        const std::array<vec2, 6> bolt = {c + vec2(6, -30), c + vec2(-14, 4), c + vec2(0, 4),
                                          c + vec2(-6, 30), c + vec2(14, -6), c + vec2(0, -6)};
        p.FillSoft([&](vec2 q) { return Sdf::Polygon(q, bolt); }, white, 2.0f);
        break;
    }
    case Mote::Confetti: p.Fill([c](vec2 q) { return Sdf::Box(q, c + vec2(-10, -18), c + vec2(10, 18), 2.0f); }, white); break;
    }
}

Platform::TexturePtr MoteTexture(Mote mote) {
    const std::string name = "trail_mote_" + std::to_string(int(mote));
    // The name depends on the mote alone, so trails with the same mote ask for the same sprite.
    // Without a sprite the texture is null.
    const Platform::Sprite* sprite =
        PaintedSprite(name, kMoteSide, kMoteSide, [mote](Platform::SpritePainter& p) { PaintMote(p, mote); });
    return sprite ? sprite->texture : nullptr;
}

void BuildSwoosh(Platform::GameObject& root, const Look& look) {
    auto* ps = root.AddComponent<Platform::ParticleSystem>();
    Configure(*ps, look);
    // These lines must follow Configure, which sets looping, a duration of 1 and no automatic
    // start.
    ps->main.loop = false;
    ps->main.duration = kSwooshDuration;
    ps->main.playOnAwake = true;
    ps->main.stopAction = Platform::ParticleStopAction::Destroy;
    root.AddComponent<SwooshMotion>();
}

} // namespace

const Look& Find(std::string_view name) {
    for (const Look& look : kTrails)
        if (look.name == name) return look;
    return kTrails.front();
}

std::span<const Look> All() { return kTrails; }

// At t = 0 the angle is -150 degrees, giving about (-0.5, 0.5, -0.87); at 0.5 it is (0, 0.9, 1),
// in front and highest; at 1 it is (0.5, 0.5, -0.87).
glm::vec3 SwooshPoint(float t) {
    const float angle = glm::radians(glm::mix(-kSwooshSweep, kSwooshSweep, t));
    return {kSwooshRadius * std::sin(angle), kSwooshBase + kSwooshRise * std::sin(t * 3.14159265f),
            kSwooshRadius * std::cos(angle)};
}

void Configure(Platform::ParticleSystem& ps, const Look& look) {
    ps.main.duration = 1.0f;
    ps.main.loop = true;
    ps.main.playOnAwake = false;
    ps.main.startLifetime = look.lifetime;
    ps.main.startSpeed = look.speed;
    ps.main.startSize = look.size;
    ps.main.startColor = look.color;
    ps.main.gravityModifier = look.gravity;
    // In world space the motes stay where they were let go while the emitter moves on, which is
    // what draws the trail.
    ps.main.simulationSpace = Platform::ParticleSimulationSpace::World;
    // About as many motes as can be alive at once, plus a margin of 16: a rate of 35 and a longest
    // life of 0.9 give 31 + 16 = 47.
    ps.main.maxParticles = int(look.rate * look.lifetime.max) + 16;
    ps.emission.rateOverTime = look.rate;
    ps.shape.type = Platform::ParticleShapeType::Cone;
    ps.shape.angle = 18.0f;
    ps.shape.radius = 0.12f;
    ps.shape.rotation = {-10.0f, 180.0f, 0.0f};  // backward and a little up
    ps.colorOverLifetime.enabled = true;
    // Colours relative to the start colour's, which the gradient multiplies.
    const auto over = [&](const Color& c) {
        // A start blue of 0.4 and a middle blue of 0.1 give 0.25, and 0.4 * 0.25 is the wanted 0.1
        // again. The floor of 0.01 prevents a division by zero for a start colour without that
        // channel. A ratio can exceed 1 when a channel brightens.
        return Color(c.r / std::max(look.color.r, 0.01f), c.g / std::max(look.color.g, 0.01f), c.b / std::max(look.color.b, 0.01f));
    };
    // The second list is the opacity: full until 0.6 of a mote's life, then fading to nothing at
    // its end.
    ps.colorOverLifetime.gradient = Platform::Gradient({{Color::white, 0.0f}, {over(look.middle), 0.5f}, {over(look.end), 1.0f}},
                                                       {{1.0f, 0.0f}, {1.0f, 0.6f}, {0.0f, 1.0f}});
    ps.material = std::make_shared<Platform::Material>(look.additive ? "Particles/Additive" : "Particles/Alpha",
                                                       std::string(look.name));
    ps.material->mainTexture(MoteTexture(look.mote));
}

// Each builder holds a reference to its row, not a copy, which works because the table lives as
// long as the program.
void Register() {
    for (const Look& look : kTrails)
        Platform::Templates::Register(std::string(look.name), [&look](Platform::GameObject& root) { BuildSwoosh(root, look); });
}

} // namespace Brindo::Trails
