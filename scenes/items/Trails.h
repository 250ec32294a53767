#pragma once
#include <span>
#include <string_view>

#include "platform/math/Color.h"
#include "platform/particles/ParticleModules.h"

namespace Platform {
class ParticleSystem;
class Transform;
}

namespace Brindo::Trails {

// The particle of a trail, drawn once into a texture of its own.
enum class Mote { Puff, Spark, Heart, Star, Bubble, Leaf, Snowflake, Note, Coin, Bolt, Confetti };

// How a trail's particles look and move.
struct Look {
    std::string_view name;  // the template's
    Mote mote = Mote::Puff;
    Platform::Color color;                         // at birth
    Platform::Color middle, end;                   // over the particle's life (alpha fades out)
    Platform::ParticleRange size{0.1f, 0.2f};
    Platform::ParticleRange lifetime{0.5f, 0.8f};
    float rate = 40.0f;                            // particles per second
    Platform::ParticleRange speed{0.5f, 1.5f};
    float gravity = 0.0f;                          // negative floats up
    bool additive = false;
};

// The template of the trail every rider has from the start.
inline constexpr std::string_view kDefault = "trail_dust";

const Look& Find(std::string_view name);
std::span<const Look> All();

// Sets up `ps` to leave the trail behind a moving object: world space, looping, spraying
// backwards from a small disc. Stays stopped until played.
void Configure(Platform::ParticleSystem& ps, const Look& look);

// Registers per trail a template of a one-shot swoosh: the trail drawn around its parent's
// centre over about a second and a half, after which the object removes itself (or, with
// its stop action set to disable, switches itself off, to play again when switched on).
void Register();

// Where a swoosh is at `t` from 0 to 1, in its parent's frame: round the front at a
// metre, from behind on the left to behind on the right, highest in the middle.
glm::vec3 SwooshPoint(float t);
inline constexpr float kSwooshDuration = 1.4f;

} // namespace Brindo::Trails
