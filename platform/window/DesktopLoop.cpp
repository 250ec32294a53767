/*
 * Drives an engine inside one window: each RunFrame lets the engine draw, saves the pictures that
 * are due, swaps the buffers, measures the cost and then waits for the pace. Open has to succeed
 * before Attach, since the renderer needs the window's OpenGL context, and Close takes the
 * renderer away before that context goes. The measured cost feeds the adaptive quality, and a
 * changed step is passed on to the RenderSystem. A negative m_firstFrame, m_firstInteractive or
 * m_lastSwap means not set yet.
 */
#include "platform/window/DesktopLoop.h"

#include <algorithm>
#include <chrono>
#include <sstream>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/GlProgram.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/EventSystem.h"
#include "platform/window/Screenshot.h"
#include "platform/window/WindowModule.h"

namespace Platform {
namespace {

const auto kProgramStart = std::chrono::steady_clock::now();
// Start-up's blank frames (loading the first scenes) run back to back, unpaced; a scene that
// never draws is paced after these.
constexpr int kUnpacedBlankFrames = 8;

} // namespace

double DesktopLoop::SecondsSinceStart() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - kProgramStart).count();
}

DesktopLoop::DesktopLoop() = default;
DesktopLoop::~DesktopLoop() { Close(); }

bool DesktopLoop::Open(const WindowOptions& options) {
    if (!m_window.Open(options)) {
        m_error = m_window.error();
        return false;
    }
    GlProgram::UseEs(false);
    // A negative quality lets the loop adapt, starting from kFull; 0 or more is used as given, and
    // keepQuality then has no effect.
    m_adaptive = options.quality < 0;
    m_keepQuality = m_adaptive && options.keepQuality;
    m_quality = AdaptiveQuality(m_adaptive ? RenderQuality::kFull : options.quality, m_keepQuality);
    return true;
}

bool DesktopLoop::Attach(Engine& engine) {
    if (!m_window.isOpen()) {
        m_error = "the window is not open";
        return false;
    }
    // Set before ApplyQuality below, which returns at once without an engine.
    m_engine = &engine;
    engine.GetModule<WindowModule>();
    auto renderer = std::make_unique<GlRenderer>();
    std::string error;
    if (!renderer->Initialize(error)) {
        m_error = "the OpenGL renderer can't start: " + error;
        return false;
    }
    RenderSystem& render = engine.GetModule<RenderSystem>();
    render.SetBackend(std::move(renderer));
    const glm::ivec2 drawable = m_window.drawableSize();
    render.SetSurfaceSize(drawable.x, drawable.y);
    if (m_keepQuality) m_quality.Load();
    ApplyQuality();
    return true;
}

void DesktopLoop::ApplyQuality() {
    if (!m_engine) return;
    const RenderQuality q = m_quality.settings();
    m_engine->GetModule<RenderSystem>().quality(q);
    const std::string samples = q.msaaSamples > 1 ? std::to_string(q.msaaSamples) + "x multisampling" : "no multisampling";
    Log::Debug("Quality step " + std::to_string(m_quality.step()) + ": " + samples + ", picture at " +
               std::to_string(int(q.renderScale * 100.0f + 0.5f)) +
               " %, particles at " + std::to_string(int(q.particleDetail * 100.0f + 0.5f)) + " %, shadows " +
               (q.shadows ? "on" : "off"));
}

double DesktopLoop::FrameBudget() const {
    // An interval of 0 means unpaced, so the budget falls back to one refresh: at 60 Hz 1/60 s,
    // about 16.7 ms. The max keeps a rate of 0 from dividing by zero.
    const double paced = FramePacer::Interval(Time::vSyncCount(), Time::targetFrameRate(), m_window.refreshRate());
    return paced > 0.0 ? paced : 1.0 / double(std::max(m_window.refreshRate(), 1));
}

// The stored engine is compared with the current one before it is used, so closing after that
// engine has gone doesn't touch it.
void DesktopLoop::Close() {
    // GL objects go while their context still exists.
    if (m_engine && Engine::exists() && &Engine::Current() == m_engine)
        if (RenderSystem* render = m_engine->FindModule<RenderSystem>()) render->SetBackend(nullptr);
    m_engine = nullptr;
    m_window.Close();
}

void DesktopLoop::ScreenshotAt(std::string path, int frame) { m_screenshots.push_back({std::move(path), frame}); }

void DesktopLoop::SaveDueScreenshots() {
    const glm::ivec2 size = m_window.drawableSize();
    for (auto it = m_screenshots.begin(); it != m_screenshots.end();) {
        // A frame number already passed is due too: a picture asked for frame 5 when the count is
        // 9 is saved the next time this runs.
        if (Time::frameCount() < it->frame) {
            ++it;
            continue;
        }
        std::string error;
        if (Screenshot::Capture(it->path, size.x, size.y, error)) {
            Log::Info("Screenshot of frame " + std::to_string(Time::frameCount()) + " saved to " + it->path);
        } else {
            Log::Error("Screenshot failed: " + error);
            m_screenshotFailed = true;
        }
        // Dropped after a failure as well, so each picture is tried once.
        it = m_screenshots.erase(it);
    }
}

void DesktopLoop::Idle(double seconds) {
    // At least 1 ms, because a wait of 0 would only poll: 0.0004 s becomes 0 and is raised to 1.
    // An event ends the wait early.
    m_window.PumpEvents(std::max(1, int(seconds * 1000.0)));
    m_lastSwap = -1.0;
}

double DesktopLoop::averageFps() const {
    // N frames have N - 1 gaps between them: 61 frames over 1 s of gaps give 60, not 61.
    return m_shownSeconds > 0.0 && m_framesShown > 1 ? double(m_framesShown - 1) / m_shownSeconds : 0.0;
}

std::string DesktopLoop::Summary(const Engine& engine) const {
    std::ostringstream out;
    out.precision(1);
    out << std::fixed << "Window " << m_window.drawableSize().x << "x" << m_window.drawableSize().y << ": "
        << m_framesShown << " frames, " << averageFps() << " fps, first frame after " << m_firstFrame * 1000.0
        << " ms, first interactive after " << m_firstInteractive * 1000.0 << " ms";
    if (const RenderSystem* render = engine.FindModule<RenderSystem>())
        out << ", " << render->stats().drawCalls << " draw calls in the last frame";
    return out.str();
}

bool DesktopLoop::RunFrame(Engine& engine) {
    if (m_window.paused()) {
        m_window.PumpEvents(100);
        // The pause must not count as one long frame; the next swap starts a new interval.
        m_lastSwap = -1.0;
        return false;
    }
    const double start = SecondsSinceStart();
    engine.Frame();
    const double drawn = SecondsSinceStart();
    // Has to come before the swap, after which the back buffer's contents are undefined.
    SaveDueScreenshots();
    // The time from drawn to saved is left out of the cost: 6 ms of drawing, 30 ms of saving and a
    // 1 ms swap count as 7 ms.
    const double saved = SecondsSinceStart();
    // Until the first scene draws something, nothing is shown: the window stays as it opened,
    // and the frames that build the first picture don't wait for the pace.
    const RenderSystem* render = engine.FindModule<RenderSystem>();
    // The first 8 blank frames return at once; the ninth is the first to wait.
    if (m_firstFrame < 0.0 && (!render || render->stats().views == 0)) {
        if (++m_blankFrames > kUnpacedBlankFrames)
            m_pacer.Wait(FramePacer::Interval(Time::vSyncCount(), Time::targetFrameRate(), m_window.refreshRate()));
        return true;
    }
    m_window.Swap();
    const double now = SecondsSinceStart();
    // What the frame cost, without saving pictures or waiting for the pace.
    if (m_adaptive && m_quality.FrameTimed((drawn - start) + (now - saved), FrameBudget())) ApplyQuality();
    if (m_firstFrame < 0.0) {
        m_firstFrame = now;
        Log::Debug("First frame shown " + std::to_string(int(now * 1000.0 + 0.5)) + " ms after start");
    }
    if (m_firstInteractive < 0.0) {
        UI::EventSystem* events = engine.FindModule<UI::EventSystem>();
        if (events && events->AnyButtonTakesATap()) {
            m_firstInteractive = now;
            Log::Debug("First interactive frame shown " + std::to_string(int(now * 1000.0 + 0.5)) + " ms after start");
        }
    }
    // After a pause there is no previous swap, so no time is added and m_lastFrame keeps its old
    // value.
    if (m_lastSwap >= 0.0) {
        m_lastFrame = now - m_lastSwap;
        m_shownSeconds += m_lastFrame;
    }
    m_lastSwap = now;
    ++m_framesShown;
    m_pacer.Wait(FramePacer::Interval(Time::vSyncCount(), Time::targetFrameRate(), m_window.refreshRate()));
    return true;
}

} // namespace Platform
