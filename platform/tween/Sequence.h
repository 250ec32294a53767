#pragma once
#include <functional>

#include "platform/tween/Tween.h"

namespace Platform {

// A timeline of tweens and callbacks that plays as one tween. Build it before it starts
// (its first frame); tweens added to it stop being separate tweens: control the sequence.
// Each tween reads its start value when the timeline first reaches it; restart loops rewind
// every tween to that value; callbacks fire each time the timeline passes them (both ways
// when the sequence yoyos). Sequences ease linearly unless given an ease.
//   Sequence s = Sequence::Create();
//   s.Append(TransformTweens::Scale(*t, 1.1f, 0.07f)).Append(TransformTweens::Scale(*t, 1.0f, 0.07f));
//   s.AppendInterval(1.0f).SetLoops(-1);
class Sequence : public TweenHandle<Sequence> {
public:
    Sequence() = default;
    explicit Sequence(TweenId id) : TweenHandle(id) {}
    // A new, empty sequence; it starts playing at the next tween pass.
    static Sequence Create();

    operator Tween() const { return Tween(m_id); }

    // At the end of the timeline.
    Sequence& Append(Tween tween);
    // At the start time of the last tween, interval or callback added.
    Sequence& Join(Tween tween);
    // At a time on the timeline (it may run beyond the current end).
    Sequence& Insert(float atTime, Tween tween);
    // At the start, pushing everything else later.
    Sequence& Prepend(Tween tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atTime, std::function<void()> callback);
};

} // namespace Platform
