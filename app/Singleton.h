#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace Brindo {

// Base of the components a scene holds one of. The first one created becomes Instance();
// a later one destroys its own object. A derived Awake calls Singleton<T>::Awake() first and
// returns when isSingleInstance() is false.
template <class T>
class Singleton : public Platform::Behaviour {
public:
    static T* Instance() { return s_instance.get(); }

    void Awake() override {
        T* self = static_cast<T*>(this);
        if (T* existing = s_instance.get(); existing && existing != self) {
            m_duplicate = true;
            Platform::Object::Destroy(gameObject());
            return;
        }
        s_instance = Platform::Ref<T>(self);
    }

    void OnDestroy() override {
        if (s_instance.get() == static_cast<T*>(this)) s_instance.reset();
    }

protected:
    // False for a duplicate that is destroying itself.
    bool isSingleInstance() const { return !m_duplicate; }

private:
    static inline Platform::Ref<T> s_instance;
    bool m_duplicate = false;
};

} // namespace Brindo
