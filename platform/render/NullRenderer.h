#pragma once
#include "platform/render/RenderBackend.h"

namespace Platform {

// Headless runs: frames are built (culling, ordering, batching, stats) and not drawn.
class NullRenderer : public RenderBackend {
public:
    void Draw(const RenderFrame& frame, RenderStats& stats) override;
    const char* name() const override { return "null"; }
    int framesDrawn() const { return m_frames; }

private:
    int m_frames = 0;
};

} // namespace Platform
