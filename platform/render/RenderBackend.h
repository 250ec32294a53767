#pragma once
#include "platform/render/RenderFrame.h"
#include "platform/render/RenderStats.h"

namespace Platform {

// Executes a built frame: the OpenGL renderer draws it, the null renderer only counts.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    // `stats` arrives filled by the frame builder; a backend adds what it did (uploads).
    virtual void Draw(const RenderFrame& frame, RenderStats& stats) = 0;
    virtual const char* name() const = 0;
};

} // namespace Platform
