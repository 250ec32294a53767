/*
 * Answers with the system clock or, once a base is set, with that base plus the engine time since.
 */
#include "platform/core/WallClock.h"

#include <chrono>
#include <cmath>

#include "platform/core/Engine.h"

namespace Platform {
namespace {
double RealNow() { return Engine::exists() ? Engine::Current().clock().Now() : 0.0; }
} // namespace

int64_t WallClock::UtcNow() {
    // Set to 1000 at real time 2.5, a read at 4.2 gives 1000 + floor(1.7) = 1001.
    if (s_base) return *s_base + int64_t(std::floor(RealNow() - s_setAtRealtime));
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

void WallClock::Set(int64_t utcSeconds) {
    s_base = utcSeconds;
    s_setAtRealtime = RealNow();
}

void WallClock::Reset() { s_base.reset(); }

} // namespace Platform
