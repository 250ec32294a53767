// Migration and range checks of the save record, apart from the file code so that the
// save-file fuzz target builds without the engine.
#include <algorithm>
#include <limits>

#include "data/SavedDatas.h"

namespace Brindo {

namespace {

// T is deduced from the value and both limits, so all three need the same type: the float gauge
// takes 0.0f and 1.0f, not 0 and 1. A keyCount of 7 becomes 3 and adds one line; a 3 adds none.
template <class T>
void Clamp(const char* name, T& value, T low, T high, std::vector<std::string>& changes) {
    const T clamped = std::clamp(value, low, high);
    if (clamped == value) return;
    changes.push_back(std::string(name) + " " + std::to_string(value) + " is out of range; using " +
                      std::to_string(clamped));
    value = clamped;
}

} // namespace

// With two stored entries and a count of four, two default entries are appended; with five stored,
// all five stay. A second run changes nothing.
void SavedDatas::UpdateSaveDatas(size_t contentTypeCount) {
    if (playerName.empty()) playerName = "PLAYER";
    while (unlockableContentDataList.size() < contentTypeCount) unlockableContentDataList.emplace_back();
    // Appended entries already hold item 0, so this refill matters for stored entries with an
    // empty list.
    for (UnlockableContentData& data : unlockableContentDataList)
        if (data.unlockedContentList.empty()) data.unlockedContentList = {0};
}

std::vector<std::string> SavedDatas::ClampToRanges(const std::vector<size_t>& itemCounts) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    std::vector<std::string> changes;
    Clamp("rateboxShown", rateboxShown, 0, kMax, changes);
    Clamp("keyCount", keyCount, 0, kMaxKeyCount, changes);
    Clamp("levelGiftProgression", levelGiftProgression, 0.0f, 1.0f, changes);
    Clamp("levelProgression", levelProgression, 0, kMax, changes);
    Clamp("postGameLevelDoneCount", postGameLevelDoneCount, 0, kMax, changes);
    Clamp("totalLevelDoneCount", totalLevelDoneCount, 0, kMax, changes);
    for (size_t type = 0; type < unlockableContentDataList.size() && type < itemCounts.size(); ++type) {
        // With no items, last would be -1 and even the fallback item 0 would be out of range, so
        // the entry is left as it is.
        if (itemCounts[type] == 0) continue;
        // The count is capped before the cast so that a huge one can't overflow int32_t; 12 items
        // give 11.
        const int32_t last = int32_t(std::min(itemCounts[type], size_t(kMax))) - 1;
        UnlockableContentData& data = unlockableContentDataList[type];
        const std::string where = "unlockableContentDataList[" + std::to_string(type) + "].";
        if (data.currentUnlockableContentID < 0 || data.currentUnlockableContentID > last) {
            changes.push_back(where + "currentUnlockableContentID " + std::to_string(data.currentUnlockableContentID) +
                              " is not an item of the catalogue; using 0");
            data.currentUnlockableContentID = 0;
        }
        // The remaining items keep their unlock order: with last = 11, {0, 12, 5} becomes {0, 5}
        // and dropped is 1.
        const size_t dropped = std::erase_if(data.unlockedContentList, [last](int32_t i) { return i < 0 || i > last; });
        if (dropped > 0)
            changes.push_back(where + "unlockedContentList: " + std::to_string(dropped) +
                              " entries are not items of the catalogue; dropped");
        // Keeps the migration's rule that no unlock list is empty; the refill itself adds no line
        // to the changes.
        if (data.unlockedContentList.empty()) data.unlockedContentList = {0};
    }
    return changes;
}

} // namespace Brindo
