/*
 * Keeps the player's progress and preferences in memory, applies the sound settings to the mixer
 * and writes both records back when the dirty flag is set. LoadDatas starts the load;
 * OnCloudDatasLoaded picks the record, repairs it and raises onLoadComplete. LoadSettings needs
 * the preferences that LoadDatas has read.
 */
#include "data/GameDatas.h"

#include "data/GameAssets.h"
#include "data/GameConfig.h"
#include "platform/core/Log.h"
#include "platform/core/WallClock.h"
#include "platform/services/MixerParameters.h"

namespace Brindo {

namespace {
constexpr int64_t kSecondsPerDay = 24 * 60 * 60;
}

// Both references are kept as pointers, so the configuration and the catalogue must outlive this
// object.
GameDatas::GameDatas(const GameConfig& config, const GameAssets& assets)
    : m_config(&config), m_assets(&assets), m_utcTime([] { return uint32_t(Platform::WallClock::UtcNow()); }) {}

void GameDatas::LoadDatas() {
    m_playerPrefDatas = PlayerPrefDatas::LoadDatas();
    SavedDatas::LoadCloudDatas([this](std::optional<SavedDatas> record) { OnCloudDatasLoaded(std::move(record)); });
}

void GameDatas::OnCloudDatasLoaded(std::optional<SavedDatas> record) {
    const size_t types = m_assets->unlockableContentInfoArray.size();
    if (record) {
        m_savedDatas = std::move(*record);
        m_savedDatas.UpdateSaveDatas(types);
        SavedDatas::SaveDatas(m_savedDatas);
    } else {
        m_savedDatas = SavedDatas::LoadDatas(types);
    }
    // Saved values are never trusted: out of range, they are brought back and said so.
    std::vector<size_t> itemCounts;
    for (const UnlockableContentInfo& info : m_assets->unlockableContentInfoArray)
        itemCounts.push_back(info.unlockableContentArray.size());
    for (const std::string& change : m_savedDatas.ClampToRanges(itemCounts))
        Platform::Log::Warning("Save file: " + change);
    onLoadComplete.Raise();
}

void GameDatas::SaveDatas() {
    if (!m_dirty) return;
    const bool saved = SavedDatas::SaveDatas(m_savedDatas);
    // This write is tried even if the first one failed. The flag stays set unless both succeed, so
    // the next call retries both.
    const bool prefsSaved = m_playerPrefDatas.SaveDatas();
    if (saved && prefsSaved) m_dirty = false;
}

void GameDatas::LoadSettings() {
    isSoundActive(m_playerPrefDatas.soundActive);
    musicVolume(m_playerPrefDatas.musicVolume);
    sfxVolume(m_playerPrefDatas.sfxVolume);
    // Applying stored values is not a change to save. This also drops an earlier dirty mark, so
    // load the settings before changing anything.
    m_dirty = false;
}

void GameDatas::UpdateLastDailyGiftDate() { Set(m_savedDatas.lastDailyGiftDate, m_utcTime()); }

void GameDatas::isSoundActive(bool v) {
    Set(m_playerPrefDatas.soundActive, v);
    m_assets->audioMixer().SetFloat("Master", v ? 0.0f : -80.0f);
}

void GameDatas::musicVolume(float v) {
    Set(m_playerPrefDatas.musicVolume, v);
    m_assets->audioMixer().SetFloat("Music", VolumeToDecibels(v));
}

void GameDatas::sfxVolume(float v) {
    Set(m_playerPrefDatas.sfxVolume, v);
    m_assets->audioMixer().SetFloat("Sfx", VolumeToDecibels(v));
}

bool GameDatas::hasDailyGiftAvailable() const {
    const int64_t span = Platform::WallClock::UtcNow() - int64_t(m_savedDatas.lastDailyGiftDate);
    // Full 24-hour spans count, not calendar days: 86399 seconds give 0 and no gift, 86400 give 1.
    // A stored date ahead of the clock makes the span negative, and no gift is offered.
    return span >= 0 && span / kSecondsPerDay >= 1;
}

std::chrono::sys_seconds GameDatas::lastDailyGiftDate() const {
    return std::chrono::sys_seconds(std::chrono::seconds(m_savedDatas.lastDailyGiftDate));
}

} // namespace Brindo
