/*
 * Grows a pool of dots up to the page count, switches surplus ones off and marks one as current.
 */
#include "ui/menus/shop/PagePointManager.h"

#include "platform/core/GameObject.h"
#include "ui/menus/shop/PagePoint.h"

namespace Brindo::Scene::MainScene::UI {

void PagePointManager::SetPageCount(int32_t count) {
    while (m_pointPrefab && int32_t(m_points.size()) < count) {
        PagePoint* point = m_pointPrefab(transform());
        if (!point) break;
        m_points.emplace_back(point);
    }
    // With 5 dots made and a count of 3, dots 3 and 4 are switched off and kept for a later,
    // larger count.
    for (size_t i = 0; i < m_points.size(); ++i)
        if (PagePoint* point = m_points[i].get()) point->gameObject()->SetActive(int32_t(i) < count);
}

void PagePointManager::SetPageIndex(int32_t index) {
    for (size_t i = 0; i < m_points.size(); ++i)
        if (PagePoint* point = m_points[i].get()) point->IsCurrent(int32_t(i) == index);
}

} // namespace Brindo::Scene::MainScene::UI
