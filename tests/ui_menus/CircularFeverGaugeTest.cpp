// The fever gauge of the real in-game display, and what fever does to the ride.
#include <vector>

#include "HUDFixture.h"
#include "gameplay/rider/PlayerController.h"
#include "gameplay/track/Collectible.h"
#include "gameplay/track/Portal.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/ui/Image.h"
#include "ui/menus/FeverRideEffects.h"

namespace {

using Brindo::Scene::MainScene::UI::FeverRideEffects;

class FeverTest : public HUDFixture {
protected:
    FeverTest() {
        m_fever = CircularFeverGauge::OnFeverStatusChangeAction.Subscribe([this](bool on) { changes.push_back(on); });
    }
    float fill() const { return gauge().fillAmount(); }
    void Step() { panel->UpdateFeverGauge(); }
    Platform::ParticleSystem& trail() { return *level().player->particleSys(); }
    // A ride on which no gate or pickup of the level feeds the gauge: only the test does.
    void RideOnAnEmptyRoad() {
        for (auto* gate : level().gameObject()->GetComponentsInChildren<Brindo::Portal>())
            Platform::Object::Destroy(gate->gameObject());
        for (auto* pickup : level().gameObject()->GetComponentsInChildren<Brindo::Collectible>())
            Platform::Object::Destroy(pickup->gameObject());
        Ride();
    }

    std::vector<bool> changes;

private:
    Platform::Subscription m_fever;
};

TEST_F(FeverTest, TheLastStepStartsFeverWhichRunsDownOverItsDuration) {
    RideOnAnEmptyRoad();
    const float trailRate = trail().emission.rateOverTime;
    const int steps = gauge().m_incCountToMaxFill;
    ASSERT_GE(steps, 2);
    for (int i = 1; i < steps; ++i) {
        Step();
        app.StepSeconds(0.6);
        EXPECT_NEAR(fill(), float(i) / float(steps), 1e-4f);
    }
    EXPECT_TRUE(changes.empty());

    // The last step's fill animation is cut when it passes 0.99: fever, full.
    Step();
    const double before = Platform::Time::timeAsDouble();
    ASSERT_TRUE(app.StepUntil([&] { return gauge().feverModeActive(); }, 60));
    EXPECT_LT(Platform::Time::timeAsDouble() - before, gauge().m_fillTweenDuration);
    EXPECT_NEAR(fill(), 1.0f, 0.01f);  // full, and one frame of the run-down
    EXPECT_EQ(changes, std::vector<bool>{true});
    EXPECT_GT(trail().emission.rateOverTime, trailRate);  // the trail burns
    Platform::ParticleSystem& flames = *panel->GetComponent<FeverRideEffects>()->m_gaugeFlames;
    EXPECT_EQ(haptics->requested.back(), Platform::HapticPattern::HeavyImpact);

    // A step in fever changes nothing; the fill runs down linearly.
    app.StepSeconds(0.5 * gauge().m_feverDuration);
    Step();
    EXPECT_TRUE(gauge().feverModeActive());
    EXPECT_NEAR(fill(), 0.5f, 0.02f);
    EXPECT_GT(flames.particleCount(), 0u);  // embers rise from the gauge
    app.StepSeconds(0.5 * gauge().m_feverDuration + 0.05);
    EXPECT_FALSE(gauge().feverModeActive());
    EXPECT_FLOAT_EQ(fill(), 0.0f);
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    EXPECT_FLOAT_EQ(trail().emission.rateOverTime, trailRate);
    EXPECT_FALSE(flames.isPlaying());
}

TEST_F(FeverTest, AFullGaugeWaitsForPlayAndStepsStopAtFull) {
    Show();
    gauge().UpdateGaugeFill(1.0f, true, false);
    gauge().UpdateGaugeFill(CircularFeverGauge::kStepFill, true, false);
    EXPECT_FLOAT_EQ(gauge().targetFillAmount(), 1.0f);
    app.StepSeconds(1.0);  // in the menu
    EXPECT_FALSE(gauge().feverModeActive());
    game().StartGame();
    app.Step();
    EXPECT_TRUE(gauge().feverModeActive());
}

TEST_F(FeverTest, ResetDuringFeverEndsItSilently) {
    Ride();
    const float trailRate = trail().emission.rateOverTime;
    gauge().UpdateGaugeFill(1.0f, true, false);
    app.Step();
    ASSERT_TRUE(gauge().feverModeActive());
    gauge().ResetAll();
    EXPECT_FALSE(gauge().feverModeActive());
    EXPECT_FLOAT_EQ(fill(), 0.0f);
    app.StepSeconds(gauge().m_feverDuration + 0.5);
    EXPECT_EQ(changes, std::vector<bool>{true});
    // The display going away still puts the trail back.
    panel->gameObject()->SetActive(false);
    EXPECT_FLOAT_EQ(trail().emission.rateOverTime, trailRate);
}

TEST_F(FeverTest, TheDrainWaitsForTheFillAnimationAndStopsAtEmpty) {
    gauge().m_gaugeDecreaseOnTime = true;
    gauge().m_gaugeDecreaseSpeed = 0.1f;
    RideOnAnEmptyRoad();
    gauge().UpdateGaugeFill(0.3f, false, false);
    app.StepSeconds(0.25);  // animating: the target holds
    EXPECT_FLOAT_EQ(gauge().targetFillAmount(), 0.3f);
    app.StepSeconds(0.25 + 1.0);
    EXPECT_NEAR(fill(), 0.2f, 0.01f);
    app.StepSeconds(3.0);
    EXPECT_FLOAT_EQ(fill(), 0.0f);
    EXPECT_GE(gauge().targetFillAmount(), -0.01f);
}

} // namespace
