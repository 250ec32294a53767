#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "gameplay/rider/RiderAnimator.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace Platform {
class Animator;
class BezierSpline;
class BezierWalker;
class Collider;
class GameObject;
class ParticleSystem;
class Rigidbody;
class TextLabel3D;
class Transform;
} // namespace Platform

namespace Brindo {

class AnimationHandler;
class Portal;
class Ragdoll;
class SplineChanger;
class SplineConfig;
struct GameSettings;

// The rider: travels along the level's roads on its walker at its speed, steers sideways
// within the road's width from drags, leans into curves and drags, reacts to the trigger
// volumes it enters (gates, switches, crashers, jumps and landings), shows its speed above
// it, crashes into a ragdoll and wins at the end of the last road (at the end of any other
// road it has nowhere to go, and crashes).
class PlayerController : public Platform::Behaviour {
public:
    enum class Direction : int32_t { Forward = 0, Left = 1, Right = 2 };

    // Raised at a rider's first crash.
    static inline Platform::Event<> onPlayerCrashed;
    // Raised when a rider on the ground is thrown into the air.
    static inline Platform::Event<> onPlayerJumped;
    // Raised when a rider in the air starts a trick (each take-off plays one).
    static inline Platform::Event<> onPlayerTrick;
    // Raised when a rider in the air comes down on the road.
    static inline Platform::Event<> onPlayerLanded;

    // Trick names: each an animator trigger and a state of the base layer.
    static constexpr std::array<std::string_view, 6> m_anims = RiderAnimator::kTricks;

    PlayerController();
    ~PlayerController() override;

    // Authored references (the rider template sets them).
    void walker(Platform::BezierWalker* value);
    void movingWidth(Platform::Transform* value);
    void canvas(Platform::GameObject* value);
    void speedText(Platform::TextLabel3D* value);
    void rb(Platform::Rigidbody* value);
    void collider(Platform::Collider* value);
    void animator(Platform::Animator* value);
    void ragdoll(Ragdoll* value);
    void pelvisRigidbody(Platform::Rigidbody* value);
    void autoLeanTransform(Platform::Transform* value);
    void manualLeanTransform(Platform::Transform* value);
    void particleSystem(Platform::ParticleSystem* value);

    Platform::BezierWalker* walker() const;
    Platform::Transform* movingWidth() const;
    Platform::GameObject* canvas() const;
    Platform::TextLabel3D* speedText() const;
    Platform::Rigidbody* rb() const;
    Platform::Collider* collider() const;
    Platform::Animator* animator() const;
    Ragdoll* ragdoll() const;
    Platform::Rigidbody* pelvisRigidbody() const;
    Platform::Transform* autoLeanTransform() const;
    Platform::Transform* manualLeanTransform() const;
    Platform::ParticleSystem* particleSys() const;

    // Current speed in displayed units (the number before " mph"). Writing it stores the
    // value only; SetSpeed also updates the walker, the animator and the text.
    float speed() const { return m_speed; }
    void speed(float value) { m_speed = value; }

    bool crashed() const { return m_crashed; }
    bool inAir() const { return m_inAir; }
    bool rideEnded() const { return m_rideEnded; }
    // A trick is playing.
    bool inAnim() const;
    const std::shared_ptr<AnimationHandler>& currentAnim() const { return m_currentAnim; }
    SplineConfig* currentSplineConfig() const;
    // The spline being ridden (the walker's).
    Platform::BezierSpline* currentSpline() const;
    // The text shown now, e.g. "15 mph".
    std::string shownSpeedText() const;

    static const GameSettings& gameConfig();

    // Prepares the rider on its first road: canvas hidden, walker on `spline`.
    void Init(Platform::BezierSpline* spline);
    // Starts riding at the configured start speed with drag steering on.
    void Activate();
    // Sets the speed (walker pace and "RideSpeed" by RiderRules) and
    // counts the text from the old whole value to the new one, or shows it at once.
    void SetSpeed(float speed, bool instant);
    // Moves onto the switch's new road, keeping the rider's place on screen.
    void ChangeSpline(SplineChanger& splineChanger);
    // Ragdoll, eject, crash camera; the level fails 3 s after the first crash.
    void Crash();
    // Back on the road after a crash, upright and riding: a little before the place that
    // crashed it, at least as fast as the switch there asks, with steering and the speed on.
    void Revive();
    void InAir();
    void OnGround();
    // Steers by a drag (ignored in the air), clamped to the road's allowed width.
    void OnDrag(glm::vec2 delta);
    // Where the road ahead turns.
    Direction GetDirection() const;
    // Tilts `leanTransform` to ±15° about z and back.
    void Lean(bool left, Platform::Transform* leanTransform);
    // Starts a random trick.
    void StartAnim();
    // Unsigned angle in degrees, positive when (from × to).y < 0; 0 for a zero vector.
    static float Angle(const glm::vec3& from, const glm::vec3& to);

    void Update() override;
    void OnTriggerEnter(Platform::Collider& other) override;
    void OnDestroy() override;

private:
    Platform::Coroutine SpeedTextCR(int from, int to, bool instant);
    Platform::Coroutine DeathCR();
    Platform::Coroutine UnCloseUpCR();
    // At the end of a road that leads nowhere: the rider crashes unless something moved it on.
    Platform::Coroutine DeadEndCR(Platform::BezierSpline* road);
    void ShowSpeed(int value);
    void ShowCanvas();
    bool closeUpLive() const;
    void SetSplineConfig(Platform::BezierSpline* spline);
    void OnPathCompleted();
    void SubscribeDrag();
    float allowedWidth() const;

    Platform::Ref<Platform::BezierWalker> m_walker;
    Platform::Ref<Platform::Transform> m_movingWidth;
    Platform::Ref<Platform::GameObject> m_canvas;
    Platform::Ref<Platform::TextLabel3D> m_speedText;
    Platform::Ref<Platform::Rigidbody> m_rb;
    Platform::Ref<Platform::Collider> m_collider;
    Platform::Ref<Platform::Animator> m_animator;
    Platform::Ref<Ragdoll> m_ragdoll;
    Platform::Ref<Platform::Rigidbody> m_pelvisRigidbody;
    Platform::Ref<Platform::Transform> m_autoLeanTransform;
    Platform::Ref<Platform::Transform> m_manualLeanTransform;
    Platform::Ref<Platform::ParticleSystem> m_particleSystem;

    Platform::Ref<SplineConfig> m_currentSplineConfig;
    Platform::Ref<SplineChanger> m_lastSplineChanger;  // the switch that led onto this road
    float m_speed = 0.0f;
    bool m_crashed = false;
    bool m_inAir = false;
    bool m_rideEnded = false; // the end of the last road was reached
    std::shared_ptr<AnimationHandler> m_currentAnim;

    Platform::Subscription m_dragSubscription;
    Platform::Subscription m_pathSubscription;
    Platform::CoroutineHandle m_speedCount;
    Platform::CoroutineHandle m_death, m_deadEnd;
};

} // namespace Brindo
