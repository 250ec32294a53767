#pragma once
#include <functional>

#include "platform/math/AnimationCurve.h"
#include "platform/math/Ease.h"
#include "platform/tween/TweenTypes.h"

namespace Platform {

class Object;

// The calls shared by Tween and Sequence. A handle is weak and cheap to copy: once its tween
// is killed or has completed, IsActive() is false and every call does nothing.
// Setters return the handle itself, so settings chain:
//   m_move = TransformTweens::LocalMove(*t, to, 0.4f).SetEase(EaseType::OutBack).SetDelay(0.1f);
template <class Self>
class TweenHandle {
public:
    TweenId id() const { return m_id; }
    bool IsActive() const;
    // Active and not paused (also true while waiting out its delay).
    bool IsPlaying() const;

    // The default ease is OutQuad (Linear for sequences).
    Self& SetEase(EaseType type, float overshootOrAmplitude = Ease::DefaultOvershoot, float period = 0.0f);
    Self& SetEase(const AnimationCurve& curve);
    // Before the tween starts only.
    Self& SetDelay(float seconds);
    // loops: how many times to play (-1: endless). Inside a sequence only the sequence's loops count as endless.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart);
    // The duration given at creation is read as a speed (units, or degrees for rotations, per
    // second); the duration becomes distance / speed when the tween starts. Not inside sequences.
    Self& SetSpeedBased(bool speedBased = true);
    // The end value is an offset from the start value (rotations: a turn added to the start).
    Self& SetRelative(bool relative = true);
    // true: advance by unscaled time, ignoring Time::timeScale.
    Self& SetUpdate(bool unscaled);
    // Ties the tween to an object: Tweens::Kill(target) finds it, and the tween is dropped
    // (without callbacks) once the object is destroyed.
    Self& SetTarget(Object* target);
    Self& OnStart(std::function<void()> callback);     // when it starts playing, after the delay
    Self& OnUpdate(std::function<void()> callback);    // after each change of the value
    Self& OnComplete(std::function<void()> callback);  // when it reaches its end
    Self& OnKill(std::function<void()> callback);      // when it goes, completed or killed

    // Stops it where it is, or first jumps to its end (raising OnComplete) when `complete`.
    void Kill(bool complete = false);
    // Jumps to the end (an endless tween finishes its current loop), raises OnComplete, goes.
    void Complete();
    void Pause();
    void Play();
    // Back to the start values and playing again.
    void Restart(bool includeDelay = true);
    // Jumps to a time (loops included, delay excluded) without callbacks; paused unless andPlay.
    // A time at or past the end completes it (OnComplete, then it goes).
    void Goto(float time, bool andPlay = false);

    float Duration(bool includeLoops = true) const;
    float Elapsed(bool includeLoops = true) const;
    int CompletedLoops() const;

    friend bool operator==(const TweenHandle& a, const TweenHandle& b) { return a.m_id == b.m_id; }

protected:
    TweenHandle() = default;
    explicit TweenHandle(TweenId id) : m_id(id) {}
    Self& self() { return static_cast<Self&>(*this); }

    TweenId m_id;
};

// A handle to one tween (a value, a punch or a sequence). Default-constructed: no tween.
class Tween : public TweenHandle<Tween> {
public:
    Tween() = default;
    explicit Tween(TweenId id) : TweenHandle(id) {}
};

class Sequence;
extern template class TweenHandle<Tween>;
extern template class TweenHandle<Sequence>;

} // namespace Platform
