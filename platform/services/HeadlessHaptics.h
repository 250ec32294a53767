#pragma once
#include <vector>

#include "platform/services/Haptics.h"

namespace Platform {

// Records every request, and separately the ones felt (made while switched on).
class HeadlessHaptics : public Haptics {
public:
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
