/*
 * Passes each step of building a timeline to the tween manager, naming the sequence and any added
 * tween by id. The manager is looked up anew on every call, and without one a builder call changes
 * nothing. Each builder returns the same handle so that calls can be chained.
 */
#include "platform/tween/Sequence.h"

#include "platform/core/Engine.h"
#include "platform/tween/TweenManager.h"

namespace Platform {

// Without an engine this gives a default handle, on which the builder calls can still be chained.
Sequence Sequence::Create() {
    if (!Engine::exists()) return Sequence();
    return Sequence(Engine::Current().GetModule<TweenManager>().CreateSequence());
}

Sequence& Sequence::Append(Tween tween) {
    if (TweenManager* m = Engine::FindModule<TweenManager>()) m->Append(m_id, tween.id());
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    if (TweenManager* m = Engine::FindModule<TweenManager>()) m->Join(m_id, tween.id());
    return *this;
}

Sequence& Sequence::Insert(float atTime, Tween tween) {
    if (TweenManager* m = Engine::FindModule<TweenManager>()) m->Insert(m_id, atTime, tween.id());
    return *this;
}

Sequence& Sequence::Prepend(Tween tween) {
    if (TweenManager* m = Engine::FindModule<TweenManager>()) m->Prepend(m_id, tween.id());
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (TweenManager* m = Engine::FindModule<TweenManager>()) m->AppendInterval(m_id, seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (TweenManager* m = Engine::FindModule<TweenManager>()) m->PrependInterval(m_id, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    // The callback is moved on only when a manager exists; otherwise it is dropped on return.
    if (TweenManager* m = Engine::FindModule<TweenManager>()) m->AppendCallback(m_id, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float atTime, std::function<void()> callback) {
    if (TweenManager* m = Engine::FindModule<TweenManager>()) m->InsertCallback(m_id, atTime, std::move(callback));
    return *this;
}

} // namespace Platform
