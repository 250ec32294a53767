#pragma once
#include <string_view>

namespace Platform {

// Analytics service: initialised once at start.
class Analytics {
public:
    virtual ~Analytics() = default;
    virtual void Initialize() = 0;
    virtual void LogEvent(std::string_view name) = 0;
};

} // namespace Platform
