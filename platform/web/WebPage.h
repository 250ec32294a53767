#pragma once
#include <string>

#include "platform/core/Event.h"
#include "platform/render/AdaptiveQuality.h"
#include "platform/web/WebCanvas.h"
#include "platform/web/WebInput.h"

struct EmscriptenVisibilityChangeEvent;
struct EmscriptenUiEvent;

namespace Platform {

class Engine;

// Runs the engine in the page, as DesktopLoop does in a window: a WebGL2 context on the
// canvas, drawn by the same OpenGL renderer, the page's input, the canvas kept at the
// device's pixels as the page resizes, and the game paused while the page is hidden.
// The browser calls RunFrame once per display refresh; the renderer's quality follows the
// time between frames (kept in the preferences).
//
//   WebPage page;
//   if (!page.Open()) fail(page.error());   // no WebGL2
//   Engine engine(clock);
//   if (!page.Attach(engine)) fail(page.error());
//   ... each animation frame: page.RunFrame(engine);
class WebPage {
public:
    WebPage();
    ~WebPage();
    WebPage(const WebPage&) = delete;
    WebPage& operator=(const WebPage&) = delete;

    bool Open();
    bool Attach(Engine& engine);
    void Close();
    const std::string& error() const { return m_error; }

    // One frame unless the page is hidden.
    void RunFrame(Engine& engine);
    bool hidden() const { return m_hidden; }
    WebInput& input() { return m_input; }

    // Milliseconds from the page's start (navigation) to the first frame drawn; < 0 before.
    double firstFrameMs() const { return m_firstFrameMs; }
    int framesShown() const { return m_framesShown; }
    // Totals over the frames shown: time between frames, and time spent in them.
    double frameIntervalTotalMs() const { return m_intervalTotalMs; }
    double frameWorkTotalMs() const { return m_workTotalMs; }
    double slowestFrameWorkMs() const { return m_slowestWorkMs; }
    std::string Summary() const;

private:
    static int OnVisibility(int type, const EmscriptenVisibilityChangeEvent* event, void* self);
    static int OnResize(int type, const EmscriptenUiEvent* event, void* self);
    void SetHidden(bool hidden);
    void Fit();
    void ApplyQuality();

    WebCanvas m_canvas;
    WebInput m_input;
    Engine* m_engine = nullptr;
    int m_context = 0;
    std::string m_error;
    bool m_hidden = false;
    double m_firstFrameMs = -1.0;
    double m_lastFrameStart = -1.0;
    double m_intervalTotalMs = 0.0, m_workTotalMs = 0.0, m_slowestWorkMs = 0.0;
    int m_framesShown = 0;
    AdaptiveQuality m_quality{RenderQuality::kFull, true};
};

} // namespace Platform
