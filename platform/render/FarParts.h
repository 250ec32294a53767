#pragma once
#include <cstdint>
#include <vector>

#include "platform/mesh/Bounds.h"

namespace Platform {

class Transform;

// The parts of the scene the frame builder found far from every view, by their transform:
// a small open-addressed table that keeps its storage, so steady frames allocate nothing.
class FarParts {
public:
    struct Part {
        glm::vec3 min{0.0f}, max{0.0f}; // what the part draws; min > max when nothing
        uint32_t version = 0;           // of the part's transform when found
        uint32_t below = 0;             // its descendantsVersion then
        int foundAt = 0;                // scan
    };

    // The part kept for `key`, or null.
    const Part* Find(const Transform* key) const;
    void Put(const Transform* key, const Part& part);
    void Forget(const Transform* key);
    void Clear();
    size_t size() const { return m_count; }

private:
    struct Slot {
        const Transform* key = nullptr;
        bool gone = false; // forgotten: probing goes on past it
        Part part;
    };
    size_t Home(const Transform* key) const;
    void Grow();

    std::vector<Slot> m_slots;
    size_t m_count = 0, m_used = 0; // live keys; slots holding a key or a gone mark
};

} // namespace Platform
