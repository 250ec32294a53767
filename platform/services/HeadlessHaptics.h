#pragma once
#include <cstddef>
#include <vector>

#include "platform/services/Haptics.h"

namespace Platform {

// Records the requests, and separately the ones felt (made while switched on). A record keeps
// the last kRecordRoom of its patterns, dropping the older half when full, so a headless run
// of any length holds it in the room reserved at the start; the counts count every one.
class HeadlessHaptics : public Haptics {
public:
    static constexpr size_t kRecordRoom = 1024;
    HeadlessHaptics() {
        requested.reserve(kRecordRoom);
        played.reserve(kRecordRoom);
    }
    void SetHapticsActive(bool value) override { active = value; }
    bool hapticsActive() const override { return active; }
    void Play(HapticPattern pattern) override {
        ++requestedCount;
        Keep(requested, pattern);
        if (!active) return;
        ++playedCount;
        Keep(played, pattern);
    }

    bool active = true;
    std::vector<HapticPattern> requested;  // oldest first
    std::vector<HapticPattern> played;
    size_t requestedCount = 0;  // since the service was made, emptied records or not
    size_t playedCount = 0;

private:
    static void Keep(std::vector<HapticPattern>& record, HapticPattern pattern) {
        if (record.size() >= kRecordRoom) record.erase(record.begin(), record.begin() + long(kRecordRoom / 2));
        record.push_back(pattern);
    }
};

} // namespace Platform
