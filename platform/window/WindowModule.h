#pragma once
#include "platform/core/EngineModule.h"

namespace Platform {

// Pumps the open window's events first thing in each frame (FrameOrder::kWindow), so the
// pointer events, keys and pads they feed count from this frame.
class WindowModule : public EngineModule {
public:
    ModuleOrder order() const override { return FrameOrder::kWindow; }
    void Tick() override;
};

} // namespace Platform
