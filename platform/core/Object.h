#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace Platform {

class Object;

namespace detail {
// Shared by an object and every handle to it; cleared when the object is destroyed.
struct Liveness {
    Object* target = nullptr;
};
} // namespace detail

// Base of everything that lives in the engine's world: game objects and components.
class Object {
public:
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return m_name; }
    void name(std::string value) { m_name = std::move(value); }
    uint64_t GetInstanceID() const { return m_id; }

    // False once destruction has run its hooks; the memory goes at the end of that frame.
    bool IsAlive() const { return m_live->target != nullptr && !m_destroyed; }
    // Destroy() was called (the object may still be in the world until the frame ends).
    bool IsDestroying() const { return m_destroyRequested; }

    // Destroys a game object (with its children) or a component at the end of the frame,
    // or after `delay` seconds of game time.
    static void Destroy(Object* object, float delay = 0.0f);

    const std::shared_ptr<detail::Liveness>& liveness() const { return m_live; }

protected:
    explicit Object(std::string name);

private:
    friend class Engine;
    friend class GameObject;
    friend class Component;
    std::string m_name;
    uint64_t m_id;
    std::shared_ptr<detail::Liveness> m_live;
    bool m_destroyRequested = false;
    bool m_destroyed = false;
};

// A weak handle: reads as empty once its target is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) {
            m_object = static_cast<const Object*>(target);
            m_live = m_object->liveness();
            m_ptr = target;
        }
    }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}
    Ref(const Ref&) = default;
    Ref& operator=(const Ref&) = default;

    T* get() const { return (m_live && m_live->target && IsUsable()) ? m_ptr : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() {
        m_live.reset();
        m_ptr = nullptr;
        m_object = nullptr;
    }
    // Same target (both empty counts as the same).
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }

private:
    // Works where T is only declared: the base pointer was taken when the handle was made.
    bool IsUsable() const { return m_object->IsAlive(); }
    std::shared_ptr<detail::Liveness> m_live;
    T* m_ptr = nullptr;
    const Object* m_object = nullptr;
};

} // namespace Platform
