#pragma once
#include <cstddef>
#include <vector>

#include "platform/services/Haptics.h"

namespace Platform {

// Records every request, and separately the ones felt (made while switched on).
class HeadlessHaptics : public Haptics {
public:
    // Room for a long headless ride's requests, so recording them doesn't allocate during play.
    static constexpr size_t kRecordRoom = 1024;
    HeadlessHaptics() {
        requested.reserve(kRecordRoom);
        played.reserve(kRecordRoom);
    }
    void SetHapticsActive(bool value) override { active = value; }
    bool hapticsActive() const override { return active; }
    void Play(HapticPattern pattern) override {
        requested.push_back(pattern);
        if (active) played.push_back(pattern);
    }

    bool active = true;
    std::vector<HapticPattern> requested;
    std::vector<HapticPattern> played;
};

} // namespace Platform
