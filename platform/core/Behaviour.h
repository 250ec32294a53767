#pragma once
#include <array>
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"

namespace Platform {

class Collider;
class Collision;

// The hooks the engine calls on every running behaviour, each in its pass of the frame.
enum class FrameHook : uint8_t { Update, LateUpdate, FixedUpdate };
inline constexpr size_t kFrameHooks = 3;

// A scripted component: updated every frame once started, can run coroutines. The frame's
// passes call only the behaviours that have something in them: the first time one of the
// hooks below runs as it is here (not overridden), the behaviour leaves that pass for good,
// so an override never calls them.
class Behaviour : public Component {
public:
    Behaviour();
    ~Behaviour() override;

    virtual void Start() {}
    virtual void Update() { LeavePass(FrameHook::Update); }
    virtual void LateUpdate() { LeavePass(FrameHook::LateUpdate); }
    virtual void FixedUpdate() { LeavePass(FrameHook::FixedUpdate); }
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

protected:
    // A behaviour with nothing to do for a while leaves the Update pass, and is back in its
    // place among the others from the frame after it wakes.
    void SleepUpdates() { LeavePass(FrameHook::Update); }
    void WakeUpdates();
    // A resting behaviour keeps its places in the passes but is passed over at next to no
    // cost; it runs again in the very pass it stops resting in, where it always stood.
    void Rest(bool resting) { m_resting = resting; }
    bool resting() const { return m_resting; }
    // A behaviour whose LateUpdate has nothing more to do leaves that pass, and is back in its
    // place from the frame after it wakes.
    void LeaveLateUpdates() { LeavePass(FrameHook::LateUpdate); }
    void WakeLateUpdates();

private:
    friend class Engine;
    friend class Component;
    void LeavePass(FrameHook hook);

    size_t m_engineIndex = SIZE_MAX;
    std::array<size_t, kFrameHooks> m_passIndex{SIZE_MAX, SIZE_MAX, SIZE_MAX}; // in the engine's pass of each hook
    bool m_started = false;
    bool m_startQueued = false;
    bool m_resting = false;
};

} // namespace Platform
