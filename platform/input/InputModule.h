#pragma once
#include "platform/core/EngineModule.h"

namespace Platform {

// Makes what was fed to Input since the last frame this frame's input, after the window's
// events and before the interface's (FrameOrder::kInput). Input is emptied when the
// engine goes, so the next one starts with nothing held.
class InputModule : public EngineModule {
public:
    ~InputModule() override;
    ModuleOrder order() const override { return FrameOrder::kInput; }
    void Tick() override;
};

} // namespace Platform
