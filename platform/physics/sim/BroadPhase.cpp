/*
 * Finds overlapping boxes by sorting them along one axis and testing only those whose intervals
 * can meet there. Add, Remove, Update and SetFixed edit the id lists and set dirty flags; the
 * sorting waits until FindPairs or Query calls Prepare. The axis is chosen before the fixed boxes
 * are sorted, because their order and reach depend on it. Ids index m_proxies and are reused after
 * removal.
 */
#include "platform/physics/sim/BroadPhase.h"

#include <algorithm>

namespace Platform::Sim {
namespace {

constexpr size_t kFewAdded = 16;

// Close to linear on a nearly sorted list, which suits boxes that move little between steps, but
// quadratic on a shuffled one.
template <class Less>
void InsertionSort(std::vector<int>& ids, Less less) {
    for (size_t i = 1; i < ids.size(); ++i) {
        const int id = ids[i];
        size_t j = i;
        for (; j > 0 && less(id, ids[j - 1]); --j) ids[j] = ids[j - 1];
        ids[j] = id;
    }
}

void Erase(std::vector<int>& ids, int id) {
    if (auto it = std::find(ids.begin(), ids.end(), id); it != ids.end()) ids.erase(it);
}

} // namespace

// Every list can hold every proxy: sized with them, neither a removal, a change of set nor a
// step where more boxes overlap than ever allocates.
void BroadPhase::Reserve() {
    // Follows the capacity rather than the size, so the lists grow only when m_proxies itself has
    // grown.
    const size_t room = m_proxies.capacity();
    for (std::vector<int>* list : {&m_free, &m_moving, &m_fixed, &m_long, &m_active})
        if (list->capacity() < room) list->reserve(room);
}

int BroadPhase::Add(const Aabb& box, uint32_t user, bool fixed) {
    int id;
    if (!m_free.empty()) {
        id = m_free.back();
        m_free.pop_back();
    } else {
        id = int(m_proxies.size());
        m_proxies.push_back({});
        Reserve();
    }
    // Overwrites everything a reused slot held before.
    m_proxies[size_t(id)] = {box, user, fixed, true};
    if (fixed) {
        m_fixed.push_back(id);
        ++m_fixedAdded;
        m_fixedDirty = true;
    } else {
        m_moving.push_back(id);
    }
    // A box more or less can change which axis has the widest spread.
    m_axisDirty = true;
    return id;
}

void BroadPhase::Remove(int proxy) {
    Proxy& p = m_proxies[size_t(proxy)];
    p.alive = false;
    if (p.fixed) {
        // A fixed id is in one of these two lists, and Erase ignores a missing id. Erasing keeps
        // the order, so no sort is needed; m_fixedReach may stay too long, which only widens the
        // lookup.
        Erase(m_fixed, proxy);
        Erase(m_long, proxy);
    } else {
        Erase(m_moving, proxy);
    }
    m_free.push_back(proxy);
    m_axisDirty = true;
}

void BroadPhase::Update(int proxy, const Aabb& box) {
    Proxy& p = m_proxies[size_t(proxy)];
    p.box = box;
    // A moving box needs no flag: FindPairs sorts m_moving on each call, and Query looks at all of
    // it.
    if (p.fixed) m_fixedDirty = true;
}

void BroadPhase::SetFixed(int proxy, bool fixed) {
    Proxy& p = m_proxies[size_t(proxy)];
    if (p.fixed == fixed) return;
    if (p.fixed) {
        Erase(m_fixed, proxy);
        Erase(m_long, proxy);
        m_moving.push_back(proxy);
    } else {
        Erase(m_moving, proxy);
        m_fixed.push_back(proxy);
        ++m_fixedAdded;
    }
    p.fixed = fixed;
    m_fixedDirty = true;
}

void BroadPhase::ChooseAxis() {
    m_axisDirty = false;
    glm::vec3 sum(0.0f), sum2(0.0f);
    size_t n = 0;
    for (const Proxy& p : m_proxies) {
        if (!p.alive) continue;
        const glm::vec3 c = p.box.center();
        sum += c;
        sum2 += c * c;
        ++n;
    }
    // One box has no spread to compare, so the current axis stays.
    if (n < 2) return;
    const glm::vec3 mean = sum / float(n);
    // Variance as the mean of squares minus the square of the mean. Centres at x = 0 and 10 give
    // 50 - 25 = 25, while equal y values give about 0, so x wins. Ties favour x, then y.
    const glm::vec3 var = sum2 / float(n) - mean * mean;
    const int axis = (var.x >= var.y && var.x >= var.z) ? 0 : (var.y >= var.z ? 1 : 2);
    if (axis != m_axis) m_fixedDirty = true;
    m_axis = axis;
}

// The fixed boxes by their start along the axis (nearly sorted already when a few moved), the
// long ones apart.
void BroadPhase::SortFixed() {
    m_fixedDirty = false;
    // Long boxes are sorted out afresh, since a new axis or an update can change their length. Put
    // back at the end they are out of order, so they count as added.
    m_fixedAdded += m_long.size();
    m_fixed.insert(m_fixed.end(), m_long.begin(), m_long.end());
    m_long.clear();
    m_fixedReach = 0.0f;
    // Compacts in place: out never passes the element being read, so short boxes slide down over
    // the long ones taken out.
    auto out = m_fixed.begin();
    for (int id : m_fixed) {
        const Aabb& b = m_proxies[size_t(id)].box;
        const float length = b.max[m_axis] - b.min[m_axis];
        if (length > kLongBox) {
            m_long.push_back(id);
            continue;
        }
        m_fixedReach = std::max(m_fixedReach, length);
        *out++ = id;
    }
    m_fixed.erase(out, m_fixed.end());
    // Equal starts are ordered by id, which makes the result independent of the sort used.
    const auto before = [this](int a, int b) { return Before(a, b); };
    // Many new ones (a level built): a full sort; a few that moved: one pass.
    if (m_fixedAdded > kFewAdded) std::sort(m_fixed.begin(), m_fixed.end(), before);
    else InsertionSort(m_fixed, before);
    m_fixedAdded = 0;
    std::sort(m_long.begin(), m_long.end());
}

// A box starting before from - m_fixedReach must end before from. With a reach of 5 and from = 20
// the search begins at 15: a box starting at 14 ends at 19 at the latest.
std::vector<int>::const_iterator BroadPhase::FirstFixedFrom(float from) const {
    return std::lower_bound(m_fixed.begin(), m_fixed.end(), from - m_fixedReach,
                            [this](int q, float value) { return MinOf(q) < value; });
}

// Appends to out without clearing it. A moving pair is reported once, when the later of the two in
// sorted order is visited.
void BroadPhase::FindPairs(std::vector<std::pair<uint32_t, uint32_t>>& out) {
    Prepare();
    const int axis = m_axis;
    auto emit = [&](const Proxy& p, const Proxy& q) {
        out.emplace_back(std::min(p.user, q.user), std::max(p.user, q.user));
    };
    // Moving among themselves: sweep and prune.
    InsertionSort(m_moving, [this](int a, int b) { return Before(a, b); });
    m_active.clear();
    for (int id : m_moving) {
        const Proxy& p = m_proxies[size_t(id)];
        for (size_t k = 0; k < m_active.size();) {
            const Proxy& q = m_proxies[size_t(m_active[k])];
            // Starts only increase from here on, so a box that ended before this one can meet no
            // later one. Strictly less, because Overlaps counts touching boxes.
            if (q.box.max[axis] < p.box.min[axis]) {
                // The last entry fills the gap, so k stays put to test it next.
                m_active[k] = m_active.back();
                m_active.pop_back();
                continue;
            }
            if (p.box.Overlaps(q.box)) emit(p, q);
            ++k;
        }
        m_active.push_back(id);
    }
    // Each moving box against the fixed ones that start within the reach before it, up to
    // its end, and against the long ones.
    for (int id : m_moving) {
        const Proxy& p = m_proxies[size_t(id)];
        for (auto it = FirstFixedFrom(p.box.min[axis]); it != m_fixed.end(); ++it) {
            const Proxy& q = m_proxies[size_t(*it)];
            // All later fixed boxes start even further along.
            if (q.box.min[axis] > p.box.max[axis]) break;
            if (p.box.Overlaps(q.box)) emit(p, q);
        }
        for (int q : m_long)
            if (p.box.Overlaps(m_proxies[size_t(q)].box)) emit(p, m_proxies[size_t(q)]);
    }
}

} // namespace Platform::Sim
