#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/physics/sim/Aabb.h"

namespace Platform::Sim {

// Pairs of overlapping boxes, along the axis where the boxes spread most. Fixed boxes (a
// level's triggers and roads) never pair with each other, so they are kept sorted apart and
// each moving box looks up only the fixed ones around it: a step costs what moves and what
// is near it, not the whole level. Moving boxes are swept among themselves (sweep and
// prune, kept sorted between steps). Storage grows with the boxes, never in a step.
class BroadPhase {
public:
    int Add(const Aabb& box, uint32_t user, bool fixed);
    void Remove(int proxy);
    void Update(int proxy, const Aabb& box);
    void SetFixed(int proxy, bool fixed);
    const Aabb& box(int proxy) const { return m_proxies[size_t(proxy)].box; }

    // Pairs of user values (smaller first) whose boxes overlap, in no particular order.
    void FindPairs(std::vector<std::pair<uint32_t, uint32_t>>& out);

    // Calls f(user) for every box that overlaps `box`, in no particular order: the fixed ones
    // found by their place, the long and the moving ones each looked at.
    template <class F>
    void Query(const Aabb& box, F&& f);

    size_t size() const { return m_moving.size() + m_fixed.size(); }

    // A fixed box longer than this along the axis (a road) is checked against every moving box
    // rather than found by its place, so the fixed ones' reach stays short.
    static constexpr float kLongBox = 32.0f;

private:
    struct Proxy {
        Aabb box;
        uint32_t user = 0;
        bool fixed = false;
        bool alive = false;
    };
    void ChooseAxis();
    void SortFixed();
    // The axis chosen and the fixed boxes sorted, as the lookups need them.
    void Prepare() {
        if (m_axisDirty) ChooseAxis();
        if (m_fixedDirty) SortFixed();
    }
    // The first of m_fixed that may reach a box starting at `from` along the axis.
    std::vector<int>::const_iterator FirstFixedFrom(float from) const;
    void Reserve();
    float MinOf(int id) const { return m_proxies[size_t(id)].box.min[m_axis]; }
    bool Before(int a, int b) const { return MinOf(a) < MinOf(b) || (MinOf(a) == MinOf(b) && a < b); }

    std::vector<Proxy> m_proxies;
    std::vector<int> m_free;
    std::vector<int> m_moving; // sorted by their boxes' start along the axis
    std::vector<int> m_fixed;  // the same, without the long ones
    std::vector<int> m_long;   // fixed boxes longer than kLongBox
    std::vector<int> m_active; // the sweep's open boxes
    float m_fixedReach = 0.0f; // longest of m_fixed along the axis
    size_t m_fixedAdded = 0;   // fixed boxes appended to m_fixed since it was sorted
    int m_axis = 0;
    bool m_axisDirty = true;
    bool m_fixedDirty = true;
};

template <class F>
void BroadPhase::Query(const Aabb& box, F&& f) {
    Prepare();
    for (auto it = FirstFixedFrom(box.min[m_axis]); it != m_fixed.end(); ++it) {
        const Proxy& q = m_proxies[size_t(*it)];
        if (q.box.min[m_axis] > box.max[m_axis]) break;
        if (box.Overlaps(q.box)) f(q.user);
    }
    for (const std::vector<int>* list : {&m_long, &m_moving})
        for (int id : *list)
            if (const Proxy& q = m_proxies[size_t(id)]; box.Overlaps(q.box)) f(q.user);
}

} // namespace Platform::Sim
