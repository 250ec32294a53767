/*
 * Holds the steps around a run: preparing the process, loading the game, starting the first scene,
 * deciding when to stop and cleaning up. PrepareRun comes first, as it opens the log and takes the
 * data folder; LoadGame then registers the scenes that StartGame looks up. These three return 0 to
 * go on, 1 when the game can't be loaded or started and 2 when an option can't be honoured.
 * FinishRun undoes the clock, lock and log settings.
 */
#include "runner/Startup.h"

#include <cstdio>
#include <exception>

#include <nlohmann/json.hpp>

#include "app/Product.h"
#include "app/SceneNames.h"
#include "gameplay/bot/AutoPlayer.h"
#include "platform/audio/MixerService.h"
#include "platform/core/Application.h"
#include "platform/core/DataFolderLock.h"
#include "platform/core/Engine.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessSignals.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/StateReport.h"
#include "platform/core/Time.h"
#include "platform/core/WallClock.h"
#include "platform/services/HeadlessLocale.h"
#include "platform/services/Services.h"
#include "scenes/InitScene.h"
#include "scenes/Scenes.h"
#include "scenes/ui/LosePopupTemplate.h"
#include "app/InitSceneManager.h"
#include "data/GameAssets.h"
#include "gameplay/GameManager.h"
#include "runner/DevKeys.h"
#include "runner/Numbers.h"

using namespace Platform;

namespace Runner {
namespace {

// The data folder's one writer is this copy, unless another holds it.
void TakeDataFolder() {
    std::string error;
    switch (DataFolderLock::Take(Files::PersistentDataPath(), error)) {
    case DataFolderLock::Result::Writer: break;
    case DataFolderLock::Result::InUse:
        Log::Warning("The data folder is in use: " + error + ". This copy plays without saving.");
        break;
    case DataFolderLock::Result::Unlocked:
        Log::Warning("The data folder is not locked (" + error + "); another copy could write it at the same time");
        break;
    }
}

} // namespace

// Accepts a 1-based number or an exact name and returns a 0-based index, or -1 with `error` set.
// With 10 levels, "3" gives 2, while "0" and "11" fail.
int LevelIndexOf(const std::string& level, const std::vector<std::string>& levels, std::string& error) {
    int number = 0;
    if (ParseNumber(level, number)) {
        // Text that parses as a number is not tried as a name, so a level named "12" can't be
        // picked by that name.
        if (number >= 1 && number <= int(levels.size())) return number - 1;
        error = "no level " + level + " (there are " + std::to_string(levels.size()) + ")";
        return -1;
    }
    for (size_t i = 0; i < levels.size(); ++i)
        if (levels[i] == level) return int(i);
    error = "no level of that name in the catalogue";
    return -1;
}

// Reads the catalogue from the resources for this lookup; a std::exception from loading it becomes
// an error text and -1.
int ChosenLevelIndex(const std::string& level, std::string& error) {
    try {
        const auto catalogue =
            Brindo::GameAssets::LoadFile(Files::Resource(std::string("config/") + Brindo::GameAssets::FILENAME));
        return LevelIndexOf(level, catalogue->gameLevels, error);
    } catch (const std::exception& e) {
        error = e.what();
        return -1;
    }
}

int PrepareRun(const Options& o, const std::vector<LocaleTag>& preferredLocales, const EnvironmentReader& environment) {
    Application::productName(std::string(Brindo::Product::kName));
    // The log opens first, so later steps can write to it; its own failure has to go to stderr.
    if (o.logFile && !Log::OpenFile(*o.logFile)) {
        std::fprintf(stderr, "switchback: can't open log file %s\n", o.logFile->c_str());
        return 2;
    }
    // Must come before the lock, which is taken on whatever path is set at that moment.
    if (o.dataDir) Files::SetPersistentDataPath(*o.dataDir);
    TakeDataFolder();
    Random::InitState(o.seed);
    // The player's own language and culture, unless the command line names a language.
    if (o.lang) Services::Install<HeadlessLocale>().language = *o.lang;
    else Services::Install<SystemLocale>(ChooseSystemLocale(preferredLocales, environment, Locale::BuiltInCultures()));
    return 0;
}

int LoadGame(const Options& o) {
    try {
        Brindo::LoadInitSceneData();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "switchback: %s\n", e.what());
        return 1;
    }
    if (o.level) {
        std::string error;
        const int index = ChosenLevelIndex(*o.level, error);
        if (index < 0) {
            std::fprintf(stderr, "switchback: --level %s: %s\n", o.level->c_str(), error.c_str());
            return 2;
        }
        // Takes the 0-based index, not the number typed on the command line.
        Brindo::GameManager::ChooseLevel(index);
    }
    // Scenes have to be registered before the lookup below can find one by name.
    Brindo::RegisterScenes();
    // The init scene is refused even if it is registered, since the option names what opens after
    // it.
    if (o.scene && (!SceneManager::Find(*o.scene) || *o.scene == Brindo::SceneNames::kInitScene)) {
        std::fprintf(stderr, "switchback: --scene %s: no such scene to open after start-up\n", o.scene->c_str());
        return 2;
    }
    Brindo::Scene::InitSceneManager::SetNextScene(o.scene.value_or(""));
    // Indexed by the option's numeric value, so the entries must stay in the order of that enum,
    // and a new enumerator needs an entry here.
    constexpr Brindo::LosePopupTemplate::Offer kOffers[] = {Brindo::LosePopupTemplate::Offer::Revive,
                                                            Brindo::LosePopupTemplate::Offer::Retry,
                                                            Brindo::LosePopupTemplate::Offer::Skip};
    Brindo::LosePopupTemplate::SetOffer(kOffers[int(o.loseOffer)]);
    Services::Install<MixerService>();
    return 0;
}

int StartGame(Engine& engine, const Options& o) {
    // Set before the first scene loads, so that its code already sees the chosen time.
    if (o.now) WallClock::Set(*o.now);
    const SceneInfo* first = SceneManager::Find(0);
    if (!first) {
        std::fprintf(stderr, "switchback: no scene with build index 0\n");
        return 1;
    }
    engine.LoadSceneNow(*first);
    DevKeys::Install();
    // Either option installs the bot; without a level count it gets 0.
    if (o.autoplay || o.levels) {
        using Paths = Brindo::AutoPlayer::Paths;
        // Mixed takes the Best branch here and differs through `mixedGates` below.
        const auto choice = o.botChoice == Options::BotChoice::Worst ? Brindo::AutoPlayer::Choice::Worst
                                                                     : Brindo::AutoPlayer::Choice::Best;
        Paths paths;
        paths.mixedGates = o.botChoice == Options::BotChoice::Mixed;
        paths.collect = o.botCollect == Options::BotCollect::NoThanks ? Paths::Collect::NoThanks : Paths::Collect::FiveFold;
        paths.extraKeys = o.botExtraKeys;
        paths.allCards = o.botAllCards;
        // Same rule as the offer table in LoadGame: the order must match the option's enum.
        constexpr Paths::Loss kLosses[] = {Paths::Loss::Revive, Paths::Loss::Retry, Paths::Loss::Skip, Paths::Loss::Decline};
        paths.loss = kLosses[int(o.botLoss)];
        Brindo::AutoPlayer::Install(o.autoplay, o.levels.value_or(0), choice, paths);
    }
    return 0;
}

// The log closes last, so the steps before it can still write to it.
void FinishRun() {
    WallClock::Reset();
    DataFolderLock::Release();
    Log::CloseFile();
}

bool ShouldStop(const Options& o, Engine& engine, int frames) {
    // The check for an earlier request keeps a signal from being logged again once the engine is
    // quitting.
    if (const int signal = ProcessSignals::quitSignal(); signal && !engine.quitRequested()) {
        Log::Debug(std::string("Quitting on ") + ProcessSignals::Name(signal));
        engine.RequestQuit();
    }
    // Read after RequestQuit, so a signal can end the run in this same call.
    if (engine.quitRequested()) return true;
    if (o.frames && frames >= *o.frames) return true;
    // Summed frame times can fall just short of the limit: sixty steps of 1/60 may not reach 1.0
    // exactly. The small margin avoids an extra frame.
    if (o.seconds && Time::timeAsDouble() >= *o.seconds - 1e-9) return true;
    return false;
}

std::string StateJson(int frames) {
    // The three values below replace any of the same name in the collected report.
    nlohmann::json state = StateReport::Collect();
    state["frameCount"] = frames;
    state["time"] = Time::timeAsDouble();
    state["realtime"] = Time::realtimeSinceStartupAsDouble();
    // Indents by two spaces; dump throws if a string in the report is not valid UTF-8.
    return state.dump(2) + "\n";
}

} // namespace Runner
