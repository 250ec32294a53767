/*
 * Passes the calls that act on a target's tweens to the engine's TweenManager, which is looked up
 * afresh each time. Nothing is kept here, and a lookup that gives null makes the counting calls
 * return 0 and IsTweening return false.
 */
#include "platform/tween/Tweens.h"
#include "platform/core/Engine.h"

namespace Platform {

int Tweens::Kill(const Object* target, bool complete) {
    TweenManager* m = Engine::FindModule<TweenManager>();
    return m ? m->KillTarget(target, complete) : 0;
}

int Tweens::Complete(const Object* target) {
    TweenManager* m = Engine::FindModule<TweenManager>();
    return m ? m->CompleteTarget(target) : 0;
}

int Tweens::Pause(const Object* target) {
    TweenManager* m = Engine::FindModule<TweenManager>();
    return m ? m->PauseTarget(target) : 0;
}

int Tweens::Play(const Object* target) {
    TweenManager* m = Engine::FindModule<TweenManager>();
    return m ? m->PlayTarget(target) : 0;
}

bool Tweens::IsTweening(const Object* target) {
    const TweenManager* m = Engine::FindModule<TweenManager>();
    return m && m->IsTweening(target);
}

// Unlike Kill, this takes no target, so complete applies across the whole manager.
int Tweens::KillAll(bool complete) {
    TweenManager* m = Engine::FindModule<TweenManager>();
    return m ? m->KillAll(complete) : 0;
}

int Tweens::ActiveCount() {
    const TweenManager* m = Engine::FindModule<TweenManager>();
    return m ? int(m->activeCount()) : 0;
}

} // namespace Platform
