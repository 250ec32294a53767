#pragma once
#include <memory>
#include <string>

#include "platform/core/HeadlessApp.h"
#include "platform/core/Log.h"

namespace Platform {
class DesktopLoop;
class RenderSystem;
} // namespace Platform

// The real game playing one level given as a file's text, from a fresh data folder. The bot
// presses start and is taken away once the ride begins, so the frames measured are the
// game's own: the rider rides down the middle of the road. Three ways to run it:
// - Logic: the game's own work, as on a player's device: a renderer builds every frame (for
//   the null backend) and so decides which particle systems are in sight, but the time it
//   takes is told apart (gameSeconds), and under callgrind its instructions aren't counted;
// - Headless: every frame also built for the null renderer (all but OpenGL);
// - Window: drawn with OpenGL and shown (it needs a display, or SDL_VIDEODRIVER=offscreen),
//   at the quality step given (-1: the step follows the frame times), unpaced unless asked.
class BenchRide {
public:
    enum class Mode { Logic, Headless, Window };
    explicit BenchRide(const std::string& levelText, Mode mode = Mode::Logic, int quality = 0, bool paced = false);
    ~BenchRide();
    BenchRide(const BenchRide&) = delete;
    BenchRide& operator=(const BenchRide&) = delete;

    // Why the ride isn't on; empty while it is.
    std::string error() const;
    bool riding() const;
    // One frame (in the window: drawn and shown).
    void Step();
    void StepSeconds(double seconds);

    Platform::HeadlessApp& app() { return *m_app; }
    // The renderer (none in Logic mode).
    Platform::RenderSystem* render();
    // The window's quality step (-1 without a window).
    int qualityStep() const;
    // Logic mode: CPU seconds of this thread the frames stepped so far took, without their
    // building for the renderer (0 in other modes).
    double gameSeconds() const { return m_gameSeconds; }
    // Logic mode, while measuring: under callgrind, frames being built aren't counted.
    void Measuring(bool on);

private:
    Platform::Log::Capture m_quiet;
    std::string m_folder;
    std::string m_error;
    bool m_watched = false;
    double m_gameSeconds = 0.0;
    std::unique_ptr<Platform::DesktopLoop> m_window;
    std::unique_ptr<Platform::HeadlessApp> m_app;
};
