/*
 * Defines the coroutine type that behaviours run and the ways its body can wait. Each co_await
 * goes through an await_transform overload, which wraps a setup function in an Awaiter; that
 * function records the wait in the coroutine's CoroutineState, or returns false to carry on at
 * once. The engine reads the record to decide when to resume. A Coroutine owns its frame until
 * Release hands it over, and a CoroutineHandle only watches the record through a weak pointer.
 */
#pragma once
#include <coroutine>
#include <functional>
#include <memory>

#include "platform/core/BlockPool.h"
#include "platform/core/Object.h"

namespace Platform {

class Behaviour;
class Coroutine;

namespace detail {

// None is ready to run, Until and While test the predicate, and Other waits for the coroutine in
// `awaited`.
enum class WaitKind { None, NextFrame, ScaledSeconds, RealSeconds, Until, While, Other };

// The scheduler's record of one running coroutine.
struct CoroutineState {
    // Null once the engine has destroyed the frame; the record can outlive it while another
    // coroutine still waits on it.
    std::coroutine_handle<> frame;
    Ref<Behaviour> owner;
    WaitKind wait = WaitKind::None;
    double until = 0.0;
    // Timed and predicate waits need a later frame than this one, so even a wait of 0 seconds
    // lasts until the next frame.
    int suspendedFrame = 0;
    std::function<bool()> predicate;
    // Shared, so the awaited record's done and stopped flags can still be read after the engine
    // drops it from its list.
    std::shared_ptr<CoroutineState> awaited;
    // Stays null when the waiter came through a handle: the engine polls such a waiter instead of
    // resuming it the moment this one ends.
    CoroutineState* parent = nullptr; // a coroutine waiting for this nested one
    bool done = false;
    // True while the body is being resumed. Its frame can't be destroyed then, so a stop from
    // inside only sets `stopped` and the engine frees the frame afterwards.
    bool running = false;
    bool stopped = false;
};

// Starts `coroutine` for `owner` (used when a coroutine awaits another one).
std::shared_ptr<CoroutineState> StartFor(Behaviour* owner, Coroutine&& coroutine);
void SuspendOn(CoroutineState& state, WaitKind kind, double until);

} // namespace detail

// A handle to a started coroutine; empty once it ends or is stopped.
class CoroutineHandle {
public:
    CoroutineHandle() = default;
    explicit CoroutineHandle(std::weak_ptr<detail::CoroutineState> state) : m_state(std::move(state)) {}
    bool running() const {
        auto s = m_state.lock();
        return s && !s->done && !s->stopped;
    }
    explicit operator bool() const { return running(); }
    std::shared_ptr<detail::CoroutineState> state() const { return m_state.lock(); }

private:
    std::weak_ptr<detail::CoroutineState> m_state;
};

// Awaitables.
struct NextFrame {};
struct WaitForSeconds {
    double seconds;
};
struct WaitForSecondsRealtime {
    double seconds;
};
struct WaitUntil {
    std::function<bool()> predicate;
};
struct WaitWhile {
    std::function<bool()> predicate;
};

// Return type of a coroutine body: `Coroutine ShowCR(float delay) { co_await WaitForSeconds{delay}; }`.
// Bodies are member functions taking their arguments by value, started with StartCoroutine.
class Coroutine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    // Suspending at the end keeps the frame until the engine destroys it. A frame that ran off its
    // end would free itself and leave the handle in the record dangling.
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    template <class Setup>
    struct Awaiter {
        Setup setup;
        bool await_ready() const noexcept { return false; }
        // False resumes the body straight away. The record must be linked by now, as it is
        // dereferenced without a test.
        bool await_suspend(Handle h) { return setup(*h.promise().state); }
        void await_resume() const noexcept {}
    };

    struct promise_type {
        detail::CoroutineState* state = nullptr;

        // Frames come from the block pool: starting a coroutine allocates nothing once warm.
        static void* operator new(std::size_t size) { return BlockPool::Allocate(size); }
        // The sized form is needed because the pool finds the free list from the size.
        static void operator delete(void* frame, std::size_t size) noexcept { BlockPool::Free(frame, size); }

        Coroutine get_return_object() { return Coroutine(Handle::from_promise(*this)); }
        // The body waits for a first resume, which leaves StartCoroutine time to link the record.
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        auto await_transform(NextFrame) {
            auto f = [](detail::CoroutineState& s) {
                detail::SuspendOn(s, detail::WaitKind::NextFrame, 0);
                return true;
            };
            return Awaiter<decltype(f)>{f};
        }
        auto await_transform(WaitForSeconds w) {
            auto f = [w](detail::CoroutineState& s) {
                detail::SuspendOn(s, detail::WaitKind::ScaledSeconds, w.seconds);
                return true;
            };
            return Awaiter<decltype(f)>{f};
        }
        auto await_transform(WaitForSecondsRealtime w) {
            auto f = [w](detail::CoroutineState& s) {
                detail::SuspendOn(s, detail::WaitKind::RealSeconds, w.seconds);
                return true;
            };
            return Awaiter<decltype(f)>{f};
        }
        auto await_transform(WaitUntil w) {
            // The predicate is tested once before suspending, so a condition already met costs no
            // frame. The lambda is mutable to let the predicate move into the record.
            auto f = [p = std::move(w.predicate)](detail::CoroutineState& s) mutable {
                if (p()) return false;
                s.predicate = std::move(p);
                detail::SuspendOn(s, detail::WaitKind::Until, 0);
                return true;
            };
            return Awaiter<decltype(f)>{std::move(f)};
        }
        auto await_transform(WaitWhile w) {
            auto f = [p = std::move(w.predicate)](detail::CoroutineState& s) mutable {
                if (!p()) return false;
                s.predicate = std::move(p);
                detail::SuspendOn(s, detail::WaitKind::While, 0);
                return true;
            };
            return Awaiter<decltype(f)>{std::move(f)};
        }
        // Waits for a coroutine started elsewhere.
        auto await_transform(CoroutineHandle other) {
            auto f = [other](detail::CoroutineState& s) {
                auto target = other.state();
                if (!target || target->done || target->stopped) return false;
                s.awaited = std::move(target);
                detail::SuspendOn(s, detail::WaitKind::Other, 0);
                return true;
            };
            return Awaiter<decltype(f)>{f};
        }
        // Starts a nested coroutine for the same owner and waits for its end.
        Awaiter<std::function<bool(detail::CoroutineState&)>> await_transform(Coroutine&& nested);
    };

    Coroutine(Coroutine&& other) noexcept : m_handle(other.m_handle) { other.m_handle = nullptr; }
    Coroutine& operator=(Coroutine&&) = delete;
    Coroutine(const Coroutine&) = delete;
    // Frees a body that was never started; after a move or Release the handle is null and there is
    // nothing to free.
    ~Coroutine() {
        if (m_handle) m_handle.destroy();
    }

    // Hands the frame over to the scheduler.
    Handle Release() {
        Handle h = m_handle;
        m_handle = nullptr;
        return h;
    }

private:
    explicit Coroutine(Handle h) : m_handle(h) {}
    Handle m_handle;
};

} // namespace Platform
