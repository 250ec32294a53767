#pragma once

namespace Platform {

namespace detail {
struct TimeState {
    double deltaTime = 0, unscaledDeltaTime = 0, time = 0, unscaledTime = 0, realtime = 0;
    double fixedDeltaTime = 0.02, fixedTime = 0, maximumDeltaTime = 1.0 / 3.0, timeScale = 1;
    int frameCount = 0, targetFrameRate = -1, vSyncCount = 1;
    bool inFixedStep = false;
};
} // namespace detail

// The frame's clock as the game reads it. Set by the engine once per frame.
class Time {
public:
    static float deltaTime() { return float(s.inFixedStep ? s.fixedDeltaTime : s.deltaTime); }
    static float unscaledDeltaTime() { return float(s.unscaledDeltaTime); }
    static float time() { return float(s.inFixedStep ? s.fixedTime : s.time); }
    static double timeAsDouble() { return s.inFixedStep ? s.fixedTime : s.time; }
    // Game time at the start of this frame, also inside fixed steps.
    static double frameTime() { return s.time; }
    static float unscaledTime() { return float(s.unscaledTime); }
    static double unscaledTimeAsDouble() { return s.unscaledTime; }
    static float realtimeSinceStartup() { return float(s.realtime); }
    static double realtimeSinceStartupAsDouble() { return s.realtime; }
    static float fixedDeltaTime() { return float(s.fixedDeltaTime); }
    static void fixedDeltaTime(float value) { s.fixedDeltaTime = value > 1e-4f ? value : 1e-4f; }
    static float fixedTime() { return float(s.fixedTime); }
    static float maximumDeltaTime() { return float(s.maximumDeltaTime); }
    static void maximumDeltaTime(float value) { s.maximumDeltaTime = value; }
    static int frameCount() { return s.frameCount; }
    static float timeScale() { return float(s.timeScale); }
    static void timeScale(float value) { s.timeScale = value < 0.0f ? 0.0f : value; }
    static bool inFixedTimeStep() { return s.inFixedStep; }
    // Frame pacing asked by the game; the windowed backend honours them.
    static int targetFrameRate() { return s.targetFrameRate; }
    static void targetFrameRate(int value) { s.targetFrameRate = value; }
    static int vSyncCount() { return s.vSyncCount; }
    static void vSyncCount(int value) { s.vSyncCount = value; }

private:
    friend class Engine;
    using State = detail::TimeState;
    static inline State s;
};

// Where real time comes from: the machine's clock, or fixed steps for headless runs.
class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since the clock began; called once at the start of each frame.
    virtual double BeginFrame() = 0;
    // Real time now, between frames.
    virtual double Now() const = 0;
};

class RealClock : public Clock {
public:
    RealClock();
    double BeginFrame() override { return Now(); }
    double Now() const override;

private:
    long long m_start;
};

// Each frame lasts exactly `frameSeconds` of simulated real time.
class SteppedClock : public Clock {
public:
    explicit SteppedClock(double frameSeconds = 1.0 / 60.0) : m_frame(frameSeconds) {}
    double BeginFrame() override {
        if (m_begun) m_now += m_frame;
        m_begun = true;
        return m_now;
    }
    double Now() const override { return m_now; }
    double frameSeconds() const { return m_frame; }
    void frameSeconds(double value) { m_frame = value; }
    // Lets simulated real time pass outside frames (the app in the background).
    void Advance(double seconds) { m_now += seconds; }

private:
    double m_frame;
    double m_now = 0.0;
    bool m_begun = false;
};

} // namespace Platform
