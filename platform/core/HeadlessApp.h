#pragma once
#include <functional>
#include <string_view>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace Platform {

// An engine on a stepped clock for tests, bots and benchmarks.
class HeadlessApp {
public:
    explicit HeadlessApp(double frameSeconds = 1.0 / 60.0);
    ~HeadlessApp();

    Engine& engine() { return m_engine; }
    SteppedClock& clock() { return m_clock; }

    // Loads a registered scene now; false when it isn't registered.
    bool LoadScene(std::string_view name);
    void Step(int frames = 1);
    void StepSeconds(double seconds);
    // Steps until `done` holds or `maxFrames` pass; true when it held.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 100000);

private:
    SteppedClock m_clock;
    Engine m_engine;
};

} // namespace Platform
