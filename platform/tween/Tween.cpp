/*
 * Implements the handle that tweens and sequences share: each call finds the tween manager and
 * passes on the handle's id. With no manager, setters and controls do nothing, and queries answer
 * false or zero. Setters return the concrete handle type, so a chain on a sequence can go on to
 * sequence calls. The template bodies live here, so they are compiled only for the types named at
 * the end.
 */
#include "platform/tween/Tween.h"

#include "platform/core/Engine.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenManager.h"

namespace Platform {

namespace {
// Calls on a handle need no manager when none exists: there is no tween to act on then.
TweenManager* Manager() { return Engine::FindModule<TweenManager>(); }
} // namespace

template <class Self>
bool TweenHandle<Self>::IsActive() const {
    const TweenManager* m = Manager();
    return m && m->IsActive(m_id);
}

template <class Self>
bool TweenHandle<Self>::IsPlaying() const {
    const TweenManager* m = Manager();
    return m && m->IsPlaying(m_id);
}

// Commas inside parentheses don't split macro arguments, so a whole parameter list or call passes
// as one. A comma in angle brackets alone would split it.
#define SB_TWEEN_SETTER(Signature, Call)     \
    template <class Self>                    \
    Self& TweenHandle<Self>::Signature {     \
        if (TweenManager* m = Manager()) Call; \
        return self();                       \
    }

// Parameter names must match those used in the paired call. Callbacks are taken by value and moved
// on, so without a manager they are simply discarded.
SB_TWEEN_SETTER(SetEase(EaseType type, float overshootOrAmplitude, float period),
                m->SetEase(m_id, type, overshootOrAmplitude, period))
SB_TWEEN_SETTER(SetEase(const AnimationCurve& curve), m->SetEase(m_id, curve))
SB_TWEEN_SETTER(SetDelay(float seconds), m->SetDelay(m_id, seconds))
SB_TWEEN_SETTER(SetLoops(int loops, LoopType type), m->SetLoops(m_id, loops, type))
SB_TWEEN_SETTER(SetSpeedBased(bool speedBased), m->SetSpeedBased(m_id, speedBased))
SB_TWEEN_SETTER(SetRelative(bool relative), m->SetRelative(m_id, relative))
SB_TWEEN_SETTER(SetUpdate(bool unscaled), m->SetUpdate(m_id, unscaled))
SB_TWEEN_SETTER(SetTarget(Object* target), m->SetTarget(m_id, target))
SB_TWEEN_SETTER(OnStart(std::function<void()> callback), m->OnStart(m_id, std::move(callback)))
SB_TWEEN_SETTER(OnUpdate(std::function<void()> callback), m->OnUpdate(m_id, std::move(callback)))
SB_TWEEN_SETTER(OnComplete(std::function<void()> callback), m->OnComplete(m_id, std::move(callback)))
SB_TWEEN_SETTER(OnKill(std::function<void()> callback), m->OnKill(m_id, std::move(callback)))
#undef SB_TWEEN_SETTER

template <class Self>
void TweenHandle<Self>::Kill(bool complete) {
    // The handle keeps its id afterwards, so it can still be asked whether its tween is active.
    if (TweenManager* m = Manager()) m->Kill(m_id, complete);
}

template <class Self>
void TweenHandle<Self>::Complete() {
    if (TweenManager* m = Manager()) m->Complete(m_id);
}

template <class Self>
void TweenHandle<Self>::Pause() {
    if (TweenManager* m = Manager()) m->Pause(m_id);
}

template <class Self>
void TweenHandle<Self>::Play() {
    if (TweenManager* m = Manager()) m->Play(m_id);
}

template <class Self>
void TweenHandle<Self>::Restart(bool includeDelay) {
    if (TweenManager* m = Manager()) m->Restart(m_id, includeDelay);
}

template <class Self>
void TweenHandle<Self>::Goto(float time, bool andPlay) {
    if (TweenManager* m = Manager()) m->Goto(m_id, time, andPlay);
}

template <class Self>
float TweenHandle<Self>::Duration(bool includeLoops) const {
    const TweenManager* m = Manager();
    // Zero is also the answer without a manager, so check it before dividing elapsed time by it.
    return m ? m->Duration(m_id, includeLoops) : 0.0f;
}

template <class Self>
float TweenHandle<Self>::Elapsed(bool includeLoops) const {
    const TweenManager* m = Manager();
    return m ? m->Elapsed(m_id, includeLoops) : 0.0f;
}

template <class Self>
int TweenHandle<Self>::CompletedLoops() const {
    const TweenManager* m = Manager();
    return m ? m->CompletedLoops(m_id) : 0;
}

// These must follow every member definition above, as only members defined by this point are
// instantiated. Another handle type needs its own line here, or code using it won't link.
template class TweenHandle<Tween>;
template class TweenHandle<Sequence>;

} // namespace Platform
