#pragma once
#include <utility>
#include <vector>

namespace Platform {

// Gives the fingers a system names by its own numbers (SDL's finger ids, the browser's
// touch identifiers) the pointer ids Input uses: the lowest free one of 0, 1, ... while a
// finger is down.
class FingerIds {
public:
    // The finger's pointer id; a new one when `press` and it has none, else -1.
    int Find(long long finger, bool press);
    // The finger lifted: its pointer id is free again.
    void Release(long long finger);
    // The pointer ids of the fingers down, for cancelling them all.
    std::vector<int> held() const;
    void Clear() { m_fingers.clear(); }

private:
    std::vector<std::pair<long long, int>> m_fingers; // system's finger, pointer id
};

} // namespace Platform
