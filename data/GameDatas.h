#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/CatalogueEnums.h"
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

    // ---- unlockable content ----
    // A category is addressed by its type (its index in the catalogue and in the save), an
    // item by its index in the category. Types and indices outside the catalogue are the
    // caller's error. The random pool of a category is its Shop items not yet unlocked.
    const std::vector<UnlockableContent>& GetUnlockableContentArray(UnlockableContentType type) const;
    const UnlockableContent& GetUnlockableContent(UnlockableContentType type, int32_t index) const;
    // The item's position in its category; -1 when it isn't an item of the catalogue.
    int32_t GetContentIndex(const UnlockableContent& content) const;
    const std::vector<int32_t>& GetUnlockableContentSaveArray(UnlockableContentType type) const;
    // The equipped item; the category's first item when the saved index is beyond the
    // catalogue (an older or damaged save).
    const UnlockableContent& GetCurrentUnlockableContent(UnlockableContentType type) const;
    // Equips without checking the unlock, marks the data changed and raises
    // onEquipUnlockableContent.
    void SetCurrentUnlockableContent(UnlockableContentType type, int32_t index);
    void SetCurrentUnlockableContent(const UnlockableContent& content);
    bool IsContentUnlocked(const UnlockableContent& content) const;
    bool IsContentUnlocked(UnlockableContentType type, int32_t index) const;
    // The claim type changes nothing.
    bool IsContentUnlocked(UnlockableContentType type, int32_t index, ClaimType claimType) const;
    int32_t RandomUnlockableContentRemainingCount(UnlockableContentType type) const;
    bool HasRandomUnlockableContentRemaining() const;
    // Draws from the pools of all categories (a category first, uniformly among those with
    // items left); nullptr when every pool is empty. The draw unlocks nothing.
    const UnlockableContent* SelectRandomUnlockableContent() const;
    // Draws uniformly from one category's pool (`randomUnlockableContentRemainingCount` 0:
    // counted here): the item and its index; {nullptr, -1} when the pool is empty.
    std::pair<const UnlockableContent*, int32_t> SelectRandomUnlockableContent(
        UnlockableContentType type, int32_t randomUnlockableContentRemainingCount) const;
    // Draws as above and unlocks the item.
    const UnlockableContent* UnlockRandomUnlockableContent(UnlockableContentType type,
                                                           int32_t randomUnlockableContentRemainingCount);
    // True when the item was newly unlocked (the data is then marked changed); unlocking
    // the configured first chest item also records it.
    bool UnlockContent(UnlockableContentType type, int32_t index);
    bool UnlockContent(const UnlockableContent& content);
    // Whether the coins pay for a shop purchase: a classic buy while the pool has items,
    // or the first buy while only the starting item is owned. For any category, or one.
    bool HasShopPurchaseAvailable() const;
    bool HasShopPurchaseAvailable(UnlockableContentType type) const;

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
    const UnlockableContentData& ContentData(UnlockableContentType type) const;
    UnlockableContentData& ContentData(UnlockableContentType type);
    bool InRandomPool(UnlockableContentType type, int32_t index) const;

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
