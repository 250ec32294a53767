#pragma once
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/EngineModule.h"
#include "platform/render/FrameBuilder.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/RenderQuality.h"
#include "platform/render/RenderStats.h"
#include "platform/render/RenderView.h"

namespace Platform {

// The renderer as an engine module: each frame, in its Render phase, it walks the scene once,
// builds a pass per view (cameras by depth) and hands the frame to its backend. Without a
// backend it uses the null renderer, so headless runs still count what would be drawn.
//   auto& render = Engine::Current().GetModule<RenderSystem>();
//   render.SetBackend(std::move(glRenderer));
class RenderSystem : public EngineModule {
public:
    RenderSystem();
    ~RenderSystem() override;

    void SetBackend(std::unique_ptr<RenderBackend> backend);
    RenderBackend& backend() { return *m_backend; }

    // The screen in pixels (the window's drawable size).
    void SetSurfaceSize(int width, int height);
    glm::ivec2 surfaceSize() const { return m_surface; }

    // Supplies the views of a frame. The default takes the scene's cameras.
    using ViewSource = std::function<void(const FrameBuilder::Scene& scene, glm::ivec2 surface, std::vector<RenderView>& out)>;
    void SetViewSource(ViewSource source) { m_viewSource = std::move(source); }

    // What frames cost to draw (full quality unless the platform's loop lowers it).
    const RenderQuality& quality() const { return m_quality; }
    void quality(const RenderQuality& value) { m_quality = value; }

    // Off: frames are neither built nor drawn.
    bool enabled = true;

    const RenderStats& stats() const { return m_stats; }
    const RenderFrame& lastFrame() const { return m_frame; }
    int framesRendered() const { return m_framesRendered; }

    // Builds and draws one frame now (Tick calls it).
    void RenderFrameNow();

    ModuleOrder order() const override { return FrameOrder::kRender; }
    void Tick() override;

private:
    std::unique_ptr<RenderBackend> m_backend;
    FrameBuilder m_builder;
    RenderFrame m_frame;
    RenderStats m_stats;
    RenderQuality m_quality;
    std::vector<RenderView> m_views;
    ViewSource m_viewSource;
    glm::ivec2 m_surface{540, 960};
    int m_framesRendered = 0;
};

} // namespace Platform
