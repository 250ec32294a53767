/*
 * Fills a RiderLook from the save by pairing the catalogue's first categories, by position, with
 * outfit, vehicle and trail.
 */
#include "gameplay/rider/RiderLook.h"

#include <iterator>

#include "app/ApplicationManager.h"
#include "data/CatalogueRecords.h"
#include "data/GameAssets.h"
#include "data/GameDatas.h"

namespace Brindo {

RiderLook RiderLook::Equipped() {
    RiderLook look;
    if (!ApplicationManager::isInitialized()) return look;
    const GameDatas& datas = ApplicationManager::datas();
    const auto& categories = ApplicationManager::assets().unlockableContentInfoArray;
    // The order here must match the catalogue's. With only two categories, or an empty third,
    // `trail` keeps its default.
    std::string* slots[] = {&look.outfit, &look.vehicle, &look.trail};
    for (size_t i = 0; i < categories.size() && i < std::size(slots); ++i)
        if (!categories[i].unlockableContentArray.empty())
            *slots[i] = datas.GetCurrentUnlockableContent(categories[i].unlockableContentType).contentToLoad;
    return look;
}

} // namespace Brindo
