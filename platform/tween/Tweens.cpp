#include "platform/tween/Tweens.h"

namespace Platform {

int Tweens::Kill(const Object* target, bool complete) {
    TweenManager* m = TweenManager::Find();
    return m ? m->KillTarget(target, complete) : 0;
}

int Tweens::Complete(const Object* target) {
    TweenManager* m = TweenManager::Find();
    return m ? m->CompleteTarget(target) : 0;
}

int Tweens::Pause(const Object* target) {
    TweenManager* m = TweenManager::Find();
    return m ? m->PauseTarget(target) : 0;
}

int Tweens::Play(const Object* target) {
    TweenManager* m = TweenManager::Find();
    return m ? m->PlayTarget(target) : 0;
}

bool Tweens::IsTweening(const Object* target) {
    const TweenManager* m = TweenManager::Find();
    return m && m->IsTweening(target);
}

int Tweens::KillAll(bool complete) {
    TweenManager* m = TweenManager::Find();
    return m ? m->KillAll(complete) : 0;
}

int Tweens::ActiveCount() {
    const TweenManager* m = TweenManager::Find();
    return m ? int(m->activeCount()) : 0;
}

} // namespace Platform
