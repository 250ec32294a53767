/*
 * Decides at planning time everything the rival will take, then pays it out as the player
 * advances. Advance and Finish share one cursor, so each pickup scores at most once per plan.
 */
#include "ui/menus/RivalRide.h"

#include <algorithm>
#include <random>

namespace Brindo::Scene::MainScene::UI {

void RivalRide::Plan(const std::vector<Pickup>& pickups, uint32_t seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // The draws keep a fixed order: skill, lead, then one per pickup as given. Reordering them
    // changes the rival for a seed. A draw of 0.5 gives skill 0.75 and lead 0.
    m_skill = kMinSkill + (kMaxSkill - kMinSkill) * unit(random);
    m_lead = kMaxLead * (2.0f * unit(random) - 1.0f);
    m_taken.clear();
    m_taken.reserve(pickups.size());
    for (const Pickup& pickup : pickups)
        if (unit(random) < m_skill) m_taken.push_back(pickup);
    // Advance stops at the first pickup out of reach, which works only on a list sorted by place.
    std::stable_sort(m_taken.begin(), m_taken.end(), [](const Pickup& a, const Pickup& b) { return a.at < b.at; });
    m_next = 0;
}

int32_t RivalRide::Advance(float progress) {
    const float reached = progress + m_lead;
    int32_t gained = 0;
    while (m_next < m_taken.size() && m_taken[m_next].at <= reached) gained += m_taken[m_next++].score;
    return gained;
}

int32_t RivalRide::Finish() {
    int32_t gained = 0;
    while (m_next < m_taken.size()) gained += m_taken[m_next++].score;
    return gained;
}

int32_t RivalRide::plannedScore() const {
    int32_t total = 0;
    for (const Pickup& pickup : m_taken) total += pickup.score;
    return total;
}

} // namespace Brindo::Scene::MainScene::UI
