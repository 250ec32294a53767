#pragma once

namespace Platform {

// A subsystem that takes part in the frame (input, physics, tweens, cameras, rendering).
// Get one with Engine::Current().GetModule<T>(): made on first use, one per engine.
class EngineModule {
public:
    virtual ~EngineModule() = default;
    // Platform events and input, before any update.
    virtual void OnFramePlatform() {}
    // Each fixed step, after FixedUpdate of the behaviours.
    virtual void OnFixedStep() {}
    // After the coroutines of the frame.
    virtual void OnTweens() {}
    // After LateUpdate.
    virtual void OnCameras() {}
    virtual void OnRender() {}
    // After the frame's destructions, before a scene switch.
    virtual void OnEndOfFrame() {}
    // The old scene's objects are gone; the new scene is about to be built.
    virtual void OnSceneUnloaded() {}
    // The engine is shutting down; every object is already destroyed.
    virtual void OnShutdown() {}
};

} // namespace Platform
