#pragma once
#include <atomic>
#include <cstdint>

namespace Platform {

// A number given to each mesh or material when it is made, in creation order, so that what
// is ordered by it (the renderer's opaque draws) is the same from run to run, unlike
// addresses. A copy is a new thing and gets a new number; assignment keeps the number.
class CreationId {
public:
    CreationId() : m_value(s_next.fetch_add(1, std::memory_order_relaxed)) {}
    CreationId(const CreationId&) : CreationId() {}
    CreationId& operator=(const CreationId&) { return *this; }
    uint32_t value() const { return m_value; }

private:
    uint32_t m_value;
    static inline std::atomic<uint32_t> s_next{1};
};

} // namespace Platform
