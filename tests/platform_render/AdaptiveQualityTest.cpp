#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "platform/core/PlayerPrefs.h"
#include "platform/render/AdaptiveQuality.h"
#include "tests/data/TempDataFolder.h"

using namespace Platform;

namespace {

constexpr double kBudget = 1.0 / 60.0;

// Feeds `windows` windows of frames that each take `share` of the budget; the steps after each.
std::vector<int> Feed(AdaptiveQuality& quality, int windows, double share) {
    std::vector<int> steps;
    for (int w = 0; w < windows; ++w) {
        for (int f = 0; f < AdaptiveQuality::kWindow; ++f) quality.FrameTimed(share * kBudget, kBudget);
        steps.push_back(quality.step());
    }
    return steps;
}

class AdaptiveQualityTest : public ::testing::Test {
protected:
    TempDataFolder folder;
};

TEST_F(AdaptiveQualityTest, SlowFramesLowerTheQualityAStepAtATimeAndAFastRunRestoresIt) {
    AdaptiveQuality quality;
    EXPECT_EQ(quality.settings(), RenderQuality::Step(RenderQuality::kFull));
    EXPECT_EQ(Feed(quality, 2, 2.0), (std::vector<int>{1, 2}));
    // Within budget but without room to spare: the step holds.
    EXPECT_EQ(Feed(quality, 3, 0.9), (std::vector<int>{2, 2, 2}));
    // Room to spare, window after window: back up, one step each time.
    const int spare = AdaptiveQuality::kSpareWindows;
    const std::vector<int> restored = Feed(quality, 2 * spare, 0.3);
    EXPECT_EQ(restored[spare - 2], 2);
    EXPECT_EQ(restored[spare - 1], 1);
    EXPECT_EQ(restored.back(), RenderQuality::kFull);
    EXPECT_EQ(quality.settings().msaaSamples, 4);
}

TEST_F(AdaptiveQualityTest, OneSlowFrameInAWindowDecidesNothing) {
    AdaptiveQuality quality;
    for (int f = 0; f < 10 * AdaptiveQuality::kWindow; ++f)
        quality.FrameTimed(f % AdaptiveQuality::kWindow == 7 ? 0.5 : 0.5 * kBudget, kBudget); // a level loading
    EXPECT_EQ(quality.step(), RenderQuality::kFull);
}

TEST_F(AdaptiveQualityTest, TheEndsOfTheLadderHold) {
    AdaptiveQuality lowest(RenderQuality::kLowest);
    Feed(lowest, 3, 5.0);
    EXPECT_EQ(lowest.step(), RenderQuality::kLowest);
    AdaptiveQuality full;
    Feed(full, 3 * AdaptiveQuality::kSpareWindows, 0.1);
    EXPECT_EQ(full.step(), RenderQuality::kFull);
    // Nonsense times are left out.
    for (double bad : {-1.0, std::nan("")}) {
        for (int f = 0; f < AdaptiveQuality::kWindow; ++f) full.FrameTimed(bad, kBudget);
        EXPECT_EQ(full.step(), RenderQuality::kFull);
    }
}

TEST_F(AdaptiveQualityTest, ARaiseTakenBackAtOnceMakesTheNextOneWaitTwiceAsLong) {
    AdaptiveQuality quality(1);
    const int spare = AdaptiveQuality::kSpareWindows;
    Feed(quality, spare, 0.3);
    ASSERT_EQ(quality.step(), 0);
    Feed(quality, 1, 2.0); // the step above was too much after all
    ASSERT_EQ(quality.step(), 1);
    EXPECT_EQ(Feed(quality, spare, 0.3).back(), 1);
    EXPECT_EQ(Feed(quality, spare, 0.3).back(), 0);
}

// A display that paces frames (vertical sync, a browser) shows no room to spare: frames on
// time for long try the step above.
TEST_F(AdaptiveQualityTest, FramesOnTimeForLongTryTheStepAbove) {
    AdaptiveQuality quality(2);
    const std::vector<int> steps = Feed(quality, AdaptiveQuality::kOnTimeWindows, 1.0);
    EXPECT_EQ(steps[AdaptiveQuality::kOnTimeWindows - 2], 2);
    EXPECT_EQ(steps.back(), 1);
}

TEST_F(AdaptiveQualityTest, TheStepIsKeptInThePreferences) {
    {
        AdaptiveQuality unkept;
        Feed(unkept, 1, 3.0);
        EXPECT_FALSE(PlayerPrefs::HasKey(AdaptiveQuality::kPreferenceKey)) << "only a kept step is saved";
    }
    {
        AdaptiveQuality quality(RenderQuality::kFull, true);
        Feed(quality, 3, 3.0);
        ASSERT_EQ(quality.step(), 3);
    }
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Reload();
    AdaptiveQuality next(RenderQuality::kFull, true);
    next.Load();
    EXPECT_EQ(next.step(), 3);
    // A value from elsewhere is held to the ladder.
    for (const auto& [stored, step] : {std::pair{99, RenderQuality::kLowest}, std::pair{-4, RenderQuality::kFull}}) {
        PlayerPrefs::SetInt(AdaptiveQuality::kPreferenceKey, stored);
        next.Load();
        EXPECT_EQ(next.step(), step) << stored;
    }
}

} // namespace
