/*
 * Takes the rider through a level: riding, steering, gates, road changes, jumps, crash and
 * revival. The walker carries the root along the current spline while drags shift m_movingWidth
 * sideways, and the tags of touched triggers choose what happens next. Init hands over the road,
 * then Activate starts speed and steering. Start, gates and revival all change the speed through
 * SetSpeed, which keeps walker, text and animation in step. The flags m_crashed, m_inAir and
 * m_rideEnded decide what later events may do, and Revive has to undo what Crash and DeathCR did.
 */
#include "gameplay/rider/PlayerController.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/AnimationHandler.h"
#include "app/ApplicationManager.h"
#include "gameplay/FeedbackManager.h"
#include "gameplay/GameManager.h"
#include "gameplay/Level.h"
#include "gameplay/Tags.h"
#include "gameplay/input/SlideArea.h"
#include "gameplay/rider/Ragdoll.h"
#include "gameplay/rider/RiderRules.h"
#include "platform/mesh/MeshRenderer.h" // before Portal.h, which holds a handle to one
#include "gameplay/track/Portal.h"
#include "gameplay/track/SplineChanger.h"
#include "gameplay/track/SplineConfig.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/spline/BezierSpline.h"
#include "platform/spline/BezierWalker.h"
#include "platform/text/TextLabel3D.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"

namespace Brindo {

using Platform::Transform;

namespace {

// Whole part of a speed, toward zero; out-of-range and NaN speeds are held to what an int
// can show instead of overflowing.
int Truncate(float value) {
    // NaN is the one value unequal to itself; it would pass through the clamp, and casting it to
    // int is undefined.
    if (!(value == value)) return 0;
    // Just under the largest 32-bit int, 2147483647, and exact enough as a float to stay below it.
    constexpr float kLimit = 2.0e9f;
    return int(std::clamp(value, -kLimit, kLimit));
}

// Offsets below this length count as no offset at all.
constexpr float kDegenerateLength = 1.0e-3f;
// Shortest chord between the rider and the road that still gives a usable heading.
constexpr float kMinReferenceLength = 1.0e-2f;
// A revived rider starts this far (world units) before where it crashed.
constexpr float kReviveBackUp = 2.0f;

} // namespace

PlayerController::PlayerController() = default;
PlayerController::~PlayerController() = default;

// ---- references ----------------------------------------------------------------------------

void PlayerController::walker(Platform::BezierWalker* value) { m_walker = value; }
void PlayerController::movingWidth(Transform* value) { m_movingWidth = value; }
void PlayerController::canvas(Platform::GameObject* value) { m_canvas = value; }
void PlayerController::speedText(Platform::TextLabel3D* value) { m_speedText = value; }
void PlayerController::rb(Platform::Rigidbody* value) { m_rb = value; }
void PlayerController::collider(Platform::Collider* value) { m_collider = value; }
void PlayerController::animator(Platform::Animator* value) { m_animator = value; }
void PlayerController::ragdoll(Ragdoll* value) { m_ragdoll = value; }
void PlayerController::pelvisRigidbody(Platform::Rigidbody* value) { m_pelvisRigidbody = value; }
void PlayerController::autoLeanTransform(Transform* value) { m_autoLeanTransform = value; }
void PlayerController::manualLeanTransform(Transform* value) { m_manualLeanTransform = value; }
void PlayerController::particleSystem(Platform::ParticleSystem* value) { m_particleSystem = value; }

Platform::BezierWalker* PlayerController::walker() const { return m_walker.get(); }
Transform* PlayerController::movingWidth() const { return m_movingWidth.get(); }
Platform::GameObject* PlayerController::canvas() const { return m_canvas.get(); }
Platform::TextLabel3D* PlayerController::speedText() const { return m_speedText.get(); }
Platform::Rigidbody* PlayerController::rb() const { return m_rb.get(); }
Platform::Collider* PlayerController::collider() const { return m_collider.get(); }
Platform::Animator* PlayerController::animator() const { return m_animator.get(); }
Ragdoll* PlayerController::ragdoll() const { return m_ragdoll.get(); }
Platform::Rigidbody* PlayerController::pelvisRigidbody() const { return m_pelvisRigidbody.get(); }
Transform* PlayerController::autoLeanTransform() const { return m_autoLeanTransform.get(); }
Transform* PlayerController::manualLeanTransform() const { return m_manualLeanTransform.get(); }
Platform::ParticleSystem* PlayerController::particleSys() const { return m_particleSystem.get(); }

// The handle stays set after a trick ends, so its finished flag has to be asked as well.
bool PlayerController::inAnim() const { return m_currentAnim && !m_currentAnim->finished; }

SplineConfig* PlayerController::currentSplineConfig() const { return m_currentSplineConfig.get(); }

Platform::BezierSpline* PlayerController::currentSpline() const {
    return m_walker ? m_walker->spline() : nullptr;
}

std::string PlayerController::shownSpeedText() const { return m_speedText ? m_speedText->text() : std::string(); }

const GameSettings& PlayerController::gameConfig() {
    // Stands in while no application manager exists; being static, it keeps the returned reference
    // valid.
    static const GameSettings defaults;
    return ApplicationManager::isInitialized() ? ApplicationManager::config().game : defaults;
}

float PlayerController::allowedWidth() const {
    // This is a half width: OnDrag holds the offset between minus and plus this value.
    return m_currentSplineConfig ? m_currentSplineConfig->allowedWidth : RiderRules::kDefaultWidth;
}

// ---- riding ---------------------------------------------------------------------------------

void PlayerController::SetSplineConfig(Platform::BezierSpline* spline) {
    m_currentSplineConfig = spline ? spline->gameObject()->GetComponent<SplineConfig>() : nullptr;
    if (spline && !m_currentSplineConfig)
        Platform::Log::Warning("PlayerController - road \"" + spline->gameObject()->name() +
                               "\" has no SplineConfig; riding it with the default width");
}

void PlayerController::Init(Platform::BezierSpline* spline) {
    if (m_canvas) m_canvas->SetActive(false);
    if (m_walker) {
        m_walker->spline(spline);
        // The callback captures this, so the subscription is kept for OnDestroy to cancel.
        m_pathSubscription = m_walker->onPathCompleted.Subscribe([this] { OnPathCompleted(); });
    }
    SetSplineConfig(spline);
}

void PlayerController::OnPathCompleted() {
    if (!m_currentSplineConfig || !m_currentSplineConfig->terminus) {
        // Reaching the end of a road that is not the last is no crash yet: a switch may still move
        // the rider to another road during the wait, which DeadEndCR checks afterwards.
        if (!m_crashed) m_deadEnd = StartCoroutine(DeadEndCR(currentSpline()));
        return;
    }
    // The ride is over: the won shot looks from the front, where the speed reads for nobody.
    m_rideEnded = true;
    if (m_canvas) m_canvas->SetActive(false);
    if (GameManager* manager = GameManager::Instance()) manager->LevelWon();
    if (m_animator) m_animator->SetTrigger(RiderAnimator::kInAir);
}

void PlayerController::SubscribeDrag() {
    // The event is static and can outlive this rider, while the callback captures this; the
    // subscription must therefore be cancelled before the rider goes.
    m_dragSubscription = InputControllers::SlideArea::onDragAction.Subscribe([this](glm::vec2 delta) { OnDrag(delta); });
}

void PlayerController::Activate() {
    if (m_canvas) m_canvas->SetActive(true);
    // Subscribed here and not in Init, so drags made before the ride starts do not steer.
    SubscribeDrag();
    SetSpeed(float(gameConfig().playerStartSpeed), true);
    if (m_animator) m_animator->SetTrigger(RiderAnimator::kRide);
}

void PlayerController::SetSpeed(float speed, bool instant) {
    // A newer count replaces the one running, so the text always ends on the latest speed.
    if (m_speedCount) StopCoroutine(m_speedCount);
    // Has to come before m_speed is overwritten, because the count runs from the old speed to the
    // new one.
    m_speedCount = StartCoroutine(SpeedTextCR(Truncate(m_speed), Truncate(speed), instant));
    m_speed = speed;
    if (m_walker) m_walker->speed(RiderRules::WalkerSpeed(speed));
    const int startSpeed = gameConfig().playerStartSpeed;
    // The animation keeps pace with the ride: at 30 with a start speed of 20 it plays 1.5 times as
    // fast as at the start. A start speed of zero or less gives the plain rate instead of a
    // division by zero.
    const float rideSpeed = startSpeed > 0 ? m_speed / float(startSpeed) * RiderRules::kRideAnimationSpeed
                                           : RiderRules::kRideAnimationSpeed;
    if (m_animator) m_animator->SetFloat(RiderAnimator::kRideSpeed, rideSpeed);
}

void PlayerController::ShowSpeed(int value) {
    if (m_speedText) m_speedText->text(std::to_string(value) + " mph");
}

Platform::Coroutine PlayerController::SpeedTextCR(int from, int to, bool instant) {
    // Widened before subtracting: two speeds held at 2e9 and -2e9 differ by 4e9, more than an int
    // can hold.
    const long long steps = std::llabs(static_cast<long long>(to) - from);
    if (instant || steps == 0) {
        ShowSpeed(to);
        co_return;
    }
    const int direction = to > from ? 1 : -1;
    ShowSpeed(from);
    // Step i falls due i / steps seconds after the start; when a frame is longer than a step,
    // the text jumps to the latest step due, so the count still takes one second.
    const double start = Platform::Time::frameTime();
    long long shown = 0;
    while (shown < steps) {
        // Counting from 20 to 25 takes 5 steps, due 0.2 s apart. If a frame comes at 0.5 s,
        // floor(0.5 * 5) is 2 and the text shows 22.
        const double due = start + double(shown + 1) / double(steps);
        co_await Platform::WaitForSeconds{due - Platform::Time::frameTime()};
        const double elapsed = Platform::Time::frameTime() - start;
        // The small addition keeps a step that is due right now from being floored to the one
        // before by rounding.
        const long long reached = static_cast<long long>(std::floor(elapsed * double(steps) + 1e-6));
        // The lower bound moves the count on by at least one step per pass, so the loop ends even
        // if a wait returns early.
        shown = std::clamp(reached, shown + 1, steps);
        ShowSpeed(int(static_cast<long long>(from) + shown * direction));
    }
}

void PlayerController::OnDrag(glm::vec2 delta) {
    // In the air the sideways place is fixed; drags are ignored, not saved up for the landing.
    if (m_inAir || !m_movingWidth) return;
    const float width = allowedWidth();
    glm::vec3 position = m_movingWidth->localPosition();
    // With a width of 2, an offset of 1.8 and a scaled drag of 0.5 give 2.3, which is held at 2.
    position.x = std::clamp(position.x + delta.x * gameConfig().sensivity, -width, width);
    m_movingWidth->localPosition(position);
    // Smaller drags still steer but do not tilt the body.
    if (std::abs(delta.x) >= RiderRules::kLeanDrag) Lean(delta.x < 0.0f, m_manualLeanTransform.get());
}

void PlayerController::Lean(bool left, Transform* leanTransform) {
    if (!leanTransform) return;
    // Two tweens on one transform would fight over its rotation. In a turn Update calls this every
    // frame, so the tilt keeps restarting from where it is, and the return to upright only plays
    // out once the calls stop.
    Platform::Tweens::Kill(leanTransform);
    const float angle = left ? RiderRules::kLeanAngle : -RiderRules::kLeanAngle;
    Platform::TransformTweens::LocalRotate(*leanTransform, {0.0f, 0.0f, angle}, RiderRules::kLeanSpeed)
        .SetSpeedBased()
        .OnComplete([leanTransform] {
            // The callback and its tween use a raw transform pointer, which is why Crash, Revive
            // and OnDestroy kill the tweens.
            Platform::TransformTweens::LocalRotate(*leanTransform, glm::vec3(0.0f), RiderRules::kLeanSpeed).SetSpeedBased();
        });
}

// Angle in degrees, signed by the vertical part of the cross product: from (0, 0, -1) to (0.5, 0,
// 0.87) that part is -0.5, so the result is about +150, which GetDirection reads as a right turn
// if it lies within the limits.
float PlayerController::Angle(const glm::vec3& from, const glm::vec3& to) {
    const float lengths = glm::length(from) * glm::length(to);
    // Written as a negated comparison so that NaN lengths are caught along with zero ones.
    if (!(lengths > 1e-12f)) return 0.0f;
    // Rounding can push the cosine slightly past 1, where acos would return NaN.
    const float cosine = std::clamp(glm::dot(from, to) / lengths, -1.0f, 1.0f);
    const float angle = glm::degrees(std::acos(cosine));
    return glm::cross(from, to).y < 0.0f ? angle : -angle;
}

PlayerController::Direction PlayerController::GetDirection() const {
    Platform::BezierSpline* spline = currentSpline();
    if (!spline || !m_walker) return Direction::Forward;
    const float length = spline->length();
    if (!(length > 0.0f)) return Direction::Forward;

    const float p = m_walker->normalizedT();
    const glm::vec3 rider = transform()->position();
    float t = 0.0f;
    // Also fills t with the curve parameter of that point, compared below with the walker's own.
    const glm::vec3 nearest = spline->FindNearestPointTo(rider, t, RiderRules::kNearestPointAccuracy);

    // Turns the look-ahead distance into a step of the curve parameter: 5 units on a road 100 long
    // would be 0.05.
    const float s = RiderRules::kTurnLookAhead / length;
    glm::vec3 ahead = nearest;
    // Takes the first sample that differs from the nearest point; later ones are tried only while
    // the curve keeps giving that same point, which would yield no heading.
    for (int i = 1; i <= RiderRules::kTurnSamples && ahead == nearest; ++i) ahead = spline->GetPoint(t + s * float(i));

    glm::vec3 reference;
    glm::vec3 origin;
    // In both cases the reference points back along the road, starting from whichever of the rider
    // and the nearest point lies further on. A straight road therefore reads near 180 degrees, and
    // a bend reads as less.
    if (p < t) {
        reference = rider - nearest;
        origin = nearest;
    } else {
        reference = nearest - rider;
        origin = rider;
    }
    // The rider usually stands on the road itself, where the nearest point is the rider's own
    // place: then the reference is the way back along the road.
    if (glm::length(reference) < kMinReferenceLength) reference = -spline->GetTangent(t);

    // Turns are read on the ground plane: a ramp or a jump rising ahead is no turn.
    const glm::vec3 flatReference(reference.x, 0.0f, reference.z);
    const glm::vec3 toAhead(ahead.x - origin.x, 0.0f, ahead.z - origin.z);
    if (glm::length(toAhead) < kDegenerateLength || glm::length(flatReference) < kDegenerateLength)
        return Direction::Forward;
    const float a = Angle(flatReference, toAhead);
    // Above the upper limit the road is close enough to straight; below the lower one the reading
    // is not taken for a turn.
    if (std::abs(a) > RiderRules::kTurnMinAngle && std::abs(a) < RiderRules::kTurnMaxAngle)
        return a < 0.0f ? Direction::Left : Direction::Right;
    return Direction::Forward;
}

void PlayerController::Update() {
    // Off the road a crashed rider has no curve to lean into (and its limbs are physics now).
    if (m_crashed) return;
    const Direction d = GetDirection();
    // Curves and drags lean separate transforms, so neither kills the other's tween.
    if (d != Direction::Forward) Lean(d == Direction::Left, m_autoLeanTransform.get());
}

// ---- track elements -------------------------------------------------------------------------

void PlayerController::OnTriggerEnter(Platform::Collider& other) {
    Platform::GameObject* go = other.gameObject();
    if (!go) return;
    const std::string& tag = go->tag();
    // After a crash only crashers still push the body; the road's other volumes are behind it.
    if (m_crashed && tag != Tags::kCrasher) return;
    if (tag == Tags::kSplineChanger) {
        if (SplineChanger* changer = go->GetComponentInParent<SplineChanger>()) {
            ChangeSpline(*changer);
            // Judged by the speed held at the switch; Revive repeats the check with the speed the
            // rider comes back at.
            changer->CheckSpeed(m_speed);
        }
    } else if (tag == Tags::kPortal) {
        if (Portal* portal = go->GetComponentInParent<Portal>()) {
            // Of a row of gates the rider takes the one on its side, whichever it touched first.
            const glm::vec3 middle = m_collider ? m_collider->bounds().center : transform()->position();
            // The gate taken may be another one than the gate touched, or none, in which case the
            // speed stays. Consume returns the new speed, and the text counts to it.
            if (Portal* taken = portal->GateFor(middle)) SetSpeed(taken->Consume(m_speed), false);
        }
    } else if (tag == Tags::kCrasher) {
        Crash();
    } else if (tag == Tags::kAerialTrigger) {
        InAir();
    } else if (tag == Tags::kLandingTrigger) {
        OnGround();
    }
}

void PlayerController::ChangeSpline(SplineChanger& splineChanger) {
    Platform::BezierSpline* spline = splineChanger.newSpline.get();
    // Without a new road nothing changes, and the last switch remembered stays the earlier one.
    if (!spline || !m_walker) return;
    float u = 0.0f;
    // The rider joins the new road at the point nearest to the switch, not to itself, so the join
    // does not depend on its sideways place.
    const glm::vec3 p = spline->FindNearestPointTo(splineChanger.point(), u, RiderRules::kNearestPointAccuracy);
    m_walker->spline(spline);
    m_walker->normalizedT(u);
    SetSplineConfig(spline);
    m_lastSplineChanger = &splineChanger;
    if (Transform* moving = m_movingWidth.get()) {
        // Worked in the root's old frame: with an offset of 1 and P at 3, the new offset is -2, so
        // once the root stands at P the rider is still where it was, if the heading is unchanged.
        // A drag or two later the clamp in OnDrag brings any excess back within the road's width.
        if (Transform* parent = moving->parent()) {
            // The root jumps to P now; the offset keeps the rider's place.
            moving->localPosition(moving->localPosition() - parent->InverseTransformPoint(p));
        }
    }
    // Must follow the offset above, which needs the parent's pose from before the jump.
    m_walker->Place();
}

// ---- crash ----------------------------------------------------------------------------------

void PlayerController::Crash() {
    // Read up front because DeathCR sets m_crashed. A further crasher pushes the body again, but
    // the failure countdown and the event belong to the first hit alone.
    const bool first = !m_crashed;
    if (m_collider) m_collider->enabled(false);
    if (m_ragdoll) m_ragdoll->RagdollAnimatorSwitch(m_animator.get(), true);
    const glm::vec3 forward = transform()->forward();
    const glm::vec3 right = transform()->right();
    if (m_pelvisRigidbody)
        m_pelvisRigidbody->AddForce(forward * gameConfig().ragdollEjectForce, Platform::ForceMode::Force);

    if (GameManager* manager = GameManager::Instance()) {
        // The crash shot is the second entry of the list; with fewer the camera stays as it is.
        if (Level* level = manager->level(); level && level->captureLevelVCameras.size() > 1) {
            if (Platform::VirtualCamera* shot = level->captureLevelVCameras[1].get())
                manager->SetCurrentVirtualCamera(shot);
        }
    }

    if (m_canvas) m_canvas->SetActive(false);
    // Stopped before physics takes over, otherwise the walker would go on placing the root on the
    // road.
    if (m_walker) m_walker->enabled(false);
    for (Transform* lean : {m_autoLeanTransform.get(), m_manualLeanTransform.get()})
        if (lean) Platform::Tweens::Kill(lean);

    if (m_rb) {
        // Made dynamic before the velocities are set, since a kinematic body is not driven by
        // them; Revive goes the opposite way, clearing them before it turns kinematic.
        m_rb->isKinematic(false);
        m_rb->useGravity(true);
        m_rb->velocity(forward * RiderRules::kCrashSpeed);
        m_rb->angularVelocity((forward + right) * RiderRules::kCrashSpin);
    }
    if (first) m_death = StartCoroutine(DeathCR());
    if (first) onPlayerCrashed.Raise();
}

void PlayerController::Revive() {
    if (!m_crashed) return;
    // A countdown still running would report the level as failed after the rider is back.
    StopCoroutine(m_death);
    StopCoroutine(m_deadEnd);
    // Cleared before the steps below, because ShowCanvas refuses to show anything while the rider
    // counts as crashed or its ride as ended.
    m_crashed = false;
    m_inAir = false;
    m_rideEnded = false;
    // The body: animated again, limbs where the ride holds them, the root carried by the road.
    if (m_ragdoll) {
        m_ragdoll->RagdollAnimatorSwitch(m_animator.get(), false);
        m_ragdoll->RestorePose();
    }
    if (m_rb) {
        m_rb->velocity(glm::vec3(0.0f));
        m_rb->angularVelocity(glm::vec3(0.0f));
        m_rb->isKinematic(true);
        m_rb->useGravity(false);
    }
    for (Transform* lean : {m_autoLeanTransform.get(), m_manualLeanTransform.get()})
        if (lean) {
            Platform::Tweens::Kill(lean);
            // Killing a tween leaves the tilt it had reached, so the lean is set upright by hand.
            lean->localRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        }
    // A switch that made its crash point a crash now makes it a jump: the rider comes back at
    // the speed it asks for.
    float speed = m_speed;
    // For example, crashing at 30 on a switch that asks for 50 brings the rider back at 50, and
    // the check is run again with that. If the crash point is not tagged as a crasher, the speed
    // is kept.
    if (SplineChanger* changer = m_lastSplineChanger.get()) {
        const Platform::GameObject* point = changer->crashPoint();
        if (point && point->tag() == Tags::kCrasher && !RiderRules::FastEnough(speed, changer->requiredSpeed()))
            speed = changer->requiredSpeed();
        changer->CheckSpeed(speed);
    }
    if (m_walker) {
        // The distance becomes a share of the road: 2 units on a road 100 long take the parameter
        // from 0.5 to 0.48. Near the start it is held at 0.
        if (const Platform::BezierSpline* road = currentSpline(); road && road->length() > 0.0f)
            m_walker->normalizedT(std::max(0.0f, m_walker->normalizedT() - kReviveBackUp / road->length()));
        m_walker->enabled(true);
        m_walker->Place();
    }
    // Done before SetSpeed and the trigger, which then give the fresh animator its ride speed and
    // state.
    if (m_animator) m_animator->Rebind();
    // A rider that had become slower than the start speed comes back at the start speed, shown at
    // once without a count.
    SetSpeed(std::max(speed, float(gameConfig().playerStartSpeed)), true);
    if (m_animator) m_animator->SetTrigger(RiderAnimator::kRide);
    // Switched on only after the rider has been moved back, so that it does not touch things at
    // the place where it fell.
    if (m_collider) m_collider->enabled(true);
    // DeathCR cancelled the drags, so they have to be subscribed anew.
    SubscribeDrag();
    ShowCanvas();
}

Platform::Coroutine PlayerController::DeathCR() {
    if (m_crashed) co_return;
    m_crashed = true;
    // Steering ends at the crash itself, not after the delay.
    m_dragSubscription.Cancel();
    co_await Platform::WaitForSeconds{RiderRules::kDeathDelay};
    // Looked up after the wait, as the manager may have gone in the meantime.
    if (GameManager* manager = GameManager::Instance()) manager->LevelFailed();
}

Platform::Coroutine PlayerController::DeadEndCR(Platform::BezierSpline* road) {
    co_await Platform::WaitForSeconds{RiderRules::kEndOfRoadSeconds};
    // The crash happens only if nothing has changed during the wait: same road, still at its end,
    // not crashed already. The comparison also comes before road is used, so a pointer to a road
    // since left is not followed.
    if (m_crashed || !m_walker || currentSpline() != road || m_walker->normalizedT() < 1.0f) co_return;
    const std::string name = road ? road->gameObject()->name() : std::string("?");
    Platform::Log::Warning("PlayerController - the end of road \"" + name + "\" leads nowhere: the rider crashes");
    Crash();
}

// ---- air ------------------------------------------------------------------------------------

void PlayerController::InAir() {
    // Read before m_inAir is set, so touching a second aerial trigger in one flight starts another
    // trick but does not announce another jump.
    const bool takeOff = !m_inAir && !m_crashed;
    if (m_animator) m_animator->SetTrigger(RiderAnimator::kInAir);
    if (m_canvas) m_canvas->SetActive(false);
    m_inAir = true;
    StartAnim();
    if (takeOff) onPlayerJumped.Raise();
}

void PlayerController::StartAnim() {
    const std::string trick(m_anims[size_t(Platform::Random::Range(0, int(m_anims.size())))]);
    // The state is addressed by its full path, the layer's name, a dot and the trick.
    m_currentAnim =
        AnimationHandler::Create(m_animator.get(), std::string(Platform::AnimatorController::kBaseLayer) + "." + trick, trick);
    m_currentAnim->Play();
    if (FeedbackManager* feedback = FeedbackManager::Instance()) feedback->AddRandomFeedback();
    onPlayerTrick.Raise();
    StartCoroutine(UnCloseUpCR());
}

Platform::Coroutine PlayerController::UnCloseUpCR() {
    co_await Platform::WaitForSeconds{RiderRules::kCloseUpSeconds};
    if (GameManager* manager = GameManager::Instance())
        if (Level* level = manager->level()) level->UnCloseUpCam();
    // A rider that landed during the close-up was refused its canvas in OnGround, so it is offered
    // again here. One still flying gets it on landing.
    if (!m_inAir) ShowCanvas();
}

bool PlayerController::closeUpLive() const {
    GameManager* manager = GameManager::Instance();
    Level* level = manager ? manager->level() : nullptr;
    // The camera is tested for null first, or a level without a close-up would match a manager
    // with no current camera.
    return level && level->closeUpVirtualCamera() && manager->currentVirtualCamera() == level->closeUpVirtualCamera();
}

void PlayerController::ShowCanvas() {
    // Not after the ride, and not in the close-up, where it would fill the shot.
    if (m_canvas && !m_crashed && !m_rideEnded && !closeUpLive()) m_canvas->SetActive(true);
}

void PlayerController::OnGround() {
    // Read before the flag is cleared, so a landing trigger touched while riding announces
    // nothing.
    const bool landing = m_inAir && !m_crashed;
    ShowCanvas();
    m_inAir = false;
    if (landing) onPlayerLanded.Raise();
    if (m_animator) m_animator->SetTrigger(RiderAnimator::kOnGround);
}

void PlayerController::OnDestroy() {
    // After a crash DeathCR has already cancelled this one.
    if (!m_crashed) m_dragSubscription.Cancel();
    m_pathSubscription.Cancel();
    // A tween left running would go on writing to a transform that may be destroyed with the
    // rider.
    for (Transform* lean : {m_autoLeanTransform.get(), m_manualLeanTransform.get()})
        if (lean) Platform::Tweens::Kill(lean);
}

} // namespace Brindo
