#include "platform/physics/sim/BroadPhase.h"

#include <algorithm>

namespace Platform::Sim {

int BroadPhase::Add(const Aabb& box, uint32_t user, bool fixed) {
    int id;
    if (!m_free.empty()) {
        id = m_free.back();
        m_free.pop_back();
    } else {
        id = int(m_proxies.size());
        m_proxies.push_back({});
        // The free list and the sweep's active boxes can't outgrow the proxies: sized with
        // them, neither a removal nor a step where more boxes overlap allocates.
        if (m_free.capacity() < m_proxies.capacity()) m_free.reserve(m_proxies.capacity());
        if (m_active.capacity() < m_proxies.capacity()) m_active.reserve(m_proxies.capacity());
    }
    m_proxies[size_t(id)] = {box, user, fixed, true};
    m_sorted.push_back(id);
    m_axisDirty = true;
    return id;
}

void BroadPhase::Remove(int proxy) {
    m_proxies[size_t(proxy)].alive = false;
    m_sorted.erase(std::find(m_sorted.begin(), m_sorted.end(), proxy));
    m_free.push_back(proxy);
    m_axisDirty = true;
}

void BroadPhase::ChooseAxis() {
    m_axisDirty = false;
    if (m_sorted.size() < 2) return;
    glm::vec3 sum(0.0f), sum2(0.0f);
    for (int id : m_sorted) {
        glm::vec3 c = m_proxies[size_t(id)].box.center();
        sum += c;
        sum2 += c * c;
    }
    float n = float(m_sorted.size());
    glm::vec3 var = sum2 / n - (sum / n) * (sum / n);
    m_axis = (var.x >= var.y && var.x >= var.z) ? 0 : (var.y >= var.z ? 1 : 2);
}

void BroadPhase::FindPairs(std::vector<std::pair<uint32_t, uint32_t>>& out) {
    if (m_axisDirty) ChooseAxis();
    const int axis = m_axis;
    auto minOf = [&](int id) { return m_proxies[size_t(id)].box.min[axis]; };
    // Insertion sort: nearly sorted from the last step.
    for (size_t i = 1; i < m_sorted.size(); ++i) {
        int id = m_sorted[i];
        float key = minOf(id);
        size_t j = i;
        while (j > 0 && (minOf(m_sorted[j - 1]) > key || (minOf(m_sorted[j - 1]) == key && m_sorted[j - 1] > id))) {
            m_sorted[j] = m_sorted[j - 1];
            --j;
        }
        m_sorted[j] = id;
    }
    m_active.clear();
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    for (int id : m_sorted) {
        const Proxy& p = m_proxies[size_t(id)];
        for (size_t k = 0; k < m_active.size();) {
            const Proxy& q = m_proxies[size_t(m_active[k])];
            if (q.box.max[axis] < p.box.min[axis]) {
                m_active[k] = m_active.back();
                m_active.pop_back();
                continue;
            }
            if (!(p.fixed && q.fixed) && p.box.min[u] <= q.box.max[u] && p.box.max[u] >= q.box.min[u] &&
                p.box.min[v] <= q.box.max[v] && p.box.max[v] >= q.box.min[v])
                out.emplace_back(std::min(p.user, q.user), std::max(p.user, q.user));
            ++k;
        }
        m_active.push_back(id);
    }
}

} // namespace Platform::Sim
