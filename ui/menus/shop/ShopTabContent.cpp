/*
 * Sorts a category's items by how they are claimed and works out the pages they need. The lists
 * hold pointers into the category's own array, so that array must stay in place while they are
 * used.
 */
#include "ui/menus/shop/ShopTabContent.h"

#include <algorithm>

#include "data/CatalogueRecords.h"

namespace Brindo::Scene::MainScene::UI {
namespace {

// Rounds up: 5 items at 2 per page give (5 + 1) / 2 = 3, and no items give 0.
int32_t PagesFor(size_t count, int32_t perPage) { return int32_t((count + size_t(perPage) - 1) / size_t(perPage)); }

} // namespace

void ShopTabContent::InitTabContent(const UnlockableContentInfo& info, int32_t btnCountPerPage) {
    m_classic_Assets.clear();
    m_RV_Assets.clear();
    m_VIP_Assets.clear();
    Items tournament, mission;
    for (const UnlockableContent& item : info.unlockableContentArray) {
        switch (item.claimType) {
        case ClaimType::Shop: m_classic_Assets.push_back(&item); break;
        case ClaimType::RV: m_RV_Assets.push_back(&item); break;
        case ClaimType::Tournament: tournament.push_back(&item); break;
        case ClaimType::Mission: mission.push_back(&item); break;
        case ClaimType::Premium:
        case ClaimType::VIP: m_VIP_Assets.push_back(&item); break;
        case ClaimType::COUNT: break;
        }
    }
    // Mission and tournament items are gathered apart and added last, which fixes the grid's order
    // whatever the catalogue's.
    m_classic_Assets.insert(m_classic_Assets.end(), mission.begin(), mission.end());
    m_classic_Assets.insert(m_classic_Assets.end(), tournament.begin(), tournament.end());
    // At least 1, or PagesFor would divide by zero.
    const int32_t perPage = std::max(btnCountPerPage, 1);
    pageCount = std::max({PagesFor(m_RV_Assets.size(), kRowSize), PagesFor(m_VIP_Assets.size(), kRowSize),
                          PagesFor(m_classic_Assets.size(), perPage)});
}

} // namespace Brindo::Scene::MainScene::UI
