// The win panel's gauge toward an item: its step per win, its completion and the item it
// then gives.
#include "RewardsFixture.h"

#include <limits>

#include "data/CatalogueRecords.h"
#include "platform/sprites/SpriteAtlas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/rewards/ItemUnlockPopup.h"

using namespace Brindo;
using Scene::MainScene::UI::ItemUnlockGauge;
namespace B = ButtonNames;

namespace {

// The save after `wins` wins of `steps`, written as a sum of equal single-precision steps.
float Summed(int32_t wins, int32_t steps) {
    float progression = 0.0f;
    for (int32_t won = 0; won < wins; ++won) progression += 1.0f / float(steps);
    return progression;
}

struct GaugeCase {
    const char* name;
    int32_t steps;  // wins to the item
    float saved;
    const char* before;
    const char* after;
    bool completes;
    float savedAfter;
};

class GaugeFill : public RewardsFixture, public ::testing::WithParamInterface<GaugeCase> {};

TEST_P(GaugeFill, OneStepPerWinAndAtTheTopTheItemItShowedIsGiven) {
    const GaugeCase c = GetParam();
    BootOn({kShort}, [&c](GameConfig& config, GameAssets&) {
        config.meta.levelCountToUnlockBonus = c.steps;
        config.application.enableBonusCardPanel = false;
    });
    datas().levelGiftProgression(c.saved);
    double reportedAt = -1.0;
    bool reported = false;
    auto finished = ItemUnlockGauge::onAnimationFinishAction.Subscribe([&](bool completed) {
        reported = completed;
        reportedAt = Platform::Time::timeAsDouble();
    });
    PlayToTheEnd();
    ItemUnlockGauge* gauge = win()->m_itemUnlockManager.get();
    ASSERT_TRUE(gauge->gameObject()->activeSelf());
    EXPECT_EQ(gauge->m_completionPercentTxt->text(), c.before);
    EXPECT_NEAR(gauge->m_gaugeRectTfm->sizeDelta().x / gauge->m_fullWidth, c.saved, 1e-5);
    const UnlockableContent* item = win()->currentGaugeUnlockableReward();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(gauge->m_perviewImg->sprite(), Platform::SpriteAtlas::Get(item->icon));

    ASSERT_TRUE(app->StepUntil([&] { return gauge->animating(); }, 60 * 10));
    const double fillStart = Platform::Time::timeAsDouble();
    ASSERT_TRUE(app->StepUntil([&] { return reportedAt >= 0.0; }, 60 * 4));
    EXPECT_EQ(gauge->m_completionPercentTxt->text(), c.after);
    EXPECT_EQ(reported, c.completes);
    // The report comes 0.5 s after the fill, or 1.2 s after one that completed.
    EXPECT_NEAR(reportedAt - fillStart - gauge->m_gaugeTimer, c.completes ? 1.2 : 0.5, 0.05);
    EXPECT_FLOAT_EQ(datas().levelGiftProgression(), c.savedAfter);
    EXPECT_EQ(gauge->m_completedGOArray.front()->activeSelf(), c.completes);
    if (!c.completes) {
        EXPECT_TRUE(Ui()["popup"].is_null());
        EXPECT_FALSE(datas().IsContentUnlocked(*item));
        return;
    }
    // The item comes through the item-unlock popup, equipped with the tick left on.
    ASSERT_TRUE(app->StepUntil([] { return Ui()["popup"] == "ItemUnlockPopup"; }, 10));
    EXPECT_FALSE(Usable(B::kCollectVIP)) << "the buttons wait for the popup";
    TapWhenShown(B::kClaim);
    EXPECT_TRUE(datas().IsContentUnlocked(*item));
    EXPECT_EQ(&datas().GetCurrentUnlockableContent(item->unlockableContentType), item);
    // Then the collect.
    TapWhenShown(B::kCollectVIP);
    ASSERT_TRUE(StepUntilMenu());
}

// With 12 or 19 steps the sum of all but the last stays a hair short of its fraction, and
// the sum of all of them short of 1: the last win completes the gauge all the same.
INSTANTIATE_TEST_SUITE_P(Steps, GaugeFill,
                         ::testing::Values(GaugeCase{"HalfToThreeQuarters", 4, 0.5f, "50%", "75%", false, 0.75f},
                                           GaugeCase{"ThreeQuartersToFull", 4, 0.75f, "75%", "100%", true, 0.0f},
                                           GaugeCase{"TenOfTwelve", 12, Summed(10, 12), "83%", "92%", false, 11.0f / 12.0f},
                                           GaugeCase{"ElevenOfTwelve", 12, Summed(11, 12), "92%", "100%", true, 0.0f},
                                           GaugeCase{"EighteenOfNineteen", 19, Summed(18, 19), "95%", "100%", true, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ItemUnlockGaugeSteps, NWinsCompleteTheGaugeAlsoWhereEqualFloatStepsFallShortOfOne) {
    for (const int32_t n : {1, 3, 4, 12, 19}) {
        // Saves written as a sum of equal single-precision steps (12 and 19 of them stay
        // below 1) and saves written as whole steps read as the same count of wins.
        float summed = 0.0f;
        for (int32_t won = 0; won < n; ++won) {
            EXPECT_EQ(ItemUnlockGauge::StepsIn(summed, n), won) << n << " steps, summed";
            EXPECT_EQ(ItemUnlockGauge::StepsIn(float(won) / float(n), n), won) << n << " steps, whole";
            summed += 1.0f / float(n);
        }
    }
    // A damaged save counts as a gauge about to complete, or an empty one; never past the end.
    EXPECT_EQ(ItemUnlockGauge::StepsIn(3.0f, 4), 3);
    EXPECT_EQ(ItemUnlockGauge::StepsIn(-1.0f, 4), 0);
    EXPECT_EQ(ItemUnlockGauge::StepsIn(std::numeric_limits<float>::quiet_NaN(), 4), 0);
}

} // namespace
