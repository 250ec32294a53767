#pragma once
#include <memory>
#include <string>

#include "platform/core/HeadlessApp.h"
#include "platform/core/Log.h"

namespace Platform {
class DesktopLoop;
}

// The real game playing one level given as a file's text, from a fresh data folder. The bot
// presses start and is taken away once the ride begins, so the frames measured are the
// game's own: the rider rides down the middle of the road. Headless, every frame is built for
// the null renderer (all but OpenGL); with a window (it needs a display, or
// SDL_VIDEODRIVER=offscreen) it is drawn with OpenGL and shown, unpaced.
class BenchRide {
public:
    explicit BenchRide(const std::string& levelText, bool windowed = false);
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

private:
    Platform::Log::Capture m_quiet;
    std::string m_folder;
    std::string m_error;
    std::unique_ptr<Platform::DesktopLoop> m_window;
    std::unique_ptr<Platform::HeadlessApp> m_app;
};
