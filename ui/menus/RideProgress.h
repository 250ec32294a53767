#pragma once
#include <glm/glm.hpp>

namespace Brindo::Scene::MainScene::UI {

// How far a rider has come from the start of a level toward the end of its last road, 0 to
// 1: its place along the line from the one to the other. It never goes back, so a curve
// that turns away for a while holds the gauge rather than draining it.
class RideProgress {
public:
    void Begin(const glm::vec3& start, const glm::vec3& end);
    // The share of the way at `position`, not kept.
    float At(const glm::vec3& position) const;
    // Moves on to `position`; returns the progress so far.
    float Advance(const glm::vec3& position);
    void Finish() { m_progress = 1.0f; }

    float progress() const { return m_progress; }

private:
    glm::vec3 m_start{0.0f};
    glm::vec3 m_way{0.0f, 0.0f, 1.0f};
    float m_wayLength2 = 1.0f;
    float m_progress = 0.0f;
};

} // namespace Brindo::Scene::MainScene::UI
