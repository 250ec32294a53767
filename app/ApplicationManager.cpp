/*
 * Drives the app's life from the engine hooks: Awake takes the authored records and builds the
 * player data, Start loads it, and the load's event starts LoadSequence, which ends by setting the
 * clock. A balance change only restarts a countdown in s_state, which Update runs down before it
 * writes, whereas pause, quit and destruction write at once. Static calls reach the live manager
 * through Instance(), and the static state they share lasts until OnDestroy resets it.
 */
#include "app/ApplicationManager.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "data/ConfigError.h"
#include "data/SaveFileFormat.h"
#include "platform/core/Application.h"
#include "platform/core/Files.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/StateReport.h"
#include "platform/core/Time.h"
#include "platform/core/WallClock.h"
#include "platform/math/Saturating.h"
#include "platform/services/Services.h"

namespace Brindo {

using namespace std::chrono;
using Platform::Services;

namespace {

constexpr float kMutedDecibels = -80.0f;

// The state report as it was when the last manager was destroyed.
nlohmann::json s_lastSnapshot;

// Day of the year, 1 to 366, of a stamp's UTC date.
int DayOfYear(uint32_t stamp) {
    // Counts whole days from 1 January of the stamp's own year, then adds one: stamp 0 gives 1,
    // stamp 86400 gives 2.
    const sys_days day = floor<days>(ApplicationManager::ConvertTimeStampToDateTime(stamp));
    const year_month_day date(day);
    return int((day - sys_days(date.year() / January / 1)).count()) + 1;
}

uint32_t Now() { return uint32_t(Platform::WallClock::UtcNow()); }

// Widened to signed 64 bits before subtracting, so a clock set back gives a negative span: 100 and
// 160 give -60 instead of wrapping round.
seconds Between(uint32_t later, uint32_t earlier) { return seconds(int64_t(later) - int64_t(earlier)); }

} // namespace

ApplicationManager::ApplicationManager(bool isRewardedAvailable) : m_isRewardedAvailable(isRewardedAvailable) {}

ApplicationManager::~ApplicationManager() = default;

void ApplicationManager::LoadAuthoredData() {
    const std::string configPath = Platform::Files::Resource(std::string("config/") + GameConfig::FILENAME);
    const std::string assetsPath = Platform::Files::Resource(std::string("config/") + GameAssets::FILENAME);
    auto config = GameConfig::LoadFile(configPath);
    auto assets = GameAssets::LoadFile(assetsPath);
    config->Validate(*assets);
    // Every level of the catalogue has its file.
    for (size_t i = 0; i < assets->gameLevels.size(); ++i) {
        const std::string level = "levels/" + assets->gameLevels[i] + ".json";
        if (!Platform::Files::Exists(Platform::Files::Resource(level)))
            throw ConfigError(assetsPath, "gameLevels[" + std::to_string(i) + "]", "no level file " + level);
    }
    // Reached only when every check has passed; a throw above leaves the pending records as they
    // were.
    UseAuthoredData(std::move(config), std::move(assets));
}

void ApplicationManager::UseAuthoredData(std::unique_ptr<GameConfig> config, std::unique_ptr<GameAssets> assets) {
    s_pendingConfig = std::move(config);
    s_pendingAssets = std::move(assets);
}

bool ApplicationManager::TakeAuthoredData() {
    // Both records are needed: if either is missing, both are read from the resources, replacing
    // the one that was handed over.
    if (!s_pendingConfig || !s_pendingAssets) {
        try {
            LoadAuthoredData();
        } catch (const ConfigError& e) {
            Platform::Log::Error(e.what());
            return false;
        }
    }
    // Moving empties the pending pointers, so a later manager needs new records or reads the files
    // again.
    m_gameConfig = std::move(s_pendingConfig);
    m_gameAssets = std::move(s_pendingAssets);
    return true;
}

// ---- engine hooks ----

void ApplicationManager::Awake() {
    Singleton::Awake();
    // A duplicate stops before it takes the pending records. Its data pointers stay null, which is
    // why the other hooks make the same check before using them.
    if (!isSingleInstance()) return;
    if (!TakeAuthoredData()) {
        // Gives up the instance first, so that isInitialized() does not vouch for a manager
        // without data until the object is destroyed.
        StepDown();
        Platform::Application::Quit();
        Destroy(gameObject());
        return;
    }
    m_gameDatas = std::make_unique<GameDatas>(*m_gameConfig, *m_gameAssets);
    m_gameDatas->SetUtcTimeSource(&ApplicationManager::utcTime);

    Services::analytics().Initialize();
    Services::socialSdk().Init([] { Services::socialSdk().ActivateApp(); });

    Platform::GameObject::DontDestroyOnLoad(gameObject());
    // The reporters call the static StateSnapshot and do not capture this manager, so they still
    // answer after it is gone.
    for (const char* field : {"saved", "settings", "balances", "application"})
        Platform::StateReport::Register(field, [name = std::string(field)] { return StateSnapshot()[name]; });

    ChooseCulture();
    m_gameConfig->Inititialize();
    StartCoroutine(CheckRewardedVideoAvailability());
}

void ApplicationManager::Start() {
    if (!isSingleInstance()) return;
    // Subscribed before the load starts, since a load that completes within the call would
    // otherwise raise the event unheard and LoadSequence would not run.
    m_loadCompleteSubscription = GameDatas::onLoadComplete.Subscribe([this] { StartCoroutine(LoadSequence()); });
    m_gameDatas->LoadDatas();
}

void ApplicationManager::Update() {
    // Zero or less means no save is pending. With frames of 0.4 s, a request's 1.0 falls to 0.6,
    // 0.2 and -0.2, so the third frame saves and later ones stop here until the next request.
    if (!isSingleInstance() || s_state.timeBeforeSave <= 0.0f) return;
    s_state.timeBeforeSave -= Platform::Time::unscaledDeltaTime();
    if (s_state.timeBeforeSave <= 0.0f) m_gameDatas->SaveDatas();
}

void ApplicationManager::OnApplicationPause(bool paused) {
    if (!isSingleInstance()) return;
    Platform::Log::Info(std::string("OnApplicationPause : ") + (paused ? "True" : "False"));
    if (paused) {
        SetupOffineEarningValues();
        // SetupOffineEarningValues returns without saving while the clock is not set; this call
        // saves in that case too.
        m_gameDatas->SaveDatas();
    } else if (s_state.utcInitialized) {
        // With the clock already set, a resume only refreshes the time since the quit; otherwise
        // the full launch bookkeeping runs.
        CheckAppFocusTimes();
    } else {
        CheckAppLaunchTimes();
    }
}

void ApplicationManager::OnApplicationQuit() {
    if (!isSingleInstance()) return;
    SetupOffineEarningValues();
    m_gameDatas->SaveDatas();
}

void ApplicationManager::OnDestroy() {
    if (!isSingleInstance()) return;
    m_gameDatas->SaveDatas();
    m_gameConfig->OnDisable();
    // Taken before the singleton is released and s_state is reset, because the snapshot reads both
    // s_state and, through canWatchRewardedVideo, Instance().
    s_lastSnapshot = LiveSnapshot();
    Singleton::OnDestroy();
    s_state = detail::ApplicationManagerState();
}

// ---- start-up ----

Platform::Coroutine ApplicationManager::LoadSequence() {
    Services::haptics().SetHapticsActive(m_gameDatas->isVibrationActive());
    co_await Platform::NextFrame{};

    m_ratingPromptSettings.minimumCustomEvents = 0;
    m_ratingPromptSettings.postponeCooldownHours = 8.0f;
    m_ratingPromptSettings.delayAfterLaunchHours = 0.033333335f; // two minutes
    m_ratingPromptSettings.rateAddress = m_gameConfig->application.rateUrl;
    Services::ratingPrompt().Initialize(m_ratingPromptSettings);

    m_gameAssets->MatchItemTypesToCategories();
    // Saturating, so a full counter stays at its largest value instead of wrapping to 0.
    m_gameDatas->sessionCount(Platform::SaturatingAdd(m_gameDatas->sessionCount(), 1u));
    m_gameDatas->LoadSettings();

    Platform::Time::targetFrameRate(m_gameConfig->application.targetFrameRate);
    Platform::Time::vSyncCount(1);
    // One physics step per frame at the target rate: 60 frames per second gives about 0.0167 s.
    Platform::Time::fixedDeltaTime(1.0f / float(Platform::Time::targetFrameRate()));

    // Comes last because it sets utcInitialized, which InitSceneManager waits for before leaving
    // the first scene.
    CheckAppLaunchTimes();
}

void ApplicationManager::ChooseCulture() {
    const std::string language = Services::locale().systemLanguage();
    const std::string exact = Services::locale().systemCultureName();
    const auto& cultures = Services::locale().specificCultures();
    auto find = [&](const std::string& name) -> const Platform::CultureInfo* {
        // An empty name is found in every string and would pick the first culture listed.
        if (name.empty()) return nullptr;
        for (const Platform::CultureInfo& culture : cultures)
            if (culture.englishName.find(name) != std::string::npos) return &culture;
        return nullptr;
    };
    // The system's own culture when it names one we list (a Swiss German writes "1.5", not
    // "1,5"); else the first culture of its language.
    const Platform::CultureInfo* chosen = nullptr;
    for (const Platform::CultureInfo& culture : cultures)
        if (!chosen && !exact.empty() && culture.name == exact) chosen = &culture;
    if (!chosen) chosen = find(language);
    if (!chosen) chosen = find("English");
    // Without even an English culture in the list, an invariant one with an empty name is used.
    s_state.currentCulture = chosen ? *chosen : Platform::CultureInfo{"", "Invariant Language", {}};
}

// ---- clock ----

uint32_t ApplicationManager::utcTime() {
    // The fraction of a second is dropped: launch time 1000 and 12.7 s of running give 1012.
    return s_state.utcLaunchTime + uint32_t(std::floor(Platform::Time::realtimeSinceStartupAsDouble()));
}

sys_seconds ApplicationManager::ConvertTimeStampToDateTime(uint32_t timeStamp) {
    return sys_seconds(seconds(timeStamp));
}

void ApplicationManager::CheckAppLaunchTimes() {
    GameDatas& d = *m_gameDatas;
    const uint32_t now = Now();
    const uint32_t lastLaunch = d.lastApplicationLaunchTime();
    const uint32_t lastQuit = d.lastApplicationQuitTime();

    // 0 stands for no launch recorded yet. The stamp is written once, so the span below is 0 on
    // the first launch and grows from there.
    if (d.firstApplicationLaunchTime() == 0) d.firstApplicationLaunchTime(now);
    s_state.timeSinceFirstLaunch = Between(now, d.firstApplicationLaunchTime());
    s_state.utcLaunchTime = now;
    if (DayOfYear(lastQuit) != DayOfYear(now)) s_state.newDay = true;

    const int dayDifference = DayOfYear(now) - DayOfYear(lastLaunch);
    if (dayDifference == 1)
        d.consecutiveDaysLaunches(Platform::SaturatingAdd(d.consecutiveDaysLaunches(), 1u));
    else if (dayDifference > 1)
        d.consecutiveDaysLaunches(1);

    // With no quit recorded the span keeps its value, rather than being counted from 1970.
    if (lastQuit != 0) s_state.timeSinceLastAppQuit = Between(now, lastQuit);
    // Set before the event, so that listeners already find the clock initialised.
    s_state.utcInitialized = true;
    onUTCTimeUpdated.Raise();
}

void ApplicationManager::CheckAppFocusTimes() {
    GameDatas& d = *m_gameDatas;
    const uint32_t now = Now();
    const uint32_t lastQuit = d.lastApplicationQuitTime();
    d.lastApplicationLaunchTime(now);
    // The flag is only raised here, so one set at launch survives a resume on the same day.
    if (DayOfYear(lastQuit) != DayOfYear(now)) s_state.newDay = true;
    s_state.timeSinceLastAppQuit = Between(now, lastQuit);
    onUTCTimeUpdated.Raise();
}

void ApplicationManager::SetupOffineEarningValues() {
    // Until the launch time is set, utcTime() counts from 0 and would replace the saved quit time
    // with a stamp a few seconds into 1970.
    if (!s_state.utcInitialized) return;
    m_gameDatas->lastApplicationQuitTime(utcTime());
    m_gameDatas->SaveDatas();
}

// ---- currencies ----

void ApplicationManager::AddSoftCurrency(uint64_t value) {
    if (!isInitialized()) return;
    GameDatas& d = datas();
    d.softCurrency(Platform::SaturatingAdd(d.softCurrency(), value));
    SaveGameDatas();
    // Raised after the balance is stored, so a listener that reads datas() sees the same value it
    // is given.
    onSoftChange.Raise(d.softCurrency());
}

void ApplicationManager::RemoveSoftCurrency(uint64_t value) {
    if (!isInitialized()) return;
    GameDatas& d = datas();
    // Compared before subtracting because the balance is unsigned: taking 30 from 100 leaves 70,
    // while 30 from 20 gives 0 instead of wrapping to a huge amount.
    d.softCurrency(value >= d.softCurrency() ? 0 : d.softCurrency() - value);
    SaveGameDatas();
    onSoftChange.Raise(d.softCurrency());
}

void ApplicationManager::AddHardCurrency(uint64_t value) {
    if (!isInitialized()) return;
    GameDatas& d = datas();
    d.hardCurrency(Platform::SaturatingAdd(d.hardCurrency(), value));
    SaveGameDatas();
    onHardChange.Raise(d.hardCurrency());
}

void ApplicationManager::RemoveHardCurrency(uint64_t value) {
    if (!isInitialized()) return;
    GameDatas& d = datas();
    // The same guard against unsigned wrap-around as for the soft currency.
    d.hardCurrency(value >= d.hardCurrency() ? 0 : d.hardCurrency() - value);
    SaveGameDatas();
    onHardChange.Raise(d.hardCurrency());
}

// ---- polls ----

bool ApplicationManager::networkReachable() {
    return Services::reachability().internetReachability() != Platform::NetworkReachability::NotReachable;
}

bool ApplicationManager::canWatchRewardedVideo() {
    // The order matters: Instance() is dereferenced only once isInitialized() has shown that it is
    // not null.
    return isInitialized() && Instance()->m_isRewardedAvailable && networkReachable();
}

Platform::Coroutine ApplicationManager::CheckRewardedVideoAvailability() {
    for (;;) {
        const bool available = canWatchRewardedVideo();
        // The remembered answer starts as false, so answers of false, false, true, true raise the
        // event once, with true.
        if (available != lastRewardedVideoAvailable) {
            lastRewardedVideoAvailable = available;
            onRewardedVideoAvailabilityChange.Raise(available);
        }
        co_await Platform::WaitForSeconds{1.0};
    }
}

Platform::Coroutine ApplicationManager::CheckNetworkReachability() {
    for (;;) {
        const bool reachable = networkReachable();
        if (reachable != lastNetworkReachable) {
            lastNetworkReachable = reachable;
            onNetworkReachabilityChange.Raise(reachable);
        }
        co_await Platform::WaitForSeconds{1.0};
    }
}

// ---- scenes, sound, quit ----

std::string ApplicationManager::currentScene() { return Platform::SceneManager::GetActiveScene().name; }

void ApplicationManager::LoadScene(std::string_view name) {
    // Only starts the countdown; the manager's object is kept across scene loads, so the save can
    // fall due in the next scene.
    SaveGameDatas();
    Platform::SceneManager::LoadScene(name);
}

void ApplicationManager::LoadScene(Scene::ASceneManager::Scene scene) {
    LoadScene(Scene::ASceneManager::SceneName(scene));
}

void ApplicationManager::MuteSound() {
    if (isInitialized()) assets().audioMixer().SetFloat("Master", kMutedDecibels);
}

void ApplicationManager::UnMuteSound() {
    // 0 dB leaves the master level unchanged; a player who turned sound off stays muted.
    if (isInitialized()) assets().audioMixer().SetFloat("Master", datas().isSoundActive() ? 0.0f : kMutedDecibels);
}

void ApplicationManager::Quit() { Platform::Application::Quit(); }

// ---- state report ----

nlohmann::json ApplicationManager::LiveSnapshot() const {
    const GameDatas& d = *m_gameDatas;
    const PlayerPrefDatas& prefs = d.playerPrefDatas();
    nlohmann::json out;
    // Goes through the save file's own JSON conversion, so the report shows the saved fields as
    // that format writes them.
    out["saved"] = nlohmann::json::parse(SaveFileFormat::ToJson(d.savedDatas()));
    out["settings"] = {{"soundActive", prefs.soundActive},
                       {"vibrationActive", prefs.vibrationActive},
                       {"musicVolume", prefs.musicVolume},
                       {"sfxVolume", prefs.sfxVolume},
                       {"enableOENotifications", prefs.enableOENotifications},
                       {"firstTimeOEPopup", prefs.firstTimeOEPopup}};
    out["balances"] = {{"softCurrency", d.softCurrency()}, {"hardCurrency", d.hardCurrency()}};
    out["application"] = {{"utcInitialized", s_state.utcInitialized},
                          {"utcLaunchTime", s_state.utcLaunchTime},
                          {"newDay", s_state.newDay},
                          {"timeSinceLastAppQuit", s_state.timeSinceLastAppQuit.count()},
                          {"timeSinceFirstLaunch", s_state.timeSinceFirstLaunch.count()},
                          {"currentCulture", s_state.currentCulture.name},
                          {"canWatchRewardedVideo", canWatchRewardedVideo()},
                          {"dirty", d.dirty()}};
    return out;
}

nlohmann::json ApplicationManager::StateSnapshot() {
    if (ApplicationManager* manager = Instance()) return manager->LiveSnapshot();
    // The stored report is null until a manager has been destroyed; an empty object then lets the
    // reporters look up a field and get null.
    return s_lastSnapshot.is_object() ? s_lastSnapshot : nlohmann::json::object();
}

} // namespace Brindo
