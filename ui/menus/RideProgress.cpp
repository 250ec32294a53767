#include "ui/menus/RideProgress.h"

#include <algorithm>

namespace Brindo::Scene::MainScene::UI {
namespace {

constexpr float kMinWay2 = 1e-6f;  // a level whose end is at its start has no way to go

} // namespace

void RideProgress::Begin(const glm::vec3& start, const glm::vec3& end) {
    m_start = start;
    m_way = end - start;
    m_wayLength2 = glm::dot(m_way, m_way);
    m_progress = 0.0f;
}

float RideProgress::At(const glm::vec3& position) const {
    if (m_wayLength2 < kMinWay2) return 0.0f;
    return std::clamp(glm::dot(position - m_start, m_way) / m_wayLength2, 0.0f, 1.0f);
}

float RideProgress::Advance(const glm::vec3& position) {
    m_progress = std::max(m_progress, At(position));
    return m_progress;
}

} // namespace Brindo::Scene::MainScene::UI
