/*
 * Keeps analytics calls in memory, so a run can check how often it was initialised and which
 * events came, in order.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/services/Analytics.h"

namespace Platform {

// Records what it was asked.
class HeadlessAnalytics : public Analytics {
public:
    void Initialize() override { ++initializeCount; }
    void LogEvent(std::string_view name) override { events.emplace_back(name); }

    int initializeCount = 0;
    std::vector<std::string> events;
};

} // namespace Platform
