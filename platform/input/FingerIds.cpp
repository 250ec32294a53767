/*
 * Pairs each held system finger with a small pointer id in a short list; an id counts as taken
 * while its pair is there.
 */
#include "platform/input/FingerIds.h"

#include <algorithm>

namespace Platform {

int FingerIds::Find(long long finger, bool press) {
    for (const auto& [system, id] : m_fingers)
        if (system == finger) return id;
    if (!press) return -1;
    // With 0 and 2 held the search stops at 1, so gaps fill before higher ids.
    int id = 0;
    while (std::any_of(m_fingers.begin(), m_fingers.end(), [id](const auto& f) { return f.second == id; })) ++id;
    m_fingers.emplace_back(finger, id);
    return id;
}

void FingerIds::Release(long long finger) {
    m_fingers.erase(std::remove_if(m_fingers.begin(), m_fingers.end(), [finger](const auto& f) { return f.first == finger; }),
                    m_fingers.end());
}

std::vector<int> FingerIds::held() const {
    std::vector<int> ids;
    for (const auto& f : m_fingers) ids.push_back(f.second);
    return ids;
}

} // namespace Platform
