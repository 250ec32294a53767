/*
 * Keeps the layer names in one table shared by the whole process, where an empty string marks an
 * unnamed layer.
 */
#include "platform/math/Layers.h"

#include <array>

namespace Platform {

namespace {
// Built on first use, so callers running during static initialisation find it ready.
std::array<std::string, Layers::Count>& Table() {
    static std::array<std::string, Layers::Count> names = [] {
        std::array<std::string, Layers::Count> start;
        start[0] = "Default";
        return start;
    }();
    return names;
}
} // namespace

bool Layers::Register(int index, std::string_view name) {
    if (index < 0 || index >= Count) return false;
    Table()[size_t(index)] = std::string(name);
    return true;
}

void Layers::Unregister(int index) {
    if (index >= 0 && index < Count) Table()[size_t(index)].clear();
}

int Layers::NameToLayer(std::string_view name) {
    // Unnamed slots hold empty strings, so without this check an empty name would match the first
    // of them.
    if (name.empty()) return -1;
    const auto& table = Table();
    // When two layers share a name, the lowest index wins.
    for (int i = 0; i < Count; ++i)
        if (table[size_t(i)] == name) return i;
    return -1;
}

// The reference points into the table, so a later change to that slot shows through it.
const std::string& Layers::LayerToName(int index) {
    static const std::string none;
    if (index < 0 || index >= Count) return none;
    return Table()[size_t(index)];
}

void Layers::Reset() {
    for (auto& name : Table()) name.clear();
    Table()[0] = "Default";
}

} // namespace Platform
