#pragma once
#include <type_traits>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenRecord.h"

namespace Platform {

class Object;

// Tweens of any value, through a getter and a setter, and the calls that act on every
// tween of a target. Everything lives in namespace Platform; the frame advances tweens
// after the coroutines (TweenManager::Tick).
//
// The value type comes from the getter: float, glm::vec2, glm::vec3, glm::vec4, Color or
// glm::quat (quaternions take the shortest way). The start value is read when the tween
// starts (after its delay), so a tween made now starts from wherever the value is then.
//
// Shortcuts for other modules' properties are thin wrappers over To with a target, the
// way TransformTweens is written. Because a tween is dropped as soon as its target is
// destroyed, the lambdas may capture the target by reference. For example, in platform/ui:
//
//   Tween UITweens::Fade(CanvasGroup& group, float alpha, float duration) {
//       return Tweens::To([&group] { return group.alpha(); },
//                         [&group](float a) { group.alpha(a); }, alpha, duration)
//           .SetTarget(&group);
//   }
//
// Rule: when the getter or setter touches an object (a component's member, a transform),
// give the tween that object as its target; a tween without a target outlives anything.
// Keep captures small (a pointer or two): small captures are stored without allocating.
class Tweens {
public:
    template <class Getter, class Setter, class V = std::decay_t<std::invoke_result_t<Getter&>>>
    static Tween To(Getter getter, Setter setter, const std::type_identity_t<V>& end, float duration) {
        static_assert(detail::IsTweenable<V>, "tweens take float, glm::vec2/3/4, Color or glm::quat");
        if (!Engine::exists()) return Tween();
        detail::Accessor<V> access{std::function<V()>(std::move(getter)), std::function<void(V)>(std::move(setter))};
        TweenManager& tweens = Engine::Current().GetModule<TweenManager>();
        return Tween(tweens.CreateValue(std::move(access), detail::ToVec4(end), duration));
    }

    // A punch: the value swings away from where it starts toward start + punch and back,
    // smaller each time, and ends where it started. vibrato: swings per second of the
    // duration (at least one out and back); elasticity in [0, 1]: how far each swing
    // goes past the start to the other side (0: never). Vectors move by the offset;
    // quaternions turn by the offset read as Euler degrees.
    template <class Getter, class Setter, class V = std::decay_t<std::invoke_result_t<Getter&>>>
    static Tween Punch(Getter getter, Setter setter, const glm::vec3& punch, float duration, int vibrato = 10,
                       float elasticity = 1.0f) {
        static_assert(detail::IsTweenable<V> && !std::is_same_v<V, Color>, "punches move vectors or rotations");
        if (!Engine::exists()) return Tween();
        detail::Accessor<V> access{std::function<V()>(std::move(getter)), std::function<void(V)>(std::move(setter))};
        TweenManager& tweens = Engine::Current().GetModule<TweenManager>();
        return Tween(tweens.CreatePunch(std::move(access), glm::vec4(punch, 0.0f), duration, vibrato, elasticity));
    }

    // Tweens (not nested in a sequence) whose target is `target`; each returns how many.
    static int Kill(const Object* target, bool complete = false);
    static int Complete(const Object* target);
    static int Pause(const Object* target);
    static int Play(const Object* target);
    // An active, unpaused tween has this target.
    static bool IsTweening(const Object* target);
    static int KillAll(bool complete = false);
    static int ActiveCount();
};

} // namespace Platform
