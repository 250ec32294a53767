/*
 * Measures real seconds since construction on the steady clock, so a change of the system's date
 * or time doesn't shift it.
 */
#include "platform/core/Time.h"

#include <chrono>

namespace Platform {
namespace {
long long NowNanos() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
} // namespace

RealClock::RealClock() : m_start(NowNanos()) {}
double RealClock::Now() const { return double(NowNanos() - m_start) * 1e-9; }

} // namespace Platform
