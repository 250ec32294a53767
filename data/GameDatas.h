#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/PlayerPrefDatas.h"
#include "data/SavedDatas.h"
#include "platform/core/Event.h"

namespace Brindo {

class GameAssets;
class GameConfig;
struct UnlockableContent;

// The player's progress and settings. Every setter sets the dirty flag; SaveDatas writes
// only while it is set.
class GameDatas {
public:
    // Raised once loading has finished.
    static inline Platform::Event<> onLoadComplete;
    // Raised whenever an item is equipped.
    static inline Platform::Event<const UnlockableContent&> onEquipUnlockableContent;

    GameDatas(const GameConfig& config, const GameAssets& assets);
    GameDatas(const GameDatas&) = delete;
    GameDatas& operator=(const GameDatas&) = delete;

    // The clock UpdateLastDailyGiftDate stamps with (the application manager's utcTime);
    // the wall clock until set.
    void SetUtcTimeSource(std::function<uint32_t()> source) { m_utcTime = std::move(source); }

    void LoadDatas();
    // Writes both records when dirty, then clears the flag; a failed write leaves it set.
    void SaveDatas();
    // Applies the loaded sound settings to the mixer, then clears the dirty flag.
    void LoadSettings();
    void OnCloudDatasLoaded(std::optional<SavedDatas> record);
    void UpdateLastDailyGiftDate();

    bool dirty() const { return m_dirty; }
    void dirty(bool value) { m_dirty = value; }

    uint32_t lastApplicationLaunchTime() const { return m_savedDatas.lastApplicationLaunchTime; }
    void lastApplicationLaunchTime(uint32_t v) { Set(m_savedDatas.lastApplicationLaunchTime, v); }
    uint32_t consecutiveDaysLaunches() const { return m_savedDatas.consecutiveDaysLaunches; }
    void consecutiveDaysLaunches(uint32_t v) { Set(m_savedDatas.consecutiveDaysLaunches, v); }
    uint32_t firstApplicationLaunchTime() const { return m_savedDatas.firstApplicationLaunchTime; }
    void firstApplicationLaunchTime(uint32_t v) { Set(m_savedDatas.firstApplicationLaunchTime, v); }
    uint32_t lastApplicationQuitTime() const { return m_savedDatas.lastApplicationQuitTime; }
    void lastApplicationQuitTime(uint32_t v) { Set(m_savedDatas.lastApplicationQuitTime, v); }
    uint32_t sessionCount() const { return m_savedDatas.sessionCount; }
    void sessionCount(uint32_t v) { Set(m_savedDatas.sessionCount, v); }
    uint32_t lifeTimeCollect() const { return m_savedDatas.lifeTimeCollect; }
    void lifeTimeCollect(uint32_t v) { Set(m_savedDatas.lifeTimeCollect, v); }

    int32_t rateboxShown() const { return m_savedDatas.rateboxShown; }
    void rateboxShown(int32_t v) { Set(m_savedDatas.rateboxShown, v); }
    int32_t keyCount() const { return m_savedDatas.keyCount; }
    void keyCount(int32_t v) { Set(m_savedDatas.keyCount, v); }
    int32_t levelProgression() const { return m_savedDatas.levelProgression; }
    void levelProgression(int32_t v) { Set(m_savedDatas.levelProgression, v); }
    int32_t postGameLevelDoneCount() const { return m_savedDatas.postGameLevelDoneCount; }
    void postGameLevelDoneCount(int32_t v) { Set(m_savedDatas.postGameLevelDoneCount, v); }
    int32_t totalLevelDoneCount() const { return m_savedDatas.totalLevelDoneCount; }
    void totalLevelDoneCount(int32_t v) { Set(m_savedDatas.totalLevelDoneCount, v); }

    bool fakeRVRetryUsed() const { return m_savedDatas.fakeRVRetryUsed; }
    void fakeRVRetryUsed(bool v) { Set(m_savedDatas.fakeRVRetryUsed, v); }
    bool fakeRVclaimMultiplierUsed() const { return m_savedDatas.fakeRVclaimMultiplierUsed; }
    void fakeRVclaimMultiplierUsed(bool v) { Set(m_savedDatas.fakeRVclaimMultiplierUsed, v); }
    bool haveGotFirstChestSkin() const { return m_savedDatas.haveGotFirstChestSkin; }
    void haveGotFirstChestSkin(bool v) { Set(m_savedDatas.haveGotFirstChestSkin, v); }
    bool haveCompleteTutorial() const { return m_savedDatas.haveCompleteTutorial; }
    void haveCompleteTutorial(bool v) { Set(m_savedDatas.haveCompleteTutorial, v); }

    const std::string& playerName() const { return m_savedDatas.playerName; }
    void playerName(std::string v) { Set(m_savedDatas.playerName, std::move(v)); }

    uint64_t softCurrency() const { return m_savedDatas.softCurrency; }
    void softCurrency(uint64_t v) { Set(m_savedDatas.softCurrency, v); }
    uint64_t hardCurrency() const { return m_savedDatas.hardCurrency; }
    void hardCurrency(uint64_t v) { Set(m_savedDatas.hardCurrency, v); }

    float levelGiftProgression() const { return m_savedDatas.levelGiftProgression; }
    void levelGiftProgression(float v) { Set(m_savedDatas.levelGiftProgression, v); }

    std::vector<UnlockableContentData>& unlockableContentDataArray() { return m_savedDatas.unlockableContentDataList; }
    const std::vector<UnlockableContentData>& unlockableContentDataArray() const {
        return m_savedDatas.unlockableContentDataList;
    }
    void unlockableContentDataArray(std::vector<UnlockableContentData> v) {
        Set(m_savedDatas.unlockableContentDataList, std::move(v));
    }

    // Settings; the sound ones also set the mixer's "Master", "Music" and "Sfx".
    bool isSoundActive() const { return m_playerPrefDatas.soundActive; }
    void isSoundActive(bool v);
    bool isVibrationActive() const { return m_playerPrefDatas.vibrationActive; }
    void isVibrationActive(bool v) { Set(m_playerPrefDatas.vibrationActive, v); }
    float musicVolume() const { return m_playerPrefDatas.musicVolume; }
    void musicVolume(float v);
    float sfxVolume() const { return m_playerPrefDatas.sfxVolume; }
    void sfxVolume(float v);
    bool enableOENotifications() const { return m_playerPrefDatas.enableOENotifications; }
    void enableOENotifications(bool v) { Set(m_playerPrefDatas.enableOENotifications, v); }

    // True once a whole day (24 h) has passed on the wall clock since the last gift.
    bool hasDailyGiftAvailable() const;
    std::chrono::sys_seconds lastDailyGiftDate() const;

    const SavedDatas& savedDatas() const { return m_savedDatas; }
    const PlayerPrefDatas& playerPrefDatas() const { return m_playerPrefDatas; }
    const GameConfig& config() const { return *m_config; }
    const GameAssets& assets() const { return *m_assets; }

    // Mixer level in decibels for a volume from 0 to 1 (1 gives 0 dB, 0 gives -80 dB).
    static float VolumeToDecibels(float volume) { return volume * 80.0f - 80.0f; }

private:
    template <class T, class V>
    void Set(T& member, V&& value) {
        member = std::forward<V>(value);
        m_dirty = true;
    }

    const GameConfig* m_config;
    const GameAssets* m_assets;
    SavedDatas m_savedDatas;
    PlayerPrefDatas m_playerPrefDatas;
    bool m_dirty = false;
    std::function<uint32_t()> m_utcTime;
};

} // namespace Brindo
