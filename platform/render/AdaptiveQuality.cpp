/*
 * Frame times fill a window of 30, whose median Judge compares with the budget of the frame that
 * completed it; Change then moves the step by one and restarts both streak counts. Steps count
 * downward in quality: kFull is the lowest number and kLowest the highest, so lowering quality
 * adds one.
 */
#include "platform/render/AdaptiveQuality.h"

#include <algorithm>

#include "platform/core/PlayerPrefs.h"

namespace Platform {
namespace {
// A raise taken back within this many windows was one too many.
constexpr int kProbation = 2;
} // namespace

AdaptiveQuality::AdaptiveQuality(int step, bool kept)
    : m_step(std::clamp(step, RenderQuality::kFull, RenderQuality::kLowest)), m_kept(kept) {}

bool AdaptiveQuality::FrameTimed(double seconds, double budget) {
    // The negated comparisons also turn away NaN, which would upset the ordering nth_element
    // relies on.
    if (!(budget > 0.0) || !(seconds >= 0.0)) return false;
    m_times[size_t(m_count++)] = float(seconds);
    if (m_count < kWindow) return false;
    m_count = 0;
    std::array<float, kWindow> sorted = m_times;
    std::nth_element(sorted.begin(), sorted.begin() + kWindow / 2, sorted.end());
    return Judge(sorted[kWindow / 2], budget);
}

bool AdaptiveQuality::Judge(float median, double budget) {
    ++m_windowsSinceRaise;
    if (median > budget * kSlow) {
        if (m_step == RenderQuality::kLowest) return false;
        // The count was raised on entry, so a miss in the first or second window after a raise
        // doubles the wait: 1, 2, 4, up to 32.
        if (m_windowsSinceRaise <= kProbation) m_wait = std::min(m_wait * 2, kMaxWait);
        Change(m_step + 1);
        return true;
    }
    m_spareWindows = median < budget * kSpare ? m_spareWindows + 1 : 0;
    m_onTimeWindows = median <= budget * kOnTime ? m_onTimeWindows + 1 : 0;
    if (m_step == RenderQuality::kFull) return false;
    if (m_spareWindows < kSpareWindows * m_wait && m_onTimeWindows < kOnTimeWindows * m_wait) return false;
    Change(m_step - 1);
    m_windowsSinceRaise = 0;
    return true;
}

void AdaptiveQuality::Change(int step) {
    m_step = step;
    m_spareWindows = m_onTimeWindows = 0;
    if (m_kept) Save();
}

void AdaptiveQuality::Load() {
    m_step = std::clamp(PlayerPrefs::GetInt(kPreferenceKey, RenderQuality::kFull), RenderQuality::kFull,
                        RenderQuality::kLowest);
}

void AdaptiveQuality::Save() const { PlayerPrefs::SetInt(kPreferenceKey, m_step); }

} // namespace Platform
