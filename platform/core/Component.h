#pragma once
#include <string>
#include <string_view>

#include "platform/core/Object.h"

namespace Platform {

class GameObject;
class Transform;

// Something attached to a game object. Hooks run in the object's lifecycle:
// Awake when the object is first active, OnEnable/OnDisable as its effective state
// changes, OnDestroy when it goes.
class Component : public Object {
public:
    Component();
    ~Component() override;

    GameObject* gameObject() const { return m_gameObject; }
    Transform* transform() const;

    bool enabled() const { return m_enabled; }
    void enabled(bool value);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;

    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    bool awoken() const { return m_awoken; }

protected:
    // Whether this kind of component can be switched off (a transform can't).
    virtual bool CanDisable() const { return true; }

private:
    friend class GameObject;
    friend class Engine;
    void RunAwake();
    void RunEnable();
    void RunDisable();
    void RunDestroy();

    GameObject* m_gameObject = nullptr;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_enabledRaised = false; // OnEnable raised without its matching OnDisable yet
};

} // namespace Platform
