// Migration of the save record, apart from the file code so that the save-file fuzz
// target builds without the engine.
#include "data/SavedDatas.h"

namespace Brindo {

void SavedDatas::UpdateSaveDatas(size_t contentTypeCount) {
    if (playerName.empty()) playerName = "PLAYER";
    while (unlockableContentDataList.size() < contentTypeCount) unlockableContentDataList.emplace_back();
    for (UnlockableContentData& data : unlockableContentDataList)
        if (data.unlockedContentList.empty()) data.unlockedContentList = {0};
}

} // namespace Brindo
