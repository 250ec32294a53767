#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/spline/BezierSpline.h"

namespace Platform {

// What a walker does when it reaches an end of its spline.
enum class TravelMode {
    Stop,     // stays at the end
    Loop,     // starts again from the other end
    PingPong, // turns back
};

// Moves its object along a spline at a speed in world units per second, turning it to face
// the way it travels. Each frame (while enabled) it advances, places the object, then raises
// onPathCompleted if it reached an end: once per arrival in Stop mode (again only after it
// has left the end or been given a new position or spline), once per lap in Loop mode and at
// each turn in PingPong mode.
class BezierWalker : public Behaviour {
public:
    BezierWalker() = default;

    BezierSpline* spline() const { return m_spline.get(); }
    void spline(BezierSpline* value);
    // 0 at the start of the spline, 1 at its end, proportional to the distance along it.
    float normalizedT() const { return m_t; }
    void normalizedT(float value);
    // World units per second; negative walks backwards.
    float speed() const { return m_speed; }
    void speed(float value) { m_speed = value; }
    TravelMode travelMode() const { return m_mode; }
    void travelMode(TravelMode value) { m_mode = value; }
    // False while a ping-pong walker is on its way back.
    bool movingForward() const { return m_forward; }

    // Turn the object to face along the spline (else only its position follows).
    bool lookForward = true;
    // Advance in the physics' fixed steps instead of once a frame: trigger volumes then see
    // the same places at any frame rate.
    bool fixedSteps = false;

    Event<> onPathCompleted;

    void Update() override;
    void FixedUpdate() override;
    // One step of `deltaTime` seconds: advance, place, notify. Update runs it each frame.
    void Step(float deltaTime);
    // Puts and turns the object at the current position without moving along.
    void Place();

private:
    Ref<BezierSpline> m_spline;
    float m_t = 0.0f;
    float m_speed = 0.0f;
    TravelMode m_mode = TravelMode::Stop;
    bool m_forward = true;
    bool m_endReported = false;
};

} // namespace Platform
