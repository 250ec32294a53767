#pragma once
#include <string>
#include <vector>

#include "platform/render/AdaptiveQuality.h"
#include "platform/window/FramePacer.h"
#include "platform/window/Window.h"
#include "platform/window/WindowOptions.h"

namespace Platform {

class Engine;

// Runs the engine in a window: opens it, draws every frame with OpenGL, shows it, keeps
// the frame rate, waits while the app is paused, and saves a screenshot when asked.
//
//   DesktopLoop desktop;
//   if (!desktop.Open(options)) fail(desktop.error());
//   Engine engine(clock);
//   if (!desktop.Attach(engine)) fail(desktop.error());
//   ... load the first scene ...
//   while (!engine.quitRequested()) desktop.RunFrame(engine);
//   engine.Shutdown();
//   desktop.Close();   // before the engine is destroyed, or after: both are safe
class DesktopLoop {
public:
    DesktopLoop();
    ~DesktopLoop();

    bool Open(const WindowOptions& options);
    // Hooks the window's events and the OpenGL renderer into the engine.
    bool Attach(Engine& engine);
    void Close();
    const std::string& error() const { return m_error; }

    // Saves the framebuffer as a PNG once frame `frame` (Time::frameCount()) is drawn.
    // Several may wait, for the same frame or others.
    void ScreenshotAt(std::string path, int frame);
    struct PendingScreenshot {
        std::string path;
        int frame;
    };
    // The screenshots whose frame hasn't been drawn yet.
    const std::vector<PendingScreenshot>& pendingScreenshots() const { return m_screenshots; }
    bool screenshotPending() const { return !m_screenshots.empty(); }
    // One of the screenshots couldn't be saved.
    bool screenshotFailed() const { return m_screenshotFailed; }

    // One frame: run, draw, show, pace. While the window is minimised, hidden or (with
    // pauseOnFocusLoss) unfocused it only waits for events (up to a tenth of a second)
    // and returns false.
    bool RunFrame(Engine& engine);
    // Handles the window's events and sleeps `seconds` without running a frame (the game
    // was sent to the background by other means, such as a script).
    void Idle(double seconds);

    Window& window() { return m_window; }
    // The quality step the renderer draws at (see WindowOptions::quality).
    int qualityStep() const { return m_quality.step(); }

    // Seconds from program start to the first frame shown; negative before it. Frames that
    // draw nothing (before the first scene has a camera or an interface) are not shown:
    // the first one shown is a whole picture.
    double firstFrameSeconds() const { return m_firstFrame; }
    // Seconds from program start to the first frame after which a tap is taken (a button
    // is usable, nothing covers it); negative before it.
    double firstInteractiveSeconds() const { return m_firstInteractive; }
    // Seconds the last frame took, from one swap to the next.
    double lastFrameSeconds() const { return m_lastFrame; }
    int framesShown() const { return m_framesShown; }
    // Frames per second since the first frame was shown (pauses left out).
    double averageFps() const;
    // One line for the log: frames, rate, first frame time, draw calls of the last frame.
    std::string Summary(const Engine& engine) const;

    // Seconds since the program started (close enough: since static initialisation).
    static double SecondsSinceStart();

private:
    void SaveDueScreenshots();
    void ApplyQuality();
    // Seconds a frame may take at the rate the game asks for (the refresh rate when unpaced).
    double FrameBudget() const;

    Window m_window;
    FramePacer m_pacer;
    AdaptiveQuality m_quality;
    bool m_adaptive = true;
    bool m_keepQuality = false;
    Engine* m_engine = nullptr;
    std::string m_error;
    std::vector<PendingScreenshot> m_screenshots;
    bool m_screenshotFailed = false;
    double m_firstFrame = -1.0;
    double m_firstInteractive = -1.0;
    double m_lastFrame = 0.0;
    double m_lastSwap = -1.0;
    double m_shownSeconds = 0.0; // from first to last swap, pauses left out
    int m_framesShown = 0;
    int m_blankFrames = 0; // run before the first picture
};

} // namespace Platform
