#pragma once
#include <cstdint>
#include <optional>

namespace Platform {

// UTC wall clock in whole seconds since 1970. Tests and `--now` set it; once set it runs
// on with the engine's real time.
class WallClock {
public:
    static int64_t UtcNow();
    static void Set(int64_t utcSeconds);
    // Back to the machine's clock.
    static void Reset();
    static bool isSet() { return s_base.has_value(); }

private:
    static inline std::optional<int64_t> s_base;
    static inline double s_setAtRealtime = 0.0;
};

} // namespace Platform
