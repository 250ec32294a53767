#include "runner/Runner.h"

#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/StateReport.h"
#include "platform/core/Time.h"
#include "platform/services/Services.h"
#include "platform/web/BrowserLocales.h"
#include "platform/web/WebHaptics.h"
#include "platform/web/WebPage.h"
#include "platform/web/WebRatingPrompt.h"
#include "platform/web/WebStorage.h"
#include "runner/Startup.h"

using namespace Platform;

// The game in a web page: the same start-up as the desktop's, then one frame per display
// refresh from the browser. Run() returns once the game is running; the page keeps it.
namespace Runner {
namespace {

// Where the authored data and the font are in the page's files (packed by the build).
constexpr const char* kAssetsFolder = "/assets";
constexpr const char* kStateField = "web";

struct WebRun {
    Options options;
    RealClock clock;
    WebStorage storage;
    WebPage page;
    std::unique_ptr<Engine> engine;
    Subscription onGesture;
    int frames = 0;
    bool soundTried = false;
    bool ended = false;
    std::string state; // the last state asked for, or the one at the end
};

std::unique_ptr<WebRun> s_run;

EM_JS(void, sb_page_ended, (), {
    if (Module.onGameEnded) Module.onGameEnded();
});

// The page shows the lines of stderr that start with "switchback: " as the reason.
int Fail(const std::string& message, int code) {
    std::fprintf(stderr, "switchback: %s\n", message.c_str());
    return code;
}

// Options that name files or windows have no meaning in a page.
std::string PageRefusal(const Options& o) {
    if (o.headless) return "--headless";
    if (o.dataDir) return "--data-dir";
    if (o.logFile) return "--log";
    if (o.stateJson) return "--state-json";
    if (o.script) return "--script";
    if (o.record) return "--record";
    if (o.replay) return "--replay";
    if (o.screenshot || o.atFrame) return "--screenshot";
    return {};
}

nlohmann::json PageState(const WebRun& run) {
    const WebPage& page = run.page;
    const AudioSystem* audio = run.engine ? run.engine->FindModule<AudioSystem>() : nullptr;
    return {{"firstFrameMs", page.firstFrameMs()},
            {"framesShown", page.framesShown()},
            {"frameIntervalTotalMs", page.frameIntervalTotalMs()},
            {"frameWorkTotalMs", page.frameWorkTotalMs()},
            {"slowestFrameWorkMs", page.slowestFrameWorkMs()},
            {"hidden", page.hidden()},
            {"sound", audio && audio->deviceOpen()},
            {"ended", run.ended}};
}

void End(WebRun& run) {
    run.ended = true;
    emscripten_cancel_main_loop();
    run.engine->Shutdown();
    Log::Info(run.page.Summary());
    run.state = StateJson(run.frames);
    run.onGesture.Cancel();
    run.page.Close();
    StateReport::Unregister(kStateField);
    FinishRun();
    sb_page_ended();
}

void Tick(void* arg) {
    WebRun& run = *static_cast<WebRun*>(arg);
    if (run.ended) return;
    if (!run.page.hidden()) {
        run.page.RunFrame(*run.engine);
        ++run.frames;
    }
    if (ShouldStop(run.options, *run.engine, run.frames)) End(run);
}

// The browser lets a page make sound only after the player touched it.
void StartSound(WebRun& run) {
    if (run.soundTried || !run.engine) return;
    run.soundTried = true;
    if (run.engine->GetModule<AudioSystem>().OpenDevice()) Log::Info("Sound started");
}

} // namespace

int Run(const Options& o) {
    if (const std::string refused = PageRefusal(o); !refused.empty())
        return Fail(refused + " has no meaning in a web page", 2);
    if (s_run) return Fail("the game is already running", 1);
    auto run = std::make_unique<WebRun>();
    run->options = o;
    Files::SetResourcesPath(kAssetsFolder);
    run->storage.Start();
    const EnvironmentReader noEnvironment = [](const char*) -> const char* { return nullptr; };
    if (const int failed = PrepareRun(o, BrowserLocales(), noEnvironment)) return failed;
    if (const int failed = LoadGame(o)) return failed;
    if (!run->page.Open()) return Fail(run->page.error(), 1);
    Services::Install<WebHaptics>();
    Services::Install<WebRatingPrompt>();
    run->engine = std::make_unique<Engine>(run->clock);
    if (!run->page.Attach(*run->engine)) return Fail(run->page.error(), 1);
    if (const int failed = StartGame(*run->engine, o)) return failed;
    WebRun* live = run.get();
    run->onGesture = run->page.input().onGesture.Subscribe([live] { StartSound(*live); });
    StateReport::Register(kStateField, [live] { return PageState(*live); });
    s_run = std::move(run);
    emscripten_set_main_loop_arg(&Tick, live, 0, false);
    return 0;
}

} // namespace Runner

// The observable state as JSON (what --state-json writes), for the page and its tests.
extern "C" EMSCRIPTEN_KEEPALIVE const char* sb_state_json() {
    using Runner::s_run;
    if (!s_run) return "{}";
    if (!s_run->ended) s_run->state = Runner::StateJson(s_run->frames);
    return s_run->state.c_str();
}
