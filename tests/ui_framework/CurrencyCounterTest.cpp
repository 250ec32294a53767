/*
 * Runs the currency counter inside a stepped app and checks what a player would see of it: the
 * text, the particles, the punch of the amount, the slide or fade when hidden, and the shake. A
 * test builds a counter, usually gives it a starting amount with SetCurrencyInstant, starts a
 * change through Count and then steps the app until the counter is done. The fixture fixes the two
 * default count times in the configuration, so the expected lengths don't depend on the game's own
 * settings.
 */
#include <cmath>
#include <string>

#include "WidgetFixture.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "scenes/ui/CounterTemplate.h"
#include "ui/framework/CurrencyCounter.h"

using Brindo::UI::CurrencyCounter;

namespace {

constexpr float kGainTime = 1.0f;  // the configuration's, for these tests
constexpr float kLossTime = 0.5f;

class CurrencyCounterTest : public WidgetFixture {
protected:
    // The times go in through StartApp's callback, and one frame is run before a test builds its
    // counter.
    CurrencyCounterTest() {
        StartApp(true, [](Brindo::GameConfig& config) {
            config.ui.defaultCounterGainTimer = kGainTime;
            config.ui.defaultCounterLooseTimer = kLossTime;
        });
        app->Step();
    }

    CurrencyCounter* MakeCounter(const std::function<void(CurrencyCounter&)>& configure = {}) {
        return Brindo::BuildCurrencyCounter(canvasObject->transform(), Brindo::CounterOptions{}, configure);
    }
    // A negative time picks the configured one, kGainTime for a rise and kLossTime for a fall. The
    // formatting arguments are the same as those the tests give SetCurrencyInstant and Format, so
    // the texts can be compared.
    void Count(CurrencyCounter* counter, uint64_t amount, float time = -1.0f) {
        counter->UpdateDisplay(amount, "", time, true, "0");
    }
    // Seconds until the count is over.
    float CountLength(CurrencyCounter* counter) {
        float seconds = 0.0f;
        // The limit of 10 s turns a count that never ends into a failed length check instead of a
        // hanging test.
        while (counter->isCounting() && seconds < 10.0f) {
            app->Step();
            seconds += 1.0f / 60.0f;
        }
        return seconds;
    }
    // 1 at rest; a burst moves it away from 1 for a moment.
    static float TextScale(CurrencyCounter* counter) {
        return counter->m_counterTextArray[0]->transform()->localScale().y;
    }
};

} // namespace

TEST_F(CurrencyCounterTest, SmallChangesLandAtOnceWithABurst) {
    // Starting from 100, changes of 1 and 3 in either direction skip the count. Gains also set off
    // the burst particles, while losses only punch the text.
    const struct {
        uint64_t to;
        bool particles;
    } cases[] = {{101, true}, {103, true}, {99, false}, {97, false}};
    for (const auto& c : cases) {
        CurrencyCounter* counter = MakeCounter();
        counter->SetCurrencyInstant(100.0f, "", true, "0");
        Count(counter, c.to);
        EXPECT_FALSE(counter->isCounting()) << c.to;
        EXPECT_EQ(counter->CounterText(), std::to_string(c.to));
        EXPECT_EQ(counter->m_burstParticleSystem->isPlaying(), c.particles) << c.to;
        // Early enough to catch the punch under way; half a second later it must be over.
        app->StepSeconds(0.05);
        EXPECT_NE(TextScale(counter), 1.0f) << "the burst punches the amount";
        app->StepSeconds(0.5);
        EXPECT_FLOAT_EQ(TextScale(counter), 1.0f);
        Platform::Object::Destroy(counter->gameObject());
    }
    CurrencyCounter* counter = MakeCounter();
    counter->SetCurrencyInstant(100.0f, "", true, "0");
    // A change of 4 is the first that is counted instead of landing at once.
    Count(counter, 104);
    EXPECT_TRUE(counter->isCounting());
}

TEST_F(CurrencyCounterTest, CountsOverTheConfiguredTimes) {
    // The rows with -1 take the configured times, the others their own, which wins for gains and
    // losses alike. Loop particles belong to gains only.
    const struct {
        uint64_t from, to;
        float time;
        float length;
        bool loopParticles;
    } cases[] = {
        {0, 1000, -1.0f, kGainTime, true},
        {1000, 100, -1.0f, kLossTime, false},
        {0, 5000, 0.3f, 0.3f, true},
        {5000, 0, 0.8f, 0.8f, false},
    };
    for (const auto& c : cases) {
        CurrencyCounter* counter = MakeCounter();
        counter->SetCurrencyInstant(float(c.from), "", true, "0");
        Count(counter, c.to, c.time);
        // The first value shows at once, then the count moves one way only.
        EXPECT_EQ(counter->CounterText(), CurrencyCounter::Format(float(c.from), "", true, "0"));
        bool loopSeen = false;
        float previous = float(c.from);
        bool monotonic = true;
        float seconds = 0.0f;
        while (counter->isCounting() && seconds < 5.0f) {
            // Sampled while the count runs, because the loop particles have stopped by its end, as
            // checked below.
            loopSeen = loopSeen || counter->m_loopParticleSystem->isPlaying();
            app->Step();
            seconds += 1.0f / 60.0f;
            const float now = counter->currentCurrency();
            monotonic = monotonic && (c.to > c.from ? now >= previous : now <= previous);
            previous = now;
        }
        // Time is measured in whole frames of 1/60 s, so the tolerance allows about two of them.
        EXPECT_NEAR(seconds, c.length, 0.035f) << c.from << " to " << c.to;
        EXPECT_TRUE(monotonic);
        EXPECT_EQ(loopSeen, c.loopParticles) << c.from << " to " << c.to;
        EXPECT_FALSE(counter->m_loopParticleSystem->isPlaying());
        EXPECT_EQ(counter->CounterText(), CurrencyCounter::Format(float(c.to), "", true, "0"));
        Platform::Object::Destroy(counter->gameObject());
    }
}

TEST_F(CurrencyCounterTest, SwitchedOffMidCountItKeepsTheAmountShown) {
    CurrencyCounter* counter = MakeCounter();
    Count(counter, 900);
    app->StepSeconds(0.5);
    const float shown = counter->currentCurrency();
    const std::string text = counter->CounterText();
    // Makes sure the count is really halfway; otherwise switching off would interrupt nothing and
    // the checks below would prove little.
    ASSERT_GT(shown, 100.0f);
    ASSERT_LT(shown, 800.0f);

    // Switching off ends the count and resets the scale without another frame. Switching on again
    // must not resume it, so the text is still the same a second later.
    counter->gameObject()->SetActive(false);
    EXPECT_FALSE(counter->isCounting());
    EXPECT_FLOAT_EQ(TextScale(counter), 1.0f);
    counter->gameObject()->SetActive(true);
    app->StepSeconds(1.0);
    EXPECT_EQ(counter->CounterText(), text);

    // The next count starts from there.
    Count(counter, 2000);
    // It starts from the amount shown, not from the 900 the broken-off count was heading for, and
    // still takes the full gain time.
    EXPECT_FLOAT_EQ(counter->currentCurrency(), shown);
    EXPECT_NEAR(CountLength(counter), kGainTime, 0.035f);
    EXPECT_EQ(counter->CounterText(), "2K");
}

TEST_F(CurrencyCounterTest, ShowsAndHidesByItsOffset) {
    // A plain offset is added as it stands: 300 up hides the counter 300 up. With the dynamic
    // width the counter moves against the sign of its offset and further than the offset itself:
    // 50 gives -340 and -50 gives 340.
    const struct {
        const char* what;
        glm::vec2 offset;
        bool fade, dynamicWidth;
        glm::vec2 hiddenMove;  // from the shown position
    } cases[] = {
        {"still", {0.0f, 0.0f}, false, false, {0.0f, 0.0f}},
        {"fading", {0.0f, 0.0f}, true, false, {0.0f, 0.0f}},
        {"sliding up", {0.0f, 300.0f}, true, false, {0.0f, 300.0f}},
        {"by its width, to the left", {50.0f, 0.0f}, false, true, {-340.0f, 0.0f}},
        {"by its width, to the right", {-50.0f, 0.0f}, false, true, {340.0f, 0.0f}},
    };
    for (const auto& c : cases) {
        CurrencyCounter* counter = MakeCounter([&](CurrencyCounter& k) {
            k.m_hiddenOffset = c.offset;
            k.m_useFade = c.fade;
            k.m_useDynamicWidthOffset = c.dynamicWidth;
        });
        auto* parent = counter->m_rectTransformParent.get();
        auto* group = counter->m_canvasGroup.get();
        const glm::vec2 shown = parent->anchoredPosition();
        // The second argument chooses between an animated change and an immediate one: hiding is
        // given 0.6 s to finish, while showing is checked without a step in between.
        counter->SetVisible(false, false);
        app->StepSeconds(0.6);
        EXPECT_EQ(parent->anchoredPosition(), shown + c.hiddenMove) << c.what;
        // Without the fade a hidden counter keeps its full alpha, even in the "still" case, where
        // it doesn't move either.
        EXPECT_FLOAT_EQ(group->alpha(), c.fade ? 0.0f : 1.0f) << c.what;
        counter->SetVisible(true, true);
        EXPECT_EQ(parent->anchoredPosition(), shown) << c.what;
        EXPECT_FLOAT_EQ(group->alpha(), 1.0f) << c.what;
        Platform::Object::Destroy(counter->gameObject());
    }
}

TEST_F(CurrencyCounterTest, ShakeTurnsRedAndSettlesBack) {
    CurrencyCounter* counter = MakeCounter();
    auto* text = counter->m_counterTextArray[0].get();
    auto* shake = counter->m_shakeParent.get();
    const Platform::Color rest = text->color();
    const float restX = shake->anchoredPosition().x;

    counter->ShakeFx();
    EXPECT_EQ(text->color(), counter->m_shakeTextColor);
    float furthest = 0.0f;
    // 70 frames are a little over a second, long enough for the shake to run out. The largest
    // distance is kept because a single sample could fall on a moment when the counter passes its
    // rest position.
    for (int i = 0; i < 70; ++i) {
        app->Step();
        furthest = std::max(furthest, std::fabs(shake->anchoredPosition().x - restX));
    }
    EXPECT_GT(furthest, 10.0f);
    EXPECT_NEAR(shake->anchoredPosition().x, restX, 1e-3f);
    EXPECT_EQ(text->color(), rest);

    // Cut short by a new amount: back in place at once.
    counter->ShakeFx();
    app->StepSeconds(0.15);
    // Proves the shake is displaced at this moment, so being back in place after Count is the work
    // of the new amount and not of a shake already over.
    ASSERT_GT(std::fabs(shake->anchoredPosition().x - restX), 1.0f);
    Count(counter, 500);
    EXPECT_FLOAT_EQ(shake->anchoredPosition().x, restX);
    EXPECT_EQ(text->color(), rest);
}
