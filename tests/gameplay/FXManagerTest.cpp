/*
 * Covers the screen fades, the throttled vibrations, the recolouring of particle effects and the
 * floating feedback words. Objects are wired by hand through their public fields, then stepped to
 * just before and just after a moment when something should change. Fades are followed through the
 * manager's two finished events and the image's alpha, vibrations through the list of requests
 * kept by the haptics service.
 */
#include "GameplayFixture.h"
#include "gameplay/FXColorChanger.h"
#include "gameplay/FXManager.h"
#include "gameplay/Feedback.h"
#include "gameplay/FeedbackManager.h"
#include "platform/core/Templates.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/text/TextLabel3D.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

using namespace Brindo;
using Platform::Color;
using Platform::HapticPattern;

namespace {

class FXManagerTest : public GameplayFixture {
protected:
    void SetUp() override {
        BootApp();
        auto* canvas = Platform::GameObject::Create<Platform::UI::RectTransform>("Canvas");
        canvas->AddComponent<Platform::UI::Canvas>();
        auto* fadeObject = Platform::GameObject::Create<Platform::UI::RectTransform>("Fade", canvas->transform());
        fade = fadeObject->AddComponent<Platform::UI::Image>();
        auto* go = Platform::GameObject::Create("FX");
        // Kept inactive while the image and colours are assigned, so the manager wakes up with
        // them in place.
        go->SetActive(false);
        fx = go->AddComponent<FXManager>();
        fx->m_fadeImg = Platform::Ref<Platform::UI::Image>(fade);
        // Clear first and opaque black second, so the image's alpha shows how far a fade has come.
        fx->m_fadeColors = {Color(0, 0, 0, 0), Color(0, 0, 0, 1)};
        go->SetActive(true);
    }
    Platform::UI::Image* fade = nullptr;
    FXManager* fx = nullptr;
};

TEST_F(FXManagerTest, AFadeInCoversAfterItsDelayAndEachFinishedFadeIsAnnouncedOnce) {
    EXPECT_FALSE(fade->gameObject()->activeSelf());
    config().ui.fadeTransitionDuration = 0.5f;
    int covered = 0, uncovered = 0;
    const Platform::Subscription onCovered = FXManager::onFadeInFinishedAction.Subscribe([&] { ++covered; });
    const Platform::Subscription onUncovered = FXManager::onFadeOutFinishedAction.Subscribe([&] { ++uncovered; });
    // Delay and duration of 0.5 each put the end at 1.0 second; the checks fall at 0.95 and 1.05.
    fx->FadeIn(0.5f);
    // The image is switched on at once, even though the fade itself still waits for its delay.
    EXPECT_TRUE(fade->gameObject()->activeSelf());
    app->StepSeconds(0.95);
    EXPECT_EQ(covered, 0);
    EXPECT_LT(fade->color().a, 1.0f);
    app->StepSeconds(0.1);
    EXPECT_EQ(covered, 1);
    EXPECT_FLOAT_EQ(fade->color().a, 1.0f);

    // A fade cut short by another is not announced.
    fx->FadeOut();
    // Leaves the fade-out at 0.2 of its 0.5 seconds when the next fade-in replaces it. The 0.6
    // that follows would have been enough for both to end, yet only the fade-in may be counted.
    app->StepSeconds(0.2);
    fx->FadeIn(0.0f);
    app->StepSeconds(0.6);
    EXPECT_EQ(uncovered, 0);
    EXPECT_EQ(covered, 2);

    fx->FadeOut();
    app->StepSeconds(0.6);
    EXPECT_EQ(uncovered, 1);
    EXPECT_EQ(covered, 2);
    // A finished fade-out also deactivates the image, back to the state it had after SetUp.
    EXPECT_FALSE(fade->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(fade->color().a, 0.0f);
}

TEST_F(FXManagerTest, ASecondManagerDestroysItself) {
    Platform::Ref<Platform::GameObject> other(Platform::GameObject::Create("FX2"));
    other->AddComponent<FXManager>();
    app->Step(1);
    // The manager from SetUp keeps the instance; the newcomer removes its whole object within a
    // frame.
    EXPECT_EQ(FXManager::Instance(), fx);
    EXPECT_FALSE(other);
}

TEST_F(FXManagerTest, PerFrameVibrationsComeOncePerTickAndAtOnceAfterAQuietSpell) {
    config().application.vibrationOnUpdateTick = 0.5f;
    config().application.vibrationOnUpdateResetTimer = 1.0f;
    haptics->requested.clear();
    std::vector<int> vibratedAt;
    // Asks once per frame and notes the frames on which the request list grew, which are the calls
    // that were let through.
    auto askFrames = [&](int frames, int offset) {
        for (int f = 0; f < frames; ++f) {
            const size_t before = haptics->requested.size();
            fx->LaunchVibrationOnUpdate(HapticPattern::LightImpact);
            if (haptics->requested.size() > before) vibratedAt.push_back(offset + f);
            app->Step(1);
        }
    };
    askFrames(90, 0);
    // A tick of 0.5 seconds is 30 frames, and the 30th call has index 29.
    EXPECT_EQ(vibratedAt, (std::vector<int>{29, 59, 89})); // every 30 frames, not at once
    app->StepSeconds(1.1); // quiet for the reset time
    vibratedAt.clear();
    askFrames(31, 0);
    ASSERT_EQ(vibratedAt.size(), 2u);
    EXPECT_EQ(vibratedAt[0], 0); // at once
    // One frame of leeway, since the tick is a sum of frame times.
    EXPECT_NEAR(vibratedAt[1], 30, 1);

    // With vibration off nothing is asked and the clocks stand still.
    datas().isVibrationActive(false);
    const float spam = fx->currentVibrationSpamTime();
    haptics->requested.clear();
    // Forty calls are more than the 30 that fill a tick, so a missing check of the setting would
    // show up as a request.
    for (int f = 0; f < 40; ++f) fx->LaunchVibrationOnUpdate(HapticPattern::LightImpact);
    fx->LaunchVibration(HapticPattern::HeavyImpact);
    EXPECT_TRUE(haptics->requested.empty());
    EXPECT_EQ(fx->currentVibrationSpamTime(), spam);
}

TEST(FXColorChangerHue, ShiftsHueKeepingSaturationValueAndAlpha) {
    Platform::HeadlessApp app;
    auto* go = Platform::GameObject::Create("FX");
    auto* changer = go->AddComponent<FXColorChanger>();
    auto* ps = go->AddComponent<Platform::ParticleSystem>();
    ps->main.startColor = Color(0.6f, 0.8f, 1.0f, 0.7f); // light blue
    ps->colorOverLifetime.gradient =
        Platform::Gradient({{Color(0.2f, 0.4f, 0.8f), 0.0f}, {Color(0.0f, 1.0f, 0.0f), 0.6f}}, {{1.0f, 0.0f}, {0.3f, 1.0f}});
    changer->m_fxList = {Platform::Ref<Platform::ParticleSystem>(ps)};
    // Red has hue 0. The light blue has saturation 0.4 and value 1, so it becomes (1, 0.6, 0.6),
    // and the pure green key becomes pure red.
    changer->ShiftHue(Color::red);

    float h0, s0, v0, h, s, v;
    Color::RGBToHSV(Color(0.6f, 0.8f, 1.0f), h0, s0, v0);
    Color::RGBToHSV(ps->main.startColor, h, s, v);
    EXPECT_NEAR(h, 0.0f, 1e-4f);
    EXPECT_NEAR(s, s0, 1e-4f);
    EXPECT_NEAR(v, v0, 1e-4f);
    EXPECT_FLOAT_EQ(ps->main.startColor.a, 0.7f);
    EXPECT_NEAR(ps->main.startColor.r, 1.0f, 1e-4f); // a light red
    EXPECT_NEAR(ps->main.startColor.g, 0.6f, 1e-4f);
    const auto& keys = ps->colorOverLifetime.gradient.colorKeys();
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_NEAR(keys[1].color.r, 1.0f, 1e-4f);
    EXPECT_NEAR(keys[1].color.g, 0.0f, 1e-4f);
    // Recolouring must leave the gradient's shape alone: key times and alpha keys stay as they
    // were.
    EXPECT_FLOAT_EQ(keys[1].time, 0.6f);
    EXPECT_EQ(ps->colorOverLifetime.gradient.alphaKeys().size(), 2u);

    changer->ChangeColor(Color(0.1f, 0.2f, 0.3f, 1.0f));
    // The new colour's alpha of 1.0 is ignored and the effect keeps its own 0.7.
    EXPECT_EQ(ps->main.startColor.rgba(), glm::vec4(0.1f, 0.2f, 0.3f, 0.7f));
    changer->Play(3); // outside the list: nothing
}

TEST(FeedbackManagerWords, ANewWordReplacesTheOneOnScreen) {
    Platform::HeadlessApp app;
    Platform::Templates::Register("FeedbackTest", [](Platform::GameObject& root) {
        auto* f = root.AddComponent<Feedback>();
        f->m_text = Platform::Ref<Platform::TextLabel3D>(root.AddComponent<Platform::TextLabel3D>());
    });
    auto* manager = Platform::GameObject::Create("Feedback")->AddComponent<FeedbackManager>();
    manager->m_feedbackprefab = "FeedbackTest";
    // With a single colour in the list the random pick is certain, so the outline can be compared
    // with red.
    manager->m_colors = {Color::red};
    manager->AddRandomFeedback();
    Platform::Ref<Feedback> first(manager->feedback());
    ASSERT_TRUE(first);
    const std::string word = first->m_text->text();
    EXPECT_TRUE(word == "Excellent!" || word == "Amazing!" || word == "Great!") << word;
    EXPECT_EQ(first->m_text->outlineColor().rgba(), Color::red.rgba());
    // Half a second is enough for the word to reach its full scale of 1.5, and still inside its
    // second on screen.
    app.StepSeconds(0.5);
    EXPECT_NEAR(first->transform()->localScale().x, 1.5f, 1e-4f);

    manager->AddRandomFeedback(); // within the second
    Platform::Ref<Feedback> second(manager->feedback());
    EXPECT_NE(second.get(), first.get());
    // The replaced word isn't cut off at once: it starts shrinking while the new one is already
    // the manager's current word.
    EXPECT_TRUE(first->reducing());
    app.StepSeconds(0.2);
    EXPECT_FALSE(first); // shrunk away
    ASSERT_TRUE(second);
    app.StepSeconds(1.0); // its second on screen is over
    // The manager lets go of a word when its time is up, before the object has finished shrinking,
    // so feedback() is null here and the Ref is checked a little later.
    EXPECT_EQ(manager->feedback(), nullptr);
    app.StepSeconds(0.2);
    EXPECT_FALSE(second);
}

} // namespace
