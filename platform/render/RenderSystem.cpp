#include "platform/render/RenderSystem.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/CameraViews.h"
#include "platform/render/NullRenderer.h"
#include "platform/ui/CanvasSystem.h"

namespace Platform {

RenderSystem::RenderSystem() : m_backend(std::make_unique<NullRenderer>()) {}
RenderSystem::~RenderSystem() { ParticleSystem::LookedAt(-2); }

void RenderSystem::SetBackend(std::unique_ptr<RenderBackend> backend) {
    m_backend = backend ? std::move(backend) : std::make_unique<NullRenderer>();
}

void RenderSystem::SetSurfaceSize(int width, int height) { m_surface = {std::max(width, 1), std::max(height, 1)}; }

void RenderSystem::Tick() {
    if (enabled) RenderFrameNow();
    else ParticleSystem::LookedAt(-2); // no one looks: every particle system runs
}

void RenderSystem::RenderFrameNow() {
    if (!Engine::exists()) return;
    m_builder.Scan(Engine::Current());
    m_views.clear();
    if (m_viewSource) m_viewSource(m_builder.scene(), m_surface, m_views);
    else CameraViews::Collect(m_views);
    // Targets first, so the screen's views can show them; then by depth, ties in camera
    // order. An insertion sort: a handful of views, stable, and no buffer to allocate.
    auto before = [](const RenderView& a, const RenderView& b) {
        if ((a.target != nullptr) != (b.target != nullptr)) return a.target != nullptr;
        return a.depth < b.depth;
    };
    for (size_t i = 1; i < m_views.size(); ++i)
        for (size_t j = i; j > 0 && before(m_views[j], m_views[j - 1]); --j) std::swap(m_views[j], m_views[j - 1]);
    m_builder.Begin(m_frame, m_surface.x, m_surface.y);
    m_frame.quality = m_quality;
    for (const RenderView& v : m_views) m_builder.AddView(m_frame, v);
    m_builder.MarkSeenEffects();
    UI::CanvasSystem* canvases = Engine::FindModule<UI::CanvasSystem>();
    m_builder.AddOverlay(m_frame, canvases ? &canvases->drawList() : nullptr);
    m_stats = m_builder.stats(m_frame);
    m_backend->Draw(m_frame, m_stats);
    ++m_framesRendered;
}

} // namespace Platform
