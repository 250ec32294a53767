#pragma once
#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"

namespace Platform {

class Collider;
class Collision;

// A scripted component: updated every frame once started, can run coroutines.
class Behaviour : public Component {
public:
    Behaviour();
    ~Behaviour() override;

    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(Collision&) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // Runs the body at once up to its first suspension; the rest resumes once per frame.
    // Returns an empty handle when the object is inactive.
    CoroutineHandle StartCoroutine(Coroutine coroutine);
    void StopCoroutine(const CoroutineHandle& handle);
    void StopAllCoroutines();

    bool started() const { return m_started; }

private:
    friend class Engine;
    friend class Component;
    size_t m_engineIndex = SIZE_MAX;
    bool m_started = false;
    bool m_startQueued = false;
};

} // namespace Platform
