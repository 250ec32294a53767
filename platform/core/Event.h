#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Platform {

// Ends a subscription when destroyed; keep it as a member of the subscriber.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel) : m_cancel(std::move(cancel)) {}
    Subscription(Subscription&& other) noexcept : m_cancel(std::move(other.m_cancel)) { other.m_cancel = nullptr; }
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Cancel();
            m_cancel = std::move(other.m_cancel);
            other.m_cancel = nullptr;
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Cancel(); }

    void Cancel() {
        if (m_cancel) {
            auto cancel = std::move(m_cancel);
            m_cancel = nullptr;
            cancel();
        }
    }
    bool active() const { return bool(m_cancel); }

private:
    std::function<void()> m_cancel;
};

// A list of callbacks. Raising walks the callbacks present when it began: a callback may
// subscribe or unsubscribe anything meanwhile; one removed during the raise is not called.
template <class... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;

    Event() : m_state(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    ~Event() { m_state->slots.clear(); }

    [[nodiscard]] Subscription Subscribe(Callback callback) {
        auto slot = std::make_unique<Slot>();
        slot->callback = std::move(callback);
        // Named by a serial, not its address: after Clear() a new slot may reuse the address.
        const uint64_t id = slot->id = ++m_state->lastId;
        m_state->slots.push_back(std::move(slot));
        std::weak_ptr<State> weak = m_state;
        return Subscription([weak, id] {
            if (auto state = weak.lock()) state->Remove(id);
        });
    }

    void Raise(Args... args) {
        State& state = *m_state;
        const size_t count = state.slots.size();
        ++state.raising;
        for (size_t i = 0; i < count && i < state.slots.size(); ++i) {
            Slot* slot = state.slots[i].get();
            if (slot->alive) slot->callback(args...);
        }
        if (--state.raising == 0) state.Compact();
    }

    size_t count() const {
        size_t n = 0;
        for (const auto& slot : m_state->slots) n += slot->alive ? 1 : 0;
        return n;
    }

    // Drops every callback (for tests and teardown).
    void Clear() {
        for (auto& slot : m_state->slots) slot->alive = false;
        m_state->dirty = true;
        if (m_state->raising == 0) m_state->Compact();
    }

private:
    struct Slot {
        Callback callback;
        uint64_t id = 0;
        bool alive = true;
    };
    struct State {
        std::vector<std::unique_ptr<Slot>> slots;
        uint64_t lastId = 0;
        int raising = 0;
        bool dirty = false;

        void Remove(uint64_t id) {
            for (auto& slot : slots) {
                if (slot->id == id) {
                    slot->alive = false;
                    dirty = true;
                }
            }
            if (raising == 0) Compact();
        }
        void Compact() {
            if (!dirty) return;
            std::erase_if(slots, [](const std::unique_ptr<Slot>& s) { return !s->alive; });
            dirty = false;
        }
    };
    std::shared_ptr<State> m_state;
};

} // namespace Platform
