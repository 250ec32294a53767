#pragma once
#include <cstdint>
#include <vector>

namespace Brindo {
struct UnlockableContent;
struct UnlockableContentInfo;
}

namespace Brindo::Scene::MainScene::UI {

// One shop tab's items sorted into the page's three places: the row of reward-offer items,
// the row of premium and VIP items, and the grid of the others (bought items first, then
// mission items, then tournament items), with the number of pages they need.
class ShopTabContent {
public:
    using Items = std::vector<const UnlockableContent*>;

    // Sorts the category's items for a grid of `btnCountPerPage` buttons (at least 1).
    void InitTabContent(const UnlockableContentInfo& info, int32_t btnCountPerPage);

    const Items& Classic_Assets() const { return m_classic_Assets; }
    const Items& RV_Assets() const { return m_RV_Assets; }
    const Items& VIP_Assets() const { return m_VIP_Assets; }

    // The pages the largest of the three needs: two items per row, the grid's count per page.
    int32_t pageCount = 0;

    static constexpr int32_t kRowSize = 2;

private:
    Items m_classic_Assets, m_RV_Assets, m_VIP_Assets;
};

} // namespace Brindo::Scene::MainScene::UI
