/*
 * Keys are hashed to a slot and collisions step on to the next one, wrapping at the end. A
 * forgotten slot keeps a mark so that chains running through it stay whole. At most half the slots
 * are used, marks included, so a search always meets an untouched slot and ends.
 */
#include "platform/render/FarParts.h"

namespace Platform {

size_t FarParts::Home(const Transform* key) const {
    const auto bits = reinterpret_cast<uintptr_t>(key) >> 4;
    // The mask works as a modulo only for a power of two, which 64 and its doublings keep.
    return size_t(bits * 0x9E3779B97F4A7C15ull) & (m_slots.size() - 1);
}

const FarParts::Part* FarParts::Find(const Transform* key) const {
    if (m_slots.empty()) return nullptr;
    for (size_t i = Home(key);; i = (i + 1) & (m_slots.size() - 1)) {
        const Slot& s = m_slots[i];
        if (s.key == key && !s.gone) return &s.part;
        if (!s.key && !s.gone) return nullptr;
    }
}

void FarParts::Put(const Transform* key, const Part& part) {
    if ((m_used + 1) * 2 > m_slots.size()) Grow();
    Slot* free = nullptr;
    for (size_t i = Home(key);; i = (i + 1) & (m_slots.size() - 1)) {
        Slot& s = m_slots[i];
        if (s.key == key && !s.gone) {
            s.part = part;
            return;
        }
        // The first marked slot is remembered but not filled yet: the key may still sit further
        // along the chain, and would then be stored twice.
        if (s.gone && !free) free = &s;
        if (!s.key && !s.gone) {
            if (!free) {
                free = &s;
                ++m_used;
            }
            break;
        }
    }
    *free = {key, false, part};
    ++m_count;
}

void FarParts::Forget(const Transform* key) {
    if (m_slots.empty()) return;
    for (size_t i = Home(key);; i = (i + 1) & (m_slots.size() - 1)) {
        Slot& s = m_slots[i];
        if (s.key == key && !s.gone) {
            s.gone = true;
            s.key = nullptr;
            --m_count;
            return;
        }
        if (!s.key && !s.gone) return;
    }
}

void FarParts::Clear() {
    for (Slot& s : m_slots) s = Slot{};
    m_count = m_used = 0;
}

void FarParts::Grow() {
    std::vector<Slot> old;
    old.swap(m_slots);
    m_slots.assign(old.empty() ? 64 : old.size() * 2, Slot{});
    m_count = m_used = 0;
    for (const Slot& s : old)
        if (s.key && !s.gone) Put(s.key, s.part);
}

} // namespace Platform
