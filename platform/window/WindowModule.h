#pragma once
#include "platform/core/EngineModule.h"

namespace Platform {

// Pumps the open window's events at the start of each frame (pointer events, keys and
// pads reach Input before any update).
class WindowModule : public EngineModule {
public:
    void OnFramePlatform() override;
};

} // namespace Platform
