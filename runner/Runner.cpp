#include "runner/Runner.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

#include "app/ApplicationManager.h"
#include "platform/camera/Screen.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessSignals.h"
#include "platform/core/WallClock.h"
#include "platform/render/RenderQuality.h"
#include "platform/services/Locale.h"
#include "platform/services/Services.h"
#include "platform/window/DesktopLoop.h"
#include "platform/window/DesktopRatingPrompt.h"
#include "platform/window/DisplayCheck.h"
#include "platform/window/GamepadHaptics.h"
#include "platform/window/PreferredLocales.h"
#include "runner/FolderDigest.h"
#include "runner/Recording.h"
#include "runner/Script.h"
#include "runner/ScriptPlayer.h"
#include "runner/SessionRecorder.h"
#include "runner/SessionReplayer.h"
#include "runner/Startup.h"
#include "runner/StartupWork.h"

using namespace Platform;

namespace Runner {
namespace {

// A script of timed events is a few lines; a device such as /dev/zero would never end.
constexpr size_t kMaxScriptBytes = 1 << 20;

constexpr const char* kNoDisplay =
    "switchback: no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
    "To play, run it in a desktop session, or on a virtual display: xvfb-run scripts/run\n"
    "To run without a window: --headless (or SDL_VIDEODRIVER=offscreen for an invisible one).\n";

// A recording is a few hundred kilobytes for ten minutes; a device would never end.
constexpr size_t kMaxRecordingBytes = size_t(256) << 20;
// A window session's frames last whole milliseconds, so a recording repeats few durations.
constexpr double kRecordedTicksPerSecond = 1000.0;

// The authored data a recording depends on, as it is now.
RecordingHeader CurrentData() {
    RecordingHeader h;
    using Brindo::ApplicationManager;
    h.version = ApplicationManager::isInitialized() ? ApplicationManager::applicationVersion() : "unknown";
    h.levels = FolderDigest(Files::Resource("levels"), ".json");
    h.config = FolderDigest(Files::Resource("config"), ".json");
    return h;
}

// Says at the start what differs from the recording's game; it plays on.
void ReportDifferences(const std::string& file, const RecordingHeader& recorded) {
    const RecordingHeader now = CurrentData();
    const std::pair<bool, std::string> checks[] = {
        {recorded.version != now.version, "was made by version " + recorded.version + ", this is " + now.version},
        {recorded.levels != now.levels, "was made with other level files"},
        {recorded.config != now.config, "was made with another configuration"},
    };
    for (const auto& [differs, what] : checks)
        if (differs) std::fprintf(stderr, "switchback: --replay %s: the recording %s; it plays on\n", file.c_str(), what.c_str());
}

// The next frame's duration in a recorded window session: the real time since the stepped
// clock's, in whole ticks (so it catches up with real time).
double RealFrameSeconds(const Clock& real, const SteppedClock& stepped) {
    const double ticks = std::round((real.Now() - stepped.Now()) * kRecordedTicksPerSecond);
    return std::max(1.0, ticks) / kRecordedTicksPerSecond;
}

bool WriteState(const std::string& path, int frames) {
    std::string error;
    if (!Files::WriteAtomic(path, StateJson(frames), &error)) {
        std::fprintf(stderr, "switchback: --state-json: %s\n", error.c_str());
        return false;
    }
    return true;
}

} // namespace

int Run(const Options& given) {
    Options o = given;
    ProcessSignals::Install();
    if (!o.headless && !HasDisplay(std::getenv)) {
        std::fputs(kNoDisplay, stderr);
        return 1;
    }
    if (std::string why; o.stateJson && !Files::IsReplaceable(*o.stateJson, why)) {
        std::fprintf(stderr, "switchback: --state-json: %s\n", why.c_str());
        return 2;
    }
    std::optional<Recording> replay;
    if (o.replay) {
        std::string why;
        const auto text = Files::ReadText(*o.replay, kMaxRecordingBytes, why);
        RecordingParse parsed;
        if (text) parsed = ParseRecording(*text);
        else parsed.error = "can't be read: " + why;
        if (!parsed.error.empty()) {
            std::fprintf(stderr, "switchback: --replay %s: %s\n", o.replay->c_str(), parsed.error.c_str());
            return 2;
        }
        if (parsed.recording.cutShort)
            std::fprintf(stderr, "switchback: --replay %s: the recording has no end line (cut short); it plays to frame %d\n",
                         o.replay->c_str(), parsed.recording.endFrame);
        const RecordingHeader& h = parsed.recording.header;
        o.seed = h.seed;
        o.now = h.now;
        o.lang = h.lang;
        o.windowWidth = h.screen.x;
        o.windowHeight = h.screen.y;
        replay = std::move(parsed.recording);
    }
    // A recorded session's wall clock starts where it was, so its replay sees the same days.
    if (o.record && !o.now) o.now = WallClock::UtcNow();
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
    // The sounds and atlases are made meanwhile; done before the first scene is built.
    StartupWork startupWork;

    // A window unless headless; it must be open before the engine starts.
    const bool windowed = !o.headless;
    DesktopLoop desktop;
    if (windowed) {
        WindowOptions window;
        window.width = o.windowWidth;
        window.height = o.windowHeight;
        // Pictures to save, or to compare with a recorded session's, are drawn at full
        // quality, whatever the machine; otherwise it follows the frame times.
        const bool pictures = o.screenshot || o.replay || std::any_of(events.begin(), events.end(), [](const ScriptEvent& e) {
                                  return e.kind == ScriptEvent::Kind::Screenshot;
                              });
        window.quality = o.quality.value_or(pictures ? Platform::RenderQuality::kFull : -1);
        window.keepQuality = true;
        if (!desktop.Open(window)) {
            std::fprintf(stderr, "switchback: %s (use --headless to run without a window)\n", desktop.error().c_str());
            return 1;
        }
        Services::Install<GamepadHaptics>();
        Services::Install<DesktopRatingPrompt>();
        if (o.screenshot) desktop.ScreenshotAt(*o.screenshot, o.atFrame.value_or(1));
    }
    if (replay && !windowed) Screen::SetSize(replay->header.screen.x, replay->header.screen.y);
    // Headless runs (and windowed ones given --dt) step time by a fixed amount per frame;
    // recorded and replayed ones too, by the recorded durations.
    const bool session = o.record || o.replay;
    const bool realPaced = windowed && !o.dtGiven && !o.replay;
    auto stepped = std::make_unique<SteppedClock>(o.dt);
    RealClock real;
    Clock& clock = realPaced && !session ? static_cast<Clock&>(real) : *stepped;
    std::unique_ptr<SessionRecorder> recorder;
    std::unique_ptr<SessionReplayer> replayer;
    RecordingHeader recorded;
    if (replay) {
        recorded = replay->header;
        const glm::vec2 scale = glm::vec2(float(Screen::width()), float(Screen::height())) / glm::vec2(replay->header.screen);
        replayer = std::make_unique<SessionReplayer>(std::move(*replay), scale);
    }
    bool recordOk = true;
    int frames = 0;
    bool stateOk = true;
    bool shotOk = true;
    {
        Engine engine(clock);
        if (windowed && !desktop.Attach(engine)) {
            std::fprintf(stderr, "switchback: %s\n", desktop.error().c_str());
            return 1;
        }
        startupWork.Finish();
        if (const int failed = StartGame(engine, o)) return failed;
        // A window plays sound; without a sound device the game plays on silently.
        if (windowed) engine.GetModule<AudioSystem>().OpenDevice();
        if (replayer) ReportDifferences(*o.replay, recorded);
        if (o.record) {
            RecordingHeader header = CurrentData();
            header.seed = o.seed;
            header.now = *o.now;
            header.lang = Services::locale().systemLanguage();
            header.screen = {Screen::width(), Screen::height()};
            recorder = std::make_unique<SessionRecorder>(*o.record, header);
            if (!recorder->error().empty()) {
                std::fprintf(stderr, "switchback: --record: %s\n", recorder->error().c_str());
                return 2;
            }
        }
        ScriptPlayer script(events, o.dt);
        const ScriptPlayer::Hooks hooks{
            [&engine](bool paused) { engine.SetApplicationPaused(paused); },
            // The picture of the frame about to run.
            [&desktop](const std::string& file) { desktop.ScreenshotAt(file, Time::frameCount() + 1); },
        };
        while (!ShouldStop(o, engine, frames) && !(replayer && frames >= replayer->endFrame())) {
            script.BeforeFrame(frames, hooks);
            if (replayer) replayer->BeforeFrame(frames, *stepped, hooks.pause);
            if (recorder) {
                recorder->BeforeFrame(frames, engine.applicationPaused());
                if (realPaced) stepped->frameSeconds(RealFrameSeconds(real, *stepped));
            }
            if (windowed) {
                // The window waits by itself while minimised or unfocused (no frame counted).
                if (engine.applicationPaused() && !desktop.window().paused()) {
                    desktop.Idle(stepped->frameSeconds());
                    if (session) stepped->Advance(stepped->frameSeconds());
                } else if (!desktop.RunFrame(engine)) {
                    continue;
                }
            } else if (engine.applicationPaused()) {
                // In the background no frame runs, but real time passes.
                stepped->Advance(stepped->frameSeconds());
                if (o.seconds && stepped->Now() >= *o.seconds - 1e-9) break;
            } else {
                engine.Frame();
            }
            if (recorder) recorder->FrameDone(frames, stepped->frameSeconds());
            ++frames;
        }
        if (recorder && !recorder->End(frames)) {
            std::fprintf(stderr, "switchback: --record %s: the recording could not be written whole\n", o.record->c_str());
            recordOk = false;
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
    return stateOk && shotOk && recordOk ? 0 : 1;
}

} // namespace Runner
