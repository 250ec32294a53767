/*
 * Advances a position along a spline and poses the object there. Update and FixedUpdate both lead
 * to Step, and fixedSteps lets just one of them through. Step moves m_t by the rule of the travel
 * mode, calls Place, and raises the event last, so listeners run after the placing.
 */
#include "platform/spline/BezierWalker.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace Platform {

void BezierWalker::spline(BezierSpline* value) {
    m_spline = Ref<BezierSpline>(value);
    m_endReported = false;
}

void BezierWalker::normalizedT(float value) {
    m_t = std::isfinite(value) ? value : 0.0f;
    if (const BezierSpline* s = m_spline.get()) m_t = s->Wrap(m_t);
    m_endReported = false;
}

void BezierWalker::Update() {
    if (!fixedSteps) Step(Time::deltaTime());
}

void BezierWalker::FixedUpdate() {
    if (fixedSteps) Step(Time::fixedDeltaTime());
}

void BezierWalker::Step(float deltaTime) {
    BezierSpline* s = m_spline.get();
    if (!s) return;
    const float length = s->length();
    const float step = (m_forward ? m_speed : -m_speed) * deltaTime;
    bool completed = false;

    // A zero length or an unusable step leaves m_t alone, but Place still runs, so the object
    // follows a spline that moves.
    if (length > 0.0f && std::isfinite(step) && step != 0.0f) {
        float t = m_t + step / length;
        switch (m_mode) {
        case TravelMode::Stop:
            if (t >= 1.0f || t <= 0.0f) {
                t = t >= 1.0f ? 1.0f : 0.0f;
                completed = !m_endReported;
                m_endReported = true;
            } else {
                m_endReported = false;
            }
            break;
        case TravelMode::Loop:
            if (t >= 1.0f || t < 0.0f) {
                // Works for either direction: 1.25 becomes 0.25 and -0.25 becomes 0.75. A step of
                // several laps still reports once.
                t -= std::floor(t);
                completed = true;
            }
            break;
        case TravelMode::PingPong:
            // A long step may bounce more than once; what remains is clamped.
            for (int i = 0; i < 8 && (t > 1.0f || t < 0.0f); ++i) {
                // Reflects the overshoot: 1.3 becomes 0.7, -0.2 becomes 0.2.
                t = t > 1.0f ? 2.0f - t : -t;
                m_forward = !m_forward;
                completed = true;
            }
            // Landing exactly on an end skips the loop above, so the turn is made here; !completed
            // prevents a second flip after a bounce.
            if (t >= 1.0f && step > 0.0f && !completed) {
                m_forward = !m_forward;
                completed = true;
            } else if (t <= 0.0f && step < 0.0f && !completed) {
                m_forward = !m_forward;
                completed = true;
            }
            t = std::fmin(std::fmax(t, 0.0f), 1.0f);
            break;
        }
        m_t = t;
    }

    Place();
    if (completed) onPathCompleted.Raise();
}

void BezierWalker::Place() {
    const BezierSpline* s = m_spline.get();
    Transform* t = transform();
    if (!s || !t) return;
    const glm::vec3 position = s->GetPoint(m_t);
    if (!lookForward) {
        t->position(position);
        return;
    }
    // Two reversals cancel out: a returning walker with negative speed faces along the tangent.
    const bool backwards = m_forward != (m_speed >= 0.0f);
    const glm::vec3 direction = s->GetTangent(m_t) * (backwards ? -1.0f : 1.0f);
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    if (glm::length(glm::cross(direction, up)) < 1e-6f) {
        t->position(position); // straight up or down: keep the current heading
        return;
    }
    t->SetPositionAndRotation(position, Transform::LookRotation(direction, up));
}

} // namespace Platform
