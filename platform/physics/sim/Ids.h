#pragma once
#include <cstdint>

namespace Platform::Sim {

// Names a body, shape or joint of a World. Slots are reused once their thing is destroyed;
// each use of a slot has its own generation, so a stale id reaches nothing rather than the
// slot's next occupant. A default id names nothing.
template <class Tag>
struct Id {
    uint32_t index = UINT32_MAX;
    uint32_t generation = 0; // 0 for none; live slots count from 1
    explicit operator bool() const { return generation != 0; }
    friend bool operator==(const Id&, const Id&) = default;
};

using BodyId = Id<struct BodyTag>;
using ShapeId = Id<struct ShapeTag>;
using JointId = Id<struct JointTag>;

} // namespace Platform::Sim
