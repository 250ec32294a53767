#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace Platform {
class Transform;
}

namespace Brindo::Scene::MainScene::UI {

class PagePoint;

// The shop's row of page dots: one per page, made from the template as needed and kept for
// reuse, the current page's dot filled.
class PagePointManager : public Platform::Behaviour {
public:
    // ---- authored ----
    // Makes a dot under the given parent (the manager's own object).
    std::function<PagePoint*(Platform::Transform*)> m_pointPrefab;

    void SetPageCount(int32_t count);
    void SetPageIndex(int32_t index);

    const std::vector<Platform::Ref<PagePoint>>& points() const { return m_points; }

private:
    std::vector<Platform::Ref<PagePoint>> m_points;
};

} // namespace Brindo::Scene::MainScene::UI
