/*
 * Brings up the whole game around one level text and steps it frame by frame, so a benchmark can
 * time frames of a ride already under way. The constructor does the long part: data folder,
 * config, level template, engine and scene, then frames until the rider moves. Step then sends a
 * frame through the window if there is one, or straight to the headless app. In Logic mode two
 * engine modules share static totals with Step, which subtracts the rendering time from the
 * frame's. A failed setup leaves a message in m_error, so error() has to be checked before app()
 * or Step() is used.
 */
#include "bench/BenchRide.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#endif

#include "app/ApplicationManager.h"
#include "app/SceneNames.h"
#include "data/GameAssets.h"
#include "data/GameConfig.h"
#include "gameplay/GameManager.h"
#include "gameplay/Level.h"
#include "gameplay/bot/AutoPlayer.h"
#include "gameplay/rider/PlayerController.h"
#include "gameplay/track/LevelLoader.h"
#include "platform/core/Files.h"
#include "platform/core/GameObject.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/core/Templates.h"
#include "platform/core/Time.h"
#include "platform/core/EngineModule.h"
#include "platform/render/RenderSystem.h"
#include "platform/window/DesktopLoop.h"
#include "scenes/LevelBuilder.h"
#include "scenes/Scenes.h"

using namespace Platform;
using Brindo::GameManager;

namespace {

constexpr const char* kLevelName = "bench_level";
constexpr float kStartSpeed = 15.0f;
constexpr double kWarmUp = 2.0; // seconds of ride before frames are measured

bool InGame() {
    GameManager* game = GameManager::Instance();
    return game && game->gameState() == GameManager::GameState::InGame;
}

std::string ConfigFile(const char* name) { return Files::Resource(std::string("config/") + name); }

// CPU time of the calling thread only, so waiting and other threads' work don't count: 2 s and
// 500,000,000 ns give 2.5.
double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
}

// In Logic mode, two modules just before and after the renderer's: the time it takes to build
// a frame is told apart from the game's, and callgrind can leave its instructions out.
struct RenderWatch {
    // Static because the engine makes the modules by type, which leaves no way to hand them a
    // ride. The values outlive a ride, so the constructor and destructor reset what matters.
    static inline double started = 0.0;
    static inline double total = 0.0;
    static inline bool uncounted = false;
};

class RenderWatchOpen : public EngineModule {
public:
    ModuleOrder order() const override { return {FrameOrder::kRender.phase, FrameOrder::kRender.priority - 1}; }
    void Tick() override {
        // The macro flips collection instead of setting it, so the flip here and the one in
        // RenderWatchClose must pair up: uncounted may change only between frames.
        if (RenderWatch::uncounted) CALLGRIND_TOGGLE_COLLECT;
        RenderWatch::started = ThreadSeconds();
    }
};

class RenderWatchClose : public EngineModule {
public:
    ModuleOrder order() const override { return {FrameOrder::kRender.phase, FrameOrder::kRender.priority + 1}; }
    void Tick() override {
        RenderWatch::total += ThreadSeconds() - RenderWatch::started;
        if (RenderWatch::uncounted) CALLGRIND_TOGGLE_COLLECT;
    }
};

} // namespace

BenchRide::BenchRide(const std::string& levelText, Mode mode, int quality, bool paced) {
    // mkdtemp writes the folder's final name over the X's, so it needs a buffer of its own to
    // modify.
    std::string pattern = (std::filesystem::temp_directory_path() / "sb-bench-XXXXXX").string();
    m_folder = mkdtemp(pattern.data());
    Files::SetPersistentDataPath(m_folder);
    PlayerPrefs::Reload();
    const auto file = Brindo::LevelLoader::LoadText("bench.json", levelText, kStartSpeed);
    if (!file) {
        m_error = file.error;
        return;
    }
    auto config = Brindo::GameConfig::LoadFile(ConfigFile(Brindo::GameConfig::FILENAME));
    auto assets = Brindo::GameAssets::LoadFile(ConfigFile(Brindo::GameAssets::FILENAME));
    // The only level on the list is the template registered below under the same name, so the game
    // has no other to pick.
    assets->gameLevels = {kLevelName};
    Brindo::ApplicationManager::UseAuthoredData(std::move(config), std::move(assets));
    Brindo::RegisterScenes();
    // The closure holds its own copy of file.level, because file is gone once the constructor
    // returns.
    Templates::Register(kLevelName, [level = file.level](GameObject& root) { Brindo::LevelBuilder::Build(root, level); });
    if (mode == Mode::Window) {
        m_window = std::make_unique<DesktopLoop>();
        WindowOptions options;
        options.quality = quality;
        if (!m_window->Open(options)) {
            m_error = "no window: " + m_window->error();
            m_window.reset();
            return;
        }
    }
    m_app = std::make_unique<HeadlessApp>();
    if (m_window && !m_window->Attach(m_app->engine())) {
        m_error = m_window->error();
        return;
    }
    if (mode != Mode::Window) m_app->engine().GetModule<RenderSystem>();
    if (mode == Mode::Logic) {
        // Left over from an earlier ride in the same process otherwise.
        RenderWatch::total = 0.0;
        m_app->engine().GetModule<RenderWatchOpen>();
        m_app->engine().GetModule<RenderWatchClose>();
        m_watched = true;
    }
    m_app->LoadScene(Brindo::SceneNames::kInitScene);
    Brindo::AutoPlayer* bot = Brindo::AutoPlayer::Install(true, 0);
    // Both waits are capped, at 60 and 10 seconds of 60 frames each, so a game that never starts
    // ends in the error below instead of hanging.
    for (int frame = 0; frame < 3600 && !InGame(); ++frame) Step();
    Object::Destroy(bot->gameObject());
    for (int frame = 0; frame < 600 && !riding(); ++frame) Step();
    StepSeconds(kWarmUp);
    // Frames as fast as they come, unless paced as the game asks.
    if (!paced) {
        Time::targetFrameRate(-1);
        Time::vSyncCount(0);
    }
    if (!riding()) m_error = "the rider is not riding";
}

BenchRide::~BenchRide() {
    RenderWatch::uncounted = false;
    if (m_window) m_window->Close();
    // The engine goes after the window has closed but before the window object is destroyed, and
    // the folder goes last, when nothing of the game is left to use it. The error_code overload
    // keeps a failed removal from throwing out of the destructor.
    m_app.reset();
    m_window.reset();
    std::error_code ec;
    std::filesystem::remove_all(m_folder, ec);
}

std::string BenchRide::error() const {
    if (!m_error.empty()) return m_error;
    return riding() ? std::string() : "the ride ended";
}

bool BenchRide::riding() const {
    GameManager* game = GameManager::Instance();
    Brindo::Level* level = game ? game->level() : nullptr;
    return level && level->player && level->player->speed() > 0.0f && !level->player->crashed() &&
           !level->player->rideEnded() && InGame();
}

RenderSystem* BenchRide::render() { return m_app ? m_app->engine().FindModule<RenderSystem>() : nullptr; }

int BenchRide::qualityStep() const { return m_window ? m_window->qualityStep() : -1; }

void BenchRide::Measuring(bool on) { RenderWatch::uncounted = on && m_watched; }

void BenchRide::Step() {
    if (m_window) {
        m_window->RunFrame(m_app->engine());
        return;
    }
    // With 5 ms for the whole step and 2 ms between the watches, 3 ms is added. Start-up and
    // warm-up frames are added too, so callers compare two readings of gameSeconds().
    const double start = m_watched ? ThreadSeconds() : 0.0, built = RenderWatch::total;
    m_app->Step();
    if (m_watched) m_gameSeconds += ThreadSeconds() - start - (RenderWatch::total - built);
}

void BenchRide::StepSeconds(double seconds) {
    // Rounds to the nearest frame: 2.0 gives 120, while anything under half a frame gives none.
    const int frames = int(seconds * 60.0 + 0.5);
    for (int i = 0; i < frames; ++i) Step();
}
