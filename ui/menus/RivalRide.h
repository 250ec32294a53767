#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Brindo::Scene::MainScene::UI {

// The opponent's ride through the same level, simulated: it meets the level's pickups and
// bonus gates where they stand along the way, a little ahead of or behind the player, and
// takes each one with the chance of its skill. Skill and lead are drawn from a seed for each
// level, so a seeded game gives the same rival.
class RivalRide {
public:
    static constexpr float kMinSkill = 0.55f;
    static constexpr float kMaxSkill = 0.95f;
    static constexpr float kMaxLead = 0.04f;  // of the way, ahead or behind

    // Something worth `score` at `at` (0 to 1) along the way.
    struct Pickup {
        float at = 0.0f;
        int32_t score = 0;
    };

    // Rides `pickups` (in any order) from the start.
    void Plan(const std::vector<Pickup>& pickups, uint32_t seed);
    // The rival moves to where the player is (`progress`, 0 to 1); returns what it scored
    // on the way there.
    int32_t Advance(float progress);
    // The rival crosses the line too: what it scores on the rest of its way.
    int32_t Finish();

    float skill() const { return m_skill; }
    float lead() const { return m_lead; }
    // What the rival scores over the whole level.
    int32_t plannedScore() const;

private:
    std::vector<Pickup> m_taken;  // by place
    size_t m_next = 0;
    float m_skill = kMinSkill;
    float m_lead = 0.0f;
};

} // namespace Brindo::Scene::MainScene::UI
