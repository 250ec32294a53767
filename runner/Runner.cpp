#include "runner/Runner.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessSignals.h"
#include "platform/services/Services.h"
#include "platform/window/DesktopLoop.h"
#include "platform/window/DisplayCheck.h"
#include "platform/window/GamepadHaptics.h"
#include "platform/window/PreferredLocales.h"
#include "runner/Script.h"
#include "runner/ScriptPlayer.h"
#include "runner/Startup.h"

using namespace Platform;

namespace Runner {
namespace {

// A script of timed events is a few lines; a device such as /dev/zero would never end.
constexpr size_t kMaxScriptBytes = 1 << 20;

constexpr const char* kNoDisplay =
    "switchback: no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
    "To play, run it in a desktop session, or on a virtual display: xvfb-run scripts/run\n"
    "To run without a window: --headless (or SDL_VIDEODRIVER=offscreen for an invisible one).\n";

bool WriteState(const std::string& path, int frames) {
    std::string error;
    if (!Files::WriteAtomic(path, StateJson(frames), &error)) {
        std::fprintf(stderr, "switchback: --state-json: %s\n", error.c_str());
        return false;
    }
    return true;
}

} // namespace

int Run(const Options& o) {
    ProcessSignals::Install();
    if (!o.headless && !HasDisplay(std::getenv)) {
        std::fputs(kNoDisplay, stderr);
        return 1;
    }
    if (std::string why; o.stateJson && !Files::IsReplaceable(*o.stateJson, why)) {
        std::fprintf(stderr, "switchback: --state-json: %s\n", why.c_str());
        return 2;
    }
    if (const int failed = PrepareRun(o, PreferredLocales(), std::getenv)) return failed;
    std::vector<ScriptEvent> events;
    if (o.script) {
        std::string why;
        const auto text = Files::ReadText(*o.script, kMaxScriptBytes, why);
        const ScriptParse script = text ? ParseScript(*text) : ScriptParse{{}, "can't be read: " + why};
        if (!script.error.empty()) {
            std::fprintf(stderr, "switchback: script %s: %s\n", o.script->c_str(), script.error.c_str());
            return 2;
        }
        events = script.events;
        for (const ScriptEvent& e : events)
            if (e.kind == ScriptEvent::Kind::Screenshot && o.headless) {
                std::fprintf(stderr, "switchback: script %s: line %d: screenshot needs the window (drop --headless)\n",
                             o.script->c_str(), e.line);
                return 2;
            }
    }
    if (const int failed = LoadGame(o)) return failed;

    // A window unless headless; it must be open before the engine starts.
    const bool windowed = !o.headless;
    DesktopLoop desktop;
    if (windowed) {
        WindowOptions window;
        window.width = o.windowWidth;
        window.height = o.windowHeight;
        if (!desktop.Open(window)) {
            std::fprintf(stderr, "switchback: %s (use --headless to run without a window)\n", desktop.error().c_str());
            return 1;
        }
        Services::Install<GamepadHaptics>();
        if (o.screenshot) desktop.ScreenshotAt(*o.screenshot, o.atFrame.value_or(1));
    }
    // Headless runs (and windowed ones given --dt) step time by a fixed amount per frame.
    auto stepped = std::make_unique<SteppedClock>(o.dt);
    RealClock real;
    Clock& clock = windowed && !o.dtGiven ? static_cast<Clock&>(real) : *stepped;
    int frames = 0;
    bool stateOk = true;
    bool shotOk = true;
    {
        Engine engine(clock);
        if (windowed && !desktop.Attach(engine)) {
            std::fprintf(stderr, "switchback: %s\n", desktop.error().c_str());
            return 1;
        }
        if (const int failed = StartGame(engine, o)) return failed;
        ScriptPlayer script(events, o.dt);
        const ScriptPlayer::Hooks hooks{
            [&engine](bool paused) { engine.SetApplicationPaused(paused); },
            // The picture of the frame about to run.
            [&desktop](const std::string& file) { desktop.ScreenshotAt(file, Time::frameCount() + 1); },
        };
        while (!ShouldStop(o, engine, frames)) {
            script.BeforeFrame(frames, hooks);
            if (windowed) {
                // The window waits by itself while minimised or unfocused (no frame counted).
                if (engine.applicationPaused() && !desktop.window().paused()) desktop.Idle(o.dt);
                else if (!desktop.RunFrame(engine)) continue;
            } else if (engine.applicationPaused()) {
                // In the background no frame runs, but real time passes.
                stepped->Advance(o.dt);
                if (o.seconds && stepped->Now() >= *o.seconds - 1e-9) break;
            } else {
                engine.Frame();
            }
            ++frames;
        }
        engine.Shutdown();
        if (windowed) {
            Log::Debug(desktop.Summary(engine));
            for (const auto& shot : desktop.pendingScreenshots()) {
                std::fprintf(stderr, "switchback: the run ended before frame %d; no screenshot %s\n", shot.frame,
                             shot.path.c_str());
                shotOk = false;
            }
            for (const ScriptEvent& e : script.Unplayed())
                if (e.kind == ScriptEvent::Kind::Screenshot) {
                    std::fprintf(stderr, "switchback: script %s: line %d: the run ended before frame %d; no screenshot\n",
                                 o.script->c_str(), e.line, e.frame);
                    shotOk = false;
                }
            shotOk = shotOk && !desktop.screenshotFailed();
            desktop.Close();
        }
        if (o.stateJson) stateOk = WriteState(*o.stateJson, frames);
    }
    FinishRun();
    return stateOk && shotOk ? 0 : 1;
}

} // namespace Runner
