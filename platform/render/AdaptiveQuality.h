#pragma once
#include <array>

#include "platform/render/RenderQuality.h"

namespace Platform {

// Chooses the quality step from measured frame times, a window of frames at a time (its
// median, so one slow frame, a level loading, decides nothing):
// - a window whose frames miss their budget lowers the quality a step;
// - windows in a row well within budget, or on time for long, raise it a step again. A
//   raise that has to be taken back at once makes the next one wait twice as long, so a
//   machine just short of a step doesn't flicker between two.
// Kept, the step is saved in the preferences at each change, so the next start begins
// where this one got to.
//   AdaptiveQuality quality(RenderQuality::kFull, true);
//   quality.Load();
//   ... each frame shown: if (quality.FrameTimed(seconds, 1.0 / 60.0)) apply quality.settings();
class AdaptiveQuality {
public:
    static constexpr const char* kPreferenceKey = "renderQuality";
    static constexpr int kWindow = 30;        // frames judged together
    static constexpr float kSlow = 1.15f;     // of the budget: the window missed it
    static constexpr float kSpare = 0.6f;     // of the budget: room for the step above
    static constexpr float kOnTime = 1.05f;   // of the budget: keeping up
    static constexpr int kSpareWindows = 4;   // in a row with room, before a raise
    static constexpr int kOnTimeWindows = 16; // in a row on time, before trying a raise
    static constexpr int kMaxWait = 32;       // the longest wait, as a multiple of the first

    explicit AdaptiveQuality(int step = RenderQuality::kFull, bool kept = false);

    int step() const { return m_step; }
    RenderQuality settings() const { return RenderQuality::Step(m_step); }

    // One frame shown: `seconds` it took (to build and show it, without the wait that paces
    // it), against its `budget`. True when the step changed with it.
    bool FrameTimed(double seconds, double budget);

    // The step kept in the preferences (full quality when none is); Save keeps this one.
    void Load();
    void Save() const;

private:
    bool Judge(float median, double budget);
    void Change(int step);

    int m_step;
    bool m_kept;
    std::array<float, kWindow> m_times{};
    int m_count = 0;
    int m_spareWindows = 0, m_onTimeWindows = 0;
    int m_windowsSinceRaise = kWindow; // long ago
    int m_wait = 1;
};

} // namespace Platform
