/*
 * Hosts the engine in a browser page. Open creates the WebGL2 context, Attach then gives the
 * engine a renderer and starts listening to the page, and RunFrame draws and times a frame. Size
 * changes go from the canvas to Screen and the render system, and frame intervals feed the
 * adaptive quality, whose settings return to the renderer. Close undoes this in an order that
 * keeps the context alive until the renderer is gone.
 */
#include "platform/web/WebPage.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <memory>
#include <sstream>

#include "platform/camera/Screen.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/GlProgram.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/RenderSystem.h"

namespace Platform {
namespace {

const char* const kWindow = EMSCRIPTEN_EVENT_TARGET_WINDOW;

} // namespace

// The input keeps a reference to the canvas, which is declared before it and so outlives it.
WebPage::WebPage() : m_input(m_canvas) {}
WebPage::~WebPage() { Close(); }

bool WebPage::Open() {
    // A second call keeps the existing context.
    if (m_context > 0) return true;
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = false;
    attributes.depth = true;
    attributes.stencil = true;
    attributes.antialias = false; // the renderer multisamples its own picture, as quality allows
    attributes.premultipliedAlpha = false;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(WebCanvas::kSelector, &attributes);
    // Zero and negative handles both mean failure.
    if (context <= 0) {
        m_error = "this browser has no WebGL2";
        return false;
    }
    m_context = int(context);
    emscripten_webgl_make_context_current(context);
    // WebGL2 takes GLSL ES shaders, so this is set before Attach starts the renderer.
    GlProgram::UseEs(true);
    return true;
}

bool WebPage::Attach(Engine& engine) {
    if (m_context <= 0) {
        m_error = "the canvas has no WebGL2 context";
        return false;
    }
    // Set before ApplyQuality and Fit, which skip the render system without an engine.
    m_engine = &engine;
    auto renderer = std::make_unique<GlRenderer>();
    std::string error;
    if (!renderer->Initialize(error)) {
        m_error = "the WebGL2 renderer can't start: " + error;
        return false;
    }
    engine.GetModule<RenderSystem>().SetBackend(std::move(renderer));
    m_quality.Load();
    ApplyQuality();
    // The result is ignored: even an unchanged size must reach Screen and the new renderer once.
    m_canvas.Fit();
    Fit();
    emscripten_set_resize_callback(kWindow, this, false, &OnResize);
    emscripten_set_visibilitychange_callback(this, false, &OnVisibility);
    m_input.Listen();
    // A page opened in a background tab gets no event until its visibility changes, so the present
    // state is read here.
    EmscriptenVisibilityChangeEvent status;
    if (emscripten_get_visibility_status(&status) == EMSCRIPTEN_RESULT_SUCCESS && status.hidden) SetHidden(true);
    return true;
}

// May run twice, as the destructor calls it too. The engine may already be gone, so m_engine is
// compared with the current engine's address before it is used.
void WebPage::Close() {
    m_input.Stop();
    emscripten_set_resize_callback(kWindow, nullptr, false, nullptr);
    emscripten_set_visibilitychange_callback(nullptr, false, nullptr);
    // GL objects go while their context still exists.
    if (m_engine && Engine::exists() && &Engine::Current() == m_engine)
        if (RenderSystem* render = m_engine->FindModule<RenderSystem>()) render->SetBackend(nullptr);
    m_engine = nullptr;
    if (m_context > 0) emscripten_webgl_destroy_context(EMSCRIPTEN_WEBGL_CONTEXT_HANDLE(m_context));
    m_context = 0;
}

void WebPage::ApplyQuality() {
    if (m_engine) m_engine->GetModule<RenderSystem>().quality(m_quality.settings());
}

void WebPage::Fit() {
    const glm::ivec2 size = m_canvas.size();
    Screen::SetSize(size.x, size.y);
    if (m_engine) m_engine->GetModule<RenderSystem>().SetSurfaceSize(size.x, size.y);
}

int WebPage::OnResize(int, const EmscriptenUiEvent*, void* self) {
    auto& page = *static_cast<WebPage*>(self);
    if (page.m_canvas.Fit()) page.Fit();
    return 0;
}

int WebPage::OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* self) {
    static_cast<WebPage*>(self)->SetHidden(event->hidden != 0);
    return 0;
}

void WebPage::SetHidden(bool hidden) {
    // Attach and the event may report the same state; only a real change pauses or resumes the
    // engine.
    if (hidden == m_hidden) return;
    m_hidden = hidden;
    Log::Info(hidden ? "The page is hidden: paused" : "The page is shown again: resumed");
    // Keys and buttons let go while the page is hidden may send no event, and would otherwise stay
    // held.
    if (hidden) m_input.ReleaseAll();
    m_lastFrameStart = -1.0; // the time away is no frame's
    if (m_engine) m_engine->SetApplicationPaused(hidden);
}

void WebPage::RunFrame(Engine& engine) {
    if (m_hidden) return;
    // Some browsers resize the page without an event (rotation, the address bar).
    if (m_canvas.Fit()) Fit();
    const double start = emscripten_performance_now();
    engine.Frame();
    const double work = emscripten_performance_now() - start;
    // The first frame that draws something (the first scene's camera or interface) counts.
    const RenderSystem* render = engine.FindModule<RenderSystem>();
    // Recorded once: the negative start value is replaced by the first frame with a view.
    if (m_firstFrameMs < 0.0 && render && render->stats().views > 0) {
        m_firstFrameMs = emscripten_performance_now();
        Log::Info("First frame drawn " + std::to_string(int(m_firstFrameMs + 0.5)) + " ms after the page started");
    }
    // The first frame, and the first after the page is shown again, have no earlier start to
    // measure from.
    if (m_lastFrameStart >= 0.0) {
        // Measured from start to start, so it includes both work and waiting. A 25 ms interval is
        // passed as 0.025 s against a target of about 0.0167 s.
        m_intervalTotalMs += start - m_lastFrameStart;
        // The browser shows frames at the display's pace: a longer wait is a frame that was late.
        if (m_quality.FrameTimed((start - m_lastFrameStart) / 1000.0, 1.0 / 60.0)) ApplyQuality();
    }
    m_lastFrameStart = start;
    m_workTotalMs += work;
    m_slowestWorkMs = std::max(m_slowestWorkMs, work);
    ++m_framesShown;
}

std::string WebPage::Summary() const {
    std::ostringstream out;
    out.precision(1);
    // Without a pause, n frames have n - 1 intervals: 61 frames over 1000 ms give 60 fps. Fewer
    // than two frames give 0.
    const double fps = m_intervalTotalMs > 0.0 && m_framesShown > 1 ? 1000.0 * (m_framesShown - 1) / m_intervalTotalMs : 0.0;
    out << std::fixed << "Canvas " << m_canvas.size().x << "x" << m_canvas.size().y << ": " << m_framesShown
        << " frames, " << fps << " fps, " << (m_framesShown ? m_workTotalMs / m_framesShown : 0.0)
        << " ms of work a frame, first frame after " << m_firstFrameMs << " ms";
    return out.str();
}

} // namespace Platform
