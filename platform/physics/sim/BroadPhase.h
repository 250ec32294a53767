#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/physics/sim/Aabb.h"

namespace Platform::Sim {

// Sweep and prune along the axis where the boxes spread most. Boxes are kept sorted between
// steps, so a step where little moves costs about one pass. Two fixed boxes never pair.
class BroadPhase {
public:
    int Add(const Aabb& box, uint32_t user, bool fixed);
    void Remove(int proxy);
    void Update(int proxy, const Aabb& box) { m_proxies[size_t(proxy)].box = box; }
    void SetFixed(int proxy, bool fixed) { m_proxies[size_t(proxy)].fixed = fixed; }
    const Aabb& box(int proxy) const { return m_proxies[size_t(proxy)].box; }

    // Pairs of user values (smaller first) whose boxes overlap, in no particular order.
    void FindPairs(std::vector<std::pair<uint32_t, uint32_t>>& out);

    size_t size() const { return m_sorted.size(); }

private:
    struct Proxy {
        Aabb box;
        uint32_t user = 0;
        bool fixed = false;
        bool alive = false;
    };
    void ChooseAxis();

    std::vector<Proxy> m_proxies;
    std::vector<int> m_free;
    std::vector<int> m_sorted;
    std::vector<int> m_active;
    int m_axis = 0;
    bool m_axisDirty = true;
};

} // namespace Platform::Sim
