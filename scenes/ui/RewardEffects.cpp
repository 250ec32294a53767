/*
 * Makes the reusable parts of reward screens: a painted sunburst sprite, two one-shot particle
 * bursts, the binding that lets clips drive a canvas group's alpha, and a four-state show and hide
 * animator. Both bursts start from the same silent emitter, which a caller has to play, and add
 * their own speed, shape and colours. The animator gets its clips from the caller and moves on two
 * triggers.
 */
#include "scenes/ui/RewardEffects.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/AnimatedProperties.h"
#include "platform/animation/AnimatorControllerBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/math/Gradient.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/sprites/Sdf.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "scenes/ui/PaintedSprite.h"
#include "ui/framework/UIStyle.h"

namespace Brindo::RewardEffects {
namespace {

using Platform::Color;
using Platform::GameObject;
using Platform::ParticleSystem;
using Platform::UI::RectTransform;

// 90 * 9.81 is about 883 units per second squared; a piece thrown straight up at 883 turns after
// one second, some 440 units up.
constexpr float kConfettiGravity = 90.0f;  // times 9.81 canvas units per second squared

// The common base of both bursts: it neither loops nor plays by itself, and leaves lifetime,
// speed, size and shape to the caller.
ParticleSystem* Emitter(RectTransform* parent, const std::string& name, int count) {
    GameObject* go = GameObject::Create<RectTransform>(name, parent);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->main.duration = 0.2f;
    ps->main.loop = false;
    ps->main.playOnAwake = false;
    ps->main.maxParticles = count;
    // With no steady rate, the particles come from the single burst at time 0, and maxParticles is
    // the same count, so the whole burst fits.
    ps->emission.rateOverTime = 0.0f;
    ps->emission.bursts = {Platform::ParticleBurst{0.0f, count, 1, 0.01f}};
    ps->Reserve();  // built with a hidden screen
    return ps;
}

} // namespace

const Platform::Sprite* SunRays() {
    constexpr int kSide = 256;
    constexpr int kRayCount = 12;
    return PaintedSprite("gift_rays", kSide, kSide, [](Platform::SpritePainter& p) {
        const glm::vec2 c(kSide * 0.5f);
        // The radius is 127, one pixel short of the sprite's half side, which keeps the circle's
        // edge off the border.
        p.FillWith([c](glm::vec2 q) { return Platform::Sdf::Circle(q, c, kSide * 0.5f - 1.0f); },
                   [c](glm::vec2 q) {
                       const glm::vec2 d = q - c;
                       const float r = glm::length(d) / (kSide * 0.5f);
                       // The cosine runs through twelve periods around the circle, one per ray: 1
                       // along a ray's middle, 0 halfway between two.
                       const float ray = 0.5f + 0.5f * std::cos(float(kRayCount) * std::atan2(d.y, d.x));
                       // Sharpens the wave into rays with soft sides: 0 up to 0.35, 1 from 0.65.
                       const float band = std::clamp((ray - 0.35f) / 0.3f, 0.0f, 1.0f);
                       const float fade = std::clamp(1.0f - r, 0.0f, 1.0f);
                       // Alpha falls with the square of the distance left to the rim. Halfway out
                       // it is 0.25 on a ray and 0.0625 between rays, where a quarter of the
                       // strength remains.
                       return glm::vec4(1.0f, 1.0f, 1.0f, fade * (0.25f + 0.75f * band) * fade);
                   });
    });
}

ParticleSystem* SparkBurst(RectTransform* parent, const std::string& name, int count, float speed, float size,
                           const Color& color) {
    ParticleSystem* ps = Emitter(parent, name, count);
    ps->main.startLifetime = {0.5f, 0.9f};
    ps->main.startSpeed = {0.35f * speed, speed};
    ps->main.startSize = {0.45f * size, size};
    ps->main.startColor = color;
    ps->shape.type = Platform::ParticleShapeType::Sphere;
    ps->shape.radius = 40.0f;
    ps->colorOverLifetime.enabled = true;
    // A spark is white at birth, has its own colour at 35% of its life, then turns orange; it
    // stays opaque until 60% and fades out after that.
    ps->colorOverLifetime.gradient = Platform::Gradient(
        {{Color::white, 0.0f}, {color, 0.35f}, {Color(1.0f, 0.55f, 0.25f), 1.0f}},
        {{1.0f, 0.0f}, {1.0f, 0.6f}, {0.0f, 1.0f}});
    return ps;
}

ParticleSystem* Confetti(RectTransform* parent, const std::string& name, int count, float speed) {
    ParticleSystem* ps = Emitter(parent, name, count);
    ps->main.startLifetime = {1.2f, 2.0f};
    ps->main.startSpeed = {0.5f * speed, speed};
    ps->main.startSize = {18.0f, 34.0f};
    ps->main.gravityModifier = kConfettiGravity;
    ps->shape.type = Platform::ParticleShapeType::Cone;
    ps->shape.angle = 40.0f;
    ps->shape.radius = 60.0f;
    // Cones throw along +z; turned so the confetti goes up the screen.
    ps->transform()->localEulerAngles(glm::vec3(-90.0f, 0.0f, 0.0f));
    ps->colorOverLifetime.enabled = true;
    // The colours run over a piece's life, so pieces thrown together change together, from pink to
    // green.
    ps->colorOverLifetime.gradient = Platform::Gradient(
        {{Color(1.0f, 0.35f, 0.45f), 0.0f}, {UI::Style::kSelected, 0.3f}, {Color(0.35f, 0.85f, 1.0f), 0.6f},
         {Color(0.5f, 1.0f, 0.45f), 1.0f}},
        {{1.0f, 0.0f}, {1.0f, 0.8f}, {0.0f, 1.0f}});
    return ps;
}

void RegisterAnimatedAlpha() {
    Platform::AnimatedProperties::RegisterFloat<Platform::UI::CanvasGroup>(
        kAlpha, [](Platform::UI::CanvasGroup& g) { return g.alpha(); },
        [](Platform::UI::CanvasGroup& g, float v) { g.alpha(v); });
}

// No transition leads back to "Hidden": after a hide the animator rests in the hide state, so that
// clip's last frame has to leave the screen hidden.
Platform::AnimatorControllerPtr ShowHideController(const std::string& name, Platform::AnimationClipPtr hidden,
                                                   Platform::AnimationClipPtr show, Platform::AnimationClipPtr shown,
                                                   Platform::AnimationClipPtr hide) {
    Platform::AnimatorControllerBuilder b(name);
    b.Trigger(kShow).Trigger(kHide);
    b.State("Hidden", std::move(hidden)).Default();
    b.State(kShow, std::move(show));
    b.State("Shown", std::move(shown));
    b.State(kHide, std::move(hide));
    // Starting from any state lets a show cut into a running hide, and the other way round; a
    // duration of 0 switches without blending.
    b.AnyState(kShow).If(kShow).Duration(0.0f);
    // Exit time 1 waits until the show clip has played through once.
    b.Transition(kShow, "Shown").ExitTime(1.0f).Duration(0.0f);
    b.AnyState(kHide).If(kHide).Duration(0.0f);
    return b.Build();
}

} // namespace Brindo::RewardEffects
