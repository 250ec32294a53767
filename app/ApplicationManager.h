#pragma once
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "app/ASceneManager.h"
#include "app/Singleton.h"
#include "data/GameAssets.h"
#include "data/GameConfig.h"
#include "data/GameDatas.h"
#include "platform/core/Event.h"
#include "platform/services/CultureInfo.h"
#include "platform/services/RatingPrompt.h"

namespace Brindo {

namespace detail {
// The application manager's static state, back to these values when the manager goes.
struct ApplicationManagerState {
    Platform::Ref<Scene::ASceneManager> currentSceneManager;
    float timeBeforeSave = 0.0f; // autosave countdown, unscaled seconds
    Platform::CultureInfo currentCulture;
    bool utcInitialized = false;
    uint32_t utcLaunchTime = 0;
    bool newDay = false;
    std::chrono::seconds timeSinceLastAppQuit{0};
    std::chrono::seconds timeSinceFirstLaunch{0};
};
} // namespace detail

// The one long-lived object of the app: holds the configuration, the catalogue and the
// player data, runs the start-up sequence, keeps the wall clock and the day bookkeeping,
// changes the currencies and saves one second after a change, and on pause and quit.
class ApplicationManager : public Singleton<ApplicationManager> {
public:
    explicit ApplicationManager(bool isRewardedAvailable = false);
    ~ApplicationManager() override;

    // Reads the configuration and catalogue from the resources folder for the next manager
    // created; throws ConfigError naming the file and field at fault. A manager created
    // without them reads them itself and, when they are bad, logs why and quits the app.
    static void LoadAuthoredData();
    // Hands the next manager created these records instead.
    static void UseAuthoredData(std::unique_ptr<GameConfig> config, std::unique_ptr<GameAssets> assets);

    // Instance() is the manager that took its data; none while there is none.
    static bool isInitialized() { return Instance() != nullptr; }
    // These three need a live manager (isInitialized()).
    static GameConfig& config() { return *Instance()->m_gameConfig; }
    static GameAssets& assets() { return *Instance()->m_gameAssets; }
    static GameDatas& datas() { return *Instance()->m_gameDatas; }

    static const std::string& applicationVersion() { return config().application.version; }
    static std::string currentScene();
    static Scene::ASceneManager* currentSceneManager() { return s_state.currentSceneManager.get(); }
    static void SetCurrentSceneManager(Scene::ASceneManager* current) { s_state.currentSceneManager = current; }

    static bool networkReachable();
    static bool isAdsEnabled() { return config().application.enableAds; }
    static bool canWatchInterstitial() { return false; }
    static bool canWatchRewardedVideo();

    // The launch time plus the whole seconds of real time since the app started.
    static uint32_t utcTime();
    static bool utcInitialized() { return s_state.utcInitialized; }
    static void utcInitialized(bool value) { s_state.utcInitialized = value; }
    static uint32_t utcLaunchTime() { return s_state.utcLaunchTime; }
    static void utcLaunchTime(uint32_t value) { s_state.utcLaunchTime = value; }
    static bool newDay() { return s_state.newDay; }
    static void newDay(bool value) { s_state.newDay = value; }
    static std::chrono::seconds timeSinceLastAppQuit() { return s_state.timeSinceLastAppQuit; }
    static void timeSinceLastAppQuit(std::chrono::seconds value) { s_state.timeSinceLastAppQuit = value; }
    static std::chrono::seconds timeSinceFirstLaunch() { return s_state.timeSinceFirstLaunch; }
    static void timeSinceFirstLaunch(std::chrono::seconds value) { s_state.timeSinceFirstLaunch = value; }
    static const Platform::CultureInfo& currentCulture() { return s_state.currentCulture; }
    static void currentCulture(Platform::CultureInfo value) { s_state.currentCulture = std::move(value); }

    static std::chrono::sys_seconds ConvertTimeStampToDateTime(uint32_t timeStamp);

    // Balances change, a save is requested and the notification carries the new balance.
    // Removing more than the balance leaves 0; adding past the largest balance keeps it.
    static void AddSoftCurrency(uint64_t value);
    static void RemoveSoftCurrency(uint64_t value);
    static void AddHardCurrency(uint64_t value);
    static void RemoveHardCurrency(uint64_t value);

    // Saves one second (unscaled) after the last request.
    static void SaveGameDatas() { s_state.timeBeforeSave = 1.0f; }
    static float timeBeforeSave() { return s_state.timeBeforeSave; }

    // Requests a save, then loads the scene at the end of the frame.
    static void LoadScene(std::string_view name);
    static void LoadScene(Scene::ASceneManager::Scene scene);

    static void MuteSound();
    static void UnMuteSound();
    static void Quit();

    static inline Platform::Event<uint64_t> onSoftChange;
    static inline Platform::Event<uint64_t> onHardChange;
    static inline Platform::Event<bool> onRewardedVideoAvailabilityChange;
    static inline Platform::Event<bool> onNetworkReachabilityChange;
    static inline Platform::Event<> onUTCTimeUpdated;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    // Polls, once at start and then every second of game time.
    Platform::Coroutine CheckRewardedVideoAvailability();
    Platform::Coroutine CheckNetworkReachability();

    void CheckAppLaunchTimes();
    void CheckAppFocusTimes();
    // Records the quit time and saves, once the clock is initialised.
    void SetupOffineEarningValues();

    bool isRewardedAvailable() const { return m_isRewardedAvailable; }
    const Platform::RatingPromptSettings& ratingPromptSettings() const { return m_ratingPromptSettings; }

    // The saved fields, settings, balances and clock, for the runner's state report; after
    // the manager is gone, as they were when it was destroyed.
    static nlohmann::json StateSnapshot();

private:
    Platform::Coroutine LoadSequence();
    bool TakeAuthoredData();
    void ChooseCulture();
    nlohmann::json LiveSnapshot() const;

    static inline detail::ApplicationManagerState s_state;
    static inline std::unique_ptr<GameConfig> s_pendingConfig;
    static inline std::unique_ptr<GameAssets> s_pendingAssets;

    std::unique_ptr<GameConfig> m_gameConfig;
    std::unique_ptr<GameAssets> m_gameAssets;
    std::unique_ptr<GameDatas> m_gameDatas;
    Platform::RatingPromptSettings m_ratingPromptSettings;
    bool m_isRewardedAvailable;
    bool lastNetworkReachable = false;
    bool lastRewardedVideoAvailable = false;
    Platform::Subscription m_loadCompleteSubscription;
};

} // namespace Brindo
