/*
 * Holds the parts of awaiting that need the engine or the log: marking a coroutine done at its
 * end, reporting an exception that leaves its body, noting what a suspended one waits for, and
 * starting a nested one.
 */
#include "platform/core/Coroutine.h"

#include <exception>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace Platform {

void Coroutine::FinalAwaiter::await_suspend(Handle h) noexcept {
    if (h.promise().state) h.promise().state->done = true;
}

// After this returns the coroutine goes to its final suspension, so a failed body also ends as
// done and a parent waiting for it carries on.
void Coroutine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("Coroutine stopped by an exception: ") + e.what());
    } catch (...) {
        Log::Error("Coroutine stopped by an exception");
    }
}

Coroutine::Awaiter<std::function<bool(detail::CoroutineState&)>>
Coroutine::promise_type::await_transform(Coroutine&& nested) {
    Coroutine* body = &nested; // lives until the end of the co_await expression
    std::function<bool(detail::CoroutineState&)> f = [body](detail::CoroutineState& s) {
        auto child = detail::StartFor(s.owner.get(), std::move(*body));
        // Nothing to wait for: false lets the parent continue without suspending.
        if (!child || child->done || child->stopped) return false;
        child->parent = &s;
        s.awaited = std::move(child);
        detail::SuspendOn(s, detail::WaitKind::Other, 0);
        return true;
    };
    return {std::move(f)};
}

namespace detail {

std::shared_ptr<CoroutineState> StartFor(Behaviour* owner, Coroutine&& coroutine) {
    return Engine::Current().StartCoroutine(owner, std::move(coroutine));
}

void SuspendOn(CoroutineState& state, WaitKind kind, double seconds) {
    state.wait = kind;
    state.suspendedFrame = Time::frameCount();
    // Deadlines are absolute: 2.5 seconds asked for at time 10 stores 12.5.
    if (kind == WaitKind::ScaledSeconds) state.until = Time::frameTime() + seconds;
    if (kind == WaitKind::RealSeconds) state.until = Engine::Current().clock().Now() + seconds;
}

} // namespace detail
} // namespace Platform
