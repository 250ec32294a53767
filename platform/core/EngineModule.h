#pragma once
#include "platform/core/FrameOrder.h"

namespace Platform {

// A subsystem that takes part in the frame (input, physics, tweens, cameras, rendering), one
// per engine. Reach one with Engine::Current().GetModule<T>() (made on first use) or
// Engine::FindModule<T>() (nullptr when there is none); a module has no accessor of its own.
class EngineModule {
public:
    virtual ~EngineModule() = default;
    // Its place in the frame, from FrameOrder.h; read once, when the engine makes it.
    virtual ModuleOrder order() const = 0;
    // Its work, once per frame in its phase (once per fixed step in FixedStep).
    virtual void Tick() {}
    // The old scene's objects are gone; the new scene is about to be built.
    virtual void OnSceneUnloaded() {}
    // The engine is shutting down; every object is already destroyed.
    virtual void OnShutdown() {}
};

} // namespace Platform
