/*
 * Passes a behaviour's coroutine and pass requests on to the current engine, which keeps the
 * lists. The pass requests do nothing when no engine exists; starting a coroutine needs one
 * running.
 */
#include "platform/core/Behaviour.h"

#include "platform/core/Engine.h"

namespace Platform {

Behaviour::Behaviour() = default;
Behaviour::~Behaviour() = default;

CoroutineHandle Behaviour::StartCoroutine(Coroutine coroutine) {
    return CoroutineHandle(Engine::Current().StartCoroutine(this, std::move(coroutine)));
}

void Behaviour::StopCoroutine(const CoroutineHandle& handle) {
    auto state = handle.state();
    // A handle that is empty or belongs to another behaviour's coroutine is ignored.
    if (state && state->owner.get() == this) Engine::Current().StopCoroutine(*state);
}

void Behaviour::StopAllCoroutines() { Engine::Current().StopCoroutinesOf(this); }

void Behaviour::LeavePass(FrameHook hook) {
    if (Engine::exists()) Engine::Current().LeavePass(this, hook);
}

void Behaviour::WakeUpdates() {
    if (Engine::exists()) Engine::Current().JoinPass(this, FrameHook::Update);
}

void Behaviour::WakeLateUpdates() {
    if (Engine::exists()) Engine::Current().JoinPass(this, FrameHook::LateUpdate);
}

} // namespace Platform
