/*
 * Covers the push button from a single tap to its sound, haptics, veil, reward-offer mode, looping
 * animations, unlock sequence and repeat on hold. Buttons are built by the widget fixture, with an
 * optional set-up function, then pressed through real pointer input while the app is stepped by
 * hand. Watch() gathers clicks and usable-state changes, which most expectations compare with
 * exact lists. Tests that depend on offers start the application manager first, because it
 * supplies their availability.
 */
#include <vector>

#include "WidgetFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/sprites/SpriteAtlas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/framework/GameIcons.h"
#include "ui/framework/UISounds.h"

using Brindo::UI::PushButton;
using Brindo::UI::UISounds;
using Platform::NetworkReachability;

namespace {

class PushButtonTest : public WidgetFixture {
protected:
    // The frame length is passed on so that a derived fixture can choose one that suits its
    // timing.
    explicit PushButtonTest(double frameSeconds = 1.0 / 60.0) : WidgetFixture(frameSeconds) {}
    // Counts the button's clicks and its usable-state changes.
    void Watch(PushButton* button) {
        // Watching another button replaces both subscriptions, but the click count and the list of
        // changes carry on.
        clickSubscription = button->onClick.Subscribe([this] { ++clicks; });
        changeSubscription = button->onInteractableChange.Subscribe([this](bool v) { changes.push_back(v); });
    }
    bool VeilShown(const PushButton* button) const { return button->m_blackVeilGameObject->activeSelf(); }

    // Declared before the subscriptions, so the handlers are gone before the values they write to.
    int clicks = 0;
    std::vector<bool> changes;
    Platform::Subscription clickSubscription, changeSubscription;
};

} // namespace

TEST_F(PushButtonTest, ATapClicksWithSoundHapticsSparksAndABounce) {
    // Built before the tap, so that the click has a player to sound through.
    Platform::AudioSource* source = Brindo::BuildUISounds()->m_clicSound.get();
    PushButton* button = MakeButton();
    Watch(button);
    auto* part = button->m_animationTransform.get();

    Press(button);
    app->StepSeconds(0.1);
    EXPECT_NEAR(part->localScale().x, 0.85f, 1e-4f);  // squashed while held
    // The click belongs to the release, not to the press.
    EXPECT_EQ(clicks, 0);

    Release(button);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(haptics->requested, std::vector<Platform::HapticPattern>{Platform::HapticPattern::Selection});
    EXPECT_TRUE(button->m_clickParticles->isPlaying());
    EXPECT_TRUE(source->isPlaying());
    // The bounce is sampled over 12 frames, 0.2 s. Its top can fall between two frames, hence the
    // tolerance on the peak; the end must be exactly the normal size.
    float peak = 0.0f;
    for (int i = 0; i < 12; ++i) {
        peak = std::max(peak, part->localScale().x);
        app->Step();
    }
    EXPECT_NEAR(peak, 1.1f, 0.02f);
    EXPECT_FLOAT_EQ(part->localScale().x, 1.0f);

    // The handlers alone, and none once reset.
    button->InvokeOnClick();
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(haptics->requested.size(), 1u);
    button->ResetOnClick();
    // The reverse: with the handlers gone, a tap still gives its haptics.
    Tap(button);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(haptics->requested.size(), 2u);
}

TEST_F(PushButtonTest, AnUnusableButtonTakesNoPressAndWearsTheVeil) {
    PushButton* button = MakeButton();
    Watch(button);
    EXPECT_FALSE(VeilShown(button));

    button->isInteractable(true);  // already so: nothing to tell
    EXPECT_TRUE(changes.empty());
    button->isInteractable(false);
    // Repeating the same state isn't a change, so only one entry is recorded.
    button->isInteractable(false);
    EXPECT_EQ(changes, std::vector<bool>{false});
    EXPECT_TRUE(VeilShown(button));
    EXPECT_TRUE(log.Contains("Button"));  // the object's name goes to the log

    Press(button);
    app->StepSeconds(0.1);
    EXPECT_FLOAT_EQ(button->m_animationTransform->localScale().x, 1.0f);
    Release(button);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(haptics->requested.empty());

    // Show also makes the button usable and reports it, while Hide makes it unusable again.
    button->Show(0.2f);
    app->StepSeconds(0.3);
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
    EXPECT_FALSE(VeilShown(button));
    button->Hide(0.2f);
    app->StepSeconds(0.3);
    EXPECT_FALSE(button->isInteractable());
    EXPECT_FLOAT_EQ(button->m_fadeGroup->alpha(), 0.0f);
    // A hidden button must let the pointer through to whatever lies beneath it.
    EXPECT_FALSE(button->m_fadeGroup->blocksRaycasts());
}

TEST_F(PushButtonTest, RewardOfferButtonFollowsAvailability) {
    // Set before the application starts, so that no offer is available from the beginning.
    network->reachability = NetworkReachability::NotReachable;
    StartApp();
    PushButton* button = MakeButton([](PushButton& b) { b.AdButton(true); }, "FreeCoins");
    Watch(button);
    EXPECT_FALSE(button->isInteractable());
    EXPECT_TRUE(VeilShown(button));

    // A reward button is usable only when it is wished to be and an offer is available. The wish
    // is kept, but the result stays false, so no change is reported.
    button->isInteractable(true);  // wished, but no offer to watch
    EXPECT_FALSE(button->isInteractable());
    EXPECT_TRUE(changes.empty());

    network->reachability = NetworkReachability::ReachableViaCarrierDataNetwork;
    app->StepSeconds(1.1);  // the manager polls every second
    EXPECT_TRUE(button->isInteractable());
    EXPECT_FALSE(VeilShown(button));
    Tap(button);
    EXPECT_EQ(clicks, 1);

    button->isInteractable(false);  // the wish counts too
    button->isInteractable(true);
    network->reachability = NetworkReachability::NotReachable;
    app->StepSeconds(1.1);
    EXPECT_FALSE(button->isInteractable());
    // In order: the offer arrived, the wish was withdrawn, the wish was made again, the network
    // went away.
    EXPECT_EQ(changes, (std::vector<bool>{true, false, true, false}));

    // Switched on again while an offer came back meanwhile.
    button->gameObject()->SetActive(false);
    network->reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    // The poll passes while the button is off, so it has to pick up the new availability when it
    // is switched on.
    app->StepSeconds(1.1);
    button->gameObject()->SetActive(true);
    EXPECT_TRUE(button->isInteractable());
}

TEST_F(PushButtonTest, RewardOfferButtonIsNeverShownWithoutAds) {
    StartApp(true, [](Brindo::GameConfig& config) { config.application.enableAds = false; });
    PushButton* offer = MakeButton([](PushButton& b) { b.AdButton(true); }, "FreeCoins");
    PushButton* plain = MakeButton();
    EXPECT_FALSE(offer->gameObject()->activeSelf());
    EXPECT_TRUE(plain->gameObject()->activeSelf());
    // Switching it on by hand doesn't last: it is off again after the next frame.
    offer->gameObject()->SetActive(true);
    app->Step();
    EXPECT_FALSE(offer->gameObject()->activeSelf());

    // A plain button made a reward offer later goes the same way, and comes back as a plain one.
    plain->AdButton(true);
    // Becoming a reward offer switches the button off within the call, with no frame needed.
    EXPECT_FALSE(plain->gameObject()->activeSelf());
    plain->AdButton(false);
    plain->gameObject()->SetActive(true);
    EXPECT_TRUE(plain->gameObject()->activeSelf());
    EXPECT_TRUE(plain->isInteractable());
}

TEST_F(PushButtonTest, IconsAndTextsFollowTheirSetters) {
    PushButton* button = MakeButton();
    // A second image in the list shows that the setters reach every entry, not only the first.
    Platform::GameObject* second = Platform::GameObject::Create<Platform::UI::RectTransform>("Icon2", button->transform());
    button->m_icons.push_back(second->AddComponent<Platform::UI::Image>());
    const Platform::Sprite* coin = Brindo::UI::GameIcons::Sprite("coin");

    button->icon(coin);
    for (const auto& icon : button->m_icons) {
        EXPECT_TRUE(icon->gameObject()->activeSelf());
        EXPECT_EQ(icon->sprite(), coin);
    }
    EXPECT_EQ(button->icon(), coin);
    // No sprite means no icon, so the icon objects are switched off and don't show as blank
    // images.
    button->icon(nullptr);
    for (const auto& icon : button->m_icons) EXPECT_FALSE(icon->gameObject()->activeSelf());
    EXPECT_EQ(button->icon(), nullptr);

    button->Text("RETRY");
    button->textColor(Platform::Color::red);
    EXPECT_EQ(button->Text(), "RETRY");
    EXPECT_EQ(button->m_texts[0]->text(), "RETRY");
    EXPECT_EQ(button->textColor(), Platform::Color::red);

    button->ShowNotification("3");
    EXPECT_TRUE(button->m_notificationParent->activeSelf());
    EXPECT_EQ(button->m_notificationText->text(), "3");
    button->HideNotification();
    EXPECT_FALSE(button->m_notificationParent->activeSelf());
}

TEST_F(PushButtonTest, ShineRestartsFromItsParkedPlaceEachCycle) {
    PushButton* button = MakeButton([](PushButton& b) {
        b.m_isShining = true;
        b.m_shineStartDelay = 0.1f;
        b.m_shineDuration = 0.3f;
        b.m_shinePauseDuration = 0.2f;
    });
    Platform::UI::RectTransform* band = button->m_shineImage->rectTransform();
    const float parked = band->localPosition().x;
    // The band travels its own width plus the button's. With a band of 100, a button of 400 and a
    // parked place of -250, it ends at 250.
    const float end = band->size().x + parked + button->rectTransform()->size().x;

    // Two cycles of 0.5 s after the start delay: far end reached, then back to the start.
    float furthest = parked;
    int restarts = 0;
    float previous = parked;
    // 0.1 s of delay and two cycles of 0.3 + 0.2 s make 1.1 s, which is 66 frames at 60 a second.
    for (int frame = 0; frame < 66; ++frame) {
        app->Step();
        const float x = band->localPosition().x;
        furthest = std::max(furthest, x);
        // The band only moves forward within a cycle, so a step back means a new one. It must land
        // within the first twentieth of the way, near the parked place.
        if (x < previous - 1.0f) {
            ++restarts;
            EXPECT_LT(x - parked, 0.05f * (end - parked)) << "frame " << frame;
        }
        previous = x;
    }
    EXPECT_NEAR(furthest, end, 1.0f);
    EXPECT_EQ(restarts, 2);

    // Unusable: parked, and it stays there.
    button->isInteractable(false);
    // Parked within the call, before another frame runs.
    EXPECT_FLOAT_EQ(band->localPosition().x, parked);
    app->StepSeconds(1.0);
    EXPECT_FLOAT_EQ(band->localPosition().x, parked);
}

TEST_F(PushButtonTest, LoopsRunOnlyWhileUsableAndOn) {
    StartApp();
    // Run for a plain button and for a reward offer, whose usable state also depends on the
    // manager.
    for (const bool offer : {false, true}) {
        PushButton* button = MakeButton([offer](PushButton& b) {
            b.AdButton(offer);
            b.m_isShining = true;
            b.m_isBouncing = true;
            b.m_bouncePauseDuration = 0.1f;
        });
        auto* part = button->m_animationTransform.get();
        auto* band = button->m_shineImage->rectTransform();
        const float parked = band->localPosition().x;
        // Runs the full 60 frames even after movement is seen, so each call takes one second. Any
        // scale or band position other than at rest counts as movement.
        const auto moving = [&] {
            bool any = false;
            for (int i = 0; i < 60; ++i) {
                app->Step();
                any = any || part->localScale().x != 1.0f || band->localPosition().x != parked;
            }
            return any;
        };
        EXPECT_TRUE(moving()) << offer;
        button->gameObject()->SetActive(false);
        // Switching off must not leave the button frozen in the middle of a bounce.
        EXPECT_FLOAT_EQ(part->localScale().x, 1.0f);
        EXPECT_FALSE(moving()) << offer;

        // Switched off before the start delay is over: the pending start goes too.
        button->gameObject()->SetActive(true);
        app->StepSeconds(0.2);
        button->gameObject()->SetActive(false);
        EXPECT_FALSE(moving()) << offer;
        // Back on, still usable: the loops come back.
        button->gameObject()->SetActive(true);
        EXPECT_TRUE(moving()) << offer;
        Platform::Object::Destroy(button->gameObject());
    }
}

TEST_F(PushButtonTest, UnlockAnimationRunsItsSteps) {
    PushButton* button = MakeButton([](PushButton& b) { b.isInteractable(false); });
    int finished = 0;
    auto subscription = button->onUnlockAnimationFinishedAction.Subscribe([&] { ++finished; });
    Platform::GameObject* fx = button->m_unlockFXGO.get();

    // The effect isn't switched on in the call but in the next frame. Counting that frame, the
    // button is still locked at about 0.67 s and usable by 0.77 s, the end is reported by 1.27 s
    // and the effect is off by 1.57 s.
    button->LaunchUnlockAnimation();
    EXPECT_FALSE(fx->activeSelf());
    app->Step();
    EXPECT_TRUE(fx->activeSelf());
    app->StepSeconds(0.65);
    EXPECT_FALSE(button->isInteractable());
    app->StepSeconds(0.1);
    EXPECT_TRUE(button->isInteractable());
    EXPECT_TRUE(button->m_unlockPS->isPlaying());
    app->StepSeconds(0.5);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(fx->activeSelf());
    app->StepSeconds(0.3);
    EXPECT_FALSE(fx->activeSelf());
    EXPECT_NEAR(button->transform()->localScale().x, 1.0f, 1e-4f);
}

TEST_F(PushButtonTest, OneSoundPlayer) {
    UISounds::PlayClickSound();  // none yet: nothing happens
    auto* first = Platform::GameObject::Create("Sounds")->AddComponent<UISounds>();
    // Held by a reference that turns false once the object is destroyed, which a plain pointer
    // couldn't show.
    Platform::Ref<Platform::GameObject> later = Platform::GameObject::Create("MoreSounds");
    later->AddComponent<UISounds>();
    app->Step();
    // The first player stays, and the later one goes together with its whole object.
    EXPECT_EQ(UISounds::Instance(), first);
    EXPECT_FALSE(later);
}

namespace {

// Frames of 0.04 s keep the repeat times clear of rounding.
class HoldRepeatTest : public PushButtonTest {
protected:
    // 0.5 / 0.04 is 12.5 frames and 0.1 / 0.04 is 2.5, so neither time falls on a frame boundary.
    HoldRepeatTest() : PushButtonTest(0.04) {}

    PushButton* MakeRepeater() {
        PushButton* button = MakeButton([](PushButton& b) {
            b.m_repeatOnHold = true;
            b.m_holdDelay = 0.5f;
            b.m_holdFrequency = 0.1f;
        });
        Watch(button);
        return button;
    }
    // Frames (the press's frame is 1) in which a click came.
    std::vector<int> ClickFrames(int from, int to) {
        // The caller keeps the numbering: "from" must be the number of the next frame to run.
        // Several clicks in one frame would be listed once.
        std::vector<int> frames;
        for (int frame = from; frame <= to; ++frame) {
            const int before = clicks;
            app->Step();
            if (clicks > before) frames.push_back(frame);
        }
        return frames;
    }
};

} // namespace

TEST_F(HoldRepeatTest, RepeatsAfterTheDelayAtTheFrequency) {
    PushButton* button = MakeRepeater();
    Press(button);
    EXPECT_TRUE(button->isHolding());
    // 0.52 s held in frame 13; then each time more than 0.1 s has gathered: 0.12 s.
    EXPECT_EQ(ClickFrames(2, 30), (std::vector<int>{13, 16, 19, 22, 25, 28}));
    // The release takes frame 31, so the quiet stretch is checked from 32. Six repeats and this
    // click make seven, each with its own haptics.
    Release(button);  // released over it: the toolkit's own click
    EXPECT_EQ(clicks, 7);
    EXPECT_TRUE(ClickFrames(32, 60).empty());
    EXPECT_EQ(haptics->requested.size(), 7u);
}

TEST_F(HoldRepeatTest, AHoldEndsWhenTheButtonCanNoLongerBeUsed) {
    // Each way of ending a hold comes with its undo, which leaves the button usable again for the
    // check that follows.
    const struct {
        const char* what;
        std::function<void(PushButton*)> end, undo;
    } cases[] = {
        {"made unusable", [](PushButton* b) { b->isInteractable(false); }, [](PushButton* b) { b->isInteractable(true); }},
        {"switched off", [](PushButton* b) { b->gameObject()->SetActive(false); },
         [](PushButton* b) { b->gameObject()->SetActive(true); }},
        {"app paused", [this](PushButton*) { app->engine().SetApplicationPaused(true); },
         [this](PushButton*) { app->engine().SetApplicationPaused(false); }},
    };
    for (const auto& c : cases) {
        PushButton* button = MakeRepeater();
        clicks = 0;
        Press(button);
        // The first repeat in frame 13 proves that the hold was running before it is ended.
        EXPECT_EQ(ClickFrames(2, 14), std::vector<int>{13}) << c.what;
        // No frame runs between end and undo, so the hold must stop at the change itself. It must
        // not resume afterwards, although the pointer is still down.
        c.end(button);
        c.undo(button);
        EXPECT_FALSE(button->isHolding()) << c.what;
        EXPECT_TRUE(ClickFrames(15, 50).empty()) << c.what;
        // The pointer has been down since the press, so it is let go before the next round presses
        // a new button.
        Platform::Input::PointerUp(Platform::Input::kMouse, glm::vec2(0.0f));
        app->Step();
        Platform::Object::Destroy(button->gameObject());
        app->Step();
    }
}
