/*
 * Turns the sync settings into a frame length and sleeps against a running deadline.
 */
#include "platform/window/FramePacer.h"

#include <thread>

namespace Platform {

double FramePacer::Interval(int vSyncCount, int targetFrameRate, int refreshRate) {
    if (refreshRate <= 0) refreshRate = 60;
    // Vertical sync wins over the target rate, and its count is capped at 4: at 60 Hz, 2 gives
    // 2/60 s and 6 gives 4/60 s.
    if (vSyncCount > 0) return double(vSyncCount > 4 ? 4 : vSyncCount) / refreshRate;
    if (targetFrameRate > 0) return 1.0 / targetFrameRate;
    return 0.0;
}

void FramePacer::Wait(double interval) {
    const Clock::time_point now = Clock::now();
    if (interval <= 0.0) {
        m_started = false;
        return;
    }
    const auto step = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(interval));
    if (!m_started || now > m_next + step) {
        // First frame, or too far behind to catch up: start counting from now.
        m_next = now + step;
        m_started = true;
        return;
    }
    if (now < m_next) std::this_thread::sleep_until(m_next);
    // The deadline moves by whole steps, not from now, so a slightly late frame is made up: with a
    // 10 ms step and a deadline at 110, a frame ending at 115 doesn't sleep and the next is due at
    // 120.
    m_next += step;
}

} // namespace Platform
