/*
 * Exercises the money overlay with a live application manager behind it. Changes to the balance go
 * through the manager, and the tests look at what the counters then show, where they stand and how
 * opaque they are. Sliding and counting take time, so the final state is checked only after
 * stepping past their duration.
 */
#include "WidgetFixture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "scenes/ui/MoneyTopCanvasTemplate.h"
#include "ui/framework/CurrencyCounter.h"
#include "ui/framework/MoneyTopCanvas.h"

using Brindo::ApplicationManager;
using Brindo::UI::CurrencyCounter;
using Brindo::UI::MoneyTopCanvas;

namespace {

class MoneyTopCanvasTest : public WidgetFixture {
protected:
    MoneyTopCanvasTest() {
        StartApp();
        app->Step(2);
        // Paid in before the overlay is built, so there is a balance to show from the start.
        ApplicationManager::AddSoftCurrency(1234);
        overlay = Brindo::BuildMoneyTopCanvas(canvasObject->transform());
        app->Step();
        coins = overlay->m_softCounter.get();
        gems = overlay->m_hardCounter.get();
    }
    // Entry 1 of the positions is the shown place and entry 0 the hidden one. Both checks are
    // exact, so during a slide neither holds.
    static bool Shown(CurrencyCounter* counter) {
        return counter->m_rectTransformParent->anchoredPosition() == counter->AnchorPosArray()[1] &&
               counter->m_canvasGroup->alpha() == 1.0f;
    }
    static bool Hidden(CurrencyCounter* counter) {
        return counter->m_rectTransformParent->anchoredPosition() == counter->AnchorPosArray()[0] &&
               counter->m_canvasGroup->alpha() == 0.0f;
    }

    MoneyTopCanvas* overlay = nullptr;
    CurrencyCounter* coins = nullptr;
    CurrencyCounter* gems = nullptr;
};

} // namespace

TEST_F(MoneyTopCanvasTest, SlidesInWithTheBalanceAndFollowsIt) {
    EXPECT_FALSE(overlay->Visible());
    EXPECT_TRUE(Hidden(coins));
    // If the two places were the same, the position checks would prove nothing.
    EXPECT_NE(coins->AnchorPosArray()[0], coins->AnchorPosArray()[1]);

    overlay->Visible(true);
    EXPECT_EQ(coins->CounterText(), "1.23K");  // at once
    app->StepSeconds(0.6);
    EXPECT_TRUE(Shown(coins));

    ApplicationManager::AddSoftCurrency(1000);
    EXPECT_TRUE(coins->isCounting());
    // 1234 + 1000 = 2234 is reached by counting up, so the wait is the configured time and a
    // little more.
    app->StepSeconds(ApplicationManager::config().ui.defaultCounterGainTimer + 0.1);
    EXPECT_EQ(coins->CounterText(), "2.23K");

    // The colour changes within the call, with no frame in between.
    overlay->ShakeSoftDisplay();
    EXPECT_EQ(coins->m_counterTextArray[0]->color(), coins->m_shakeTextColor);

    overlay->Visible(false);
    app->StepSeconds(0.6);
    EXPECT_TRUE(Hidden(coins));
}

TEST_F(MoneyTopCanvasTest, TheGemCounterTakesPartOnlyWhenOn) {
    ASSERT_FALSE(gems->gameObject()->activeSelf());
    const std::string before = gems->CounterText();
    // Three ways to reach the counter, none of which may change it while its object is off.
    ApplicationManager::AddHardCurrency(50);
    overlay->UpdateHardDisplay(500);
    overlay->Visible(true);
    EXPECT_EQ(gems->CounterText(), before);
    EXPECT_FALSE(gems->isCounting());
}
