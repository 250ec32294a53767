#pragma once
#include <chrono>

namespace Platform {

// Holds frames to the rate the game asks for. With vertical sync the swap already waits;
// the pacer then only caps frames at the refresh rate where the swap doesn't block
// (virtual displays). Without vertical sync it keeps to Time::targetFrameRate() (none
// when that is -1).
class FramePacer {
public:
    // Seconds one frame should take; 0 when frames are not held.
    static double Interval(int vSyncCount, int targetFrameRate, int refreshRate);

    // Sleeps until `interval` has passed since the previous call's end.
    void Wait(double interval);

private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point m_next{};
    bool m_started = false;
};

} // namespace Platform
