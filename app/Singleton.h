#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace Brindo {

// Base of the components the game holds one of at a time, reached through Instance().
//
// The first one wins: it becomes Instance() in its Awake and stays until it is destroyed. A
// later one made while the first lives is a copy of the same setup (a scene object built
// twice), so it destroys its own object, with whatever sits beside it there, and never
// becomes Instance(). A derived class calls Singleton<T>::Awake() first and returns when
// isSingleInstance() is false; its OnDestroy calls Singleton<T>::OnDestroy().
template <class T>
class Singleton : public Platform::Behaviour {
public:
    // The live instance, or nullptr.
    static T* Instance() { return s_instance.get(); }

    void Awake() override {
        T* self = static_cast<T*>(this);
        if (T* existing = s_instance.get(); existing && existing != self) {
            Platform::Object::Destroy(gameObject());
            return;
        }
        s_instance = Platform::Ref<T>(self);
        m_isInstance = true;
    }

    void OnDestroy() override { StepDown(); }

protected:
    // True once this one has become Instance() (in Awake), until it steps down.
    bool isSingleInstance() const { return m_isInstance; }

    // Gives up being Instance() at once: for a first one that finds it can't run.
    void StepDown() {
        if (m_isInstance && s_instance.get() == static_cast<T*>(this)) s_instance.reset();
        m_isInstance = false;
    }

private:
    static inline Platform::Ref<T> s_instance;
    bool m_isInstance = false;
};

} // namespace Brindo
