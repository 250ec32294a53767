#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/UnlockableContentData.h"

namespace Brindo {

// The player's progress, stored in "product.sav" in the persistent data folder. The
// members are in the order of the file's text.
class SavedDatas {
public:
    static constexpr const char* FILENAME = "product.sav";
    // Chest keys held at most.
    static constexpr int32_t kMaxKeyCount = 3;

    uint32_t lastApplicationLaunchTime = 0;
    uint32_t consecutiveDaysLaunches = 0;
    uint32_t lastApplicationQuitTime = 0;
    uint32_t firstApplicationLaunchTime = 0;
    uint32_t sessionCount = 0;
    uint32_t lifeTimeCollect = 0;
    int32_t rateboxShown = 0;
    bool fakeRVRetryUsed = false;
    bool fakeRVclaimMultiplierUsed = false;
    std::string playerName = "PLAYER";
    uint64_t softCurrency = 0;
    uint64_t hardCurrency = 0;
    int32_t keyCount = 0;
    float levelGiftProgression = 0.0f;
    bool haveGotFirstChestSkin = false;
    uint32_t lastDailyGiftDate = 0;
    int32_t levelProgression = 0;
    int32_t postGameLevelDoneCount = 0;
    int32_t totalLevelDoneCount = 0;
    bool haveCompleteTutorial = false;
    // One entry per content type, indexed by the type's value; empty until migration.
    std::vector<UnlockableContentData> unlockableContentDataList;

    bool operator==(const SavedDatas&) const = default;

    // The save file in the persistent data folder.
    static std::string path();

    // Reads the file, or gives a new record when there is none. A damaged file is moved
    // aside (Files::MoveAside) and a new record returned; a readable one is rewritten at once
    // in the current form. A file that can't be read (permissions) gives a new record and is
    // kept: this process never replaces it. The record is migrated to contentTypeCount
    // entries in every case.
    static SavedDatas LoadDatas(size_t contentTypeCount);
    static SavedDatas LoadDatas(const std::string& filePath, size_t contentTypeCount);

    // Replaces the file atomically; false when it could not be written (the old file stays),
    // and, writing nothing, while another copy of the game owns the data folder.
    static bool SaveDatas(const SavedDatas& record);
    static bool SaveDatas(const std::string& filePath, const SavedDatas& record);

    // Hooks for a remote copy of the save; there is none: loading answers at once with no record.
    static void LoadCloudDatas(const std::function<void(std::optional<SavedDatas>)>& callback);
    static void SaveCloudDatas(const SavedDatas& record);

    // Migration, in memory: a name, and at least one entry per content type, each with a
    // non-empty unlock list. The list is never shortened.
    void UpdateSaveDatas(size_t contentTypeCount);
    // Brings back in range what the game can't use: negative counts, more keys than a chest
    // takes, a gauge outside [0, 1], equipped or unlocked items outside the catalogue
    // (itemCounts: the catalogue's items per content type). Returns one line per change.
    std::vector<std::string> ClampToRanges(const std::vector<size_t>& itemCounts);
};

} // namespace Brindo
