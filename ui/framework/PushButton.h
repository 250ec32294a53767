#pragma once
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/math/Color.h"
#include "platform/tween/Sequence.h"
#include "platform/ui/Button.h"

namespace Platform {
class GameObject;
class ParticleSystem;
struct Sprite;
}
namespace Platform::UI {
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}

namespace Brindo::UI {

// Every button of the app: the toolkit's button with the app's feel. A press squashes it,
// a click bounces it, plays the click sound, a light haptic tick and a particle burst;
// while usable it can shine and bounce to draw the eye; while not, a black veil covers it.
// It repeats clicks while held, fades in and out, shows a badge and plays an unlock
// animation. A reward-offer button (AdButton) is usable only while an offer can be watched,
// and is switched off for good when the game shows no offers.
// Screens subscribe to onClick and set Text and icon; never to the toolkit's own event.
class PushButton : public Platform::UI::Button {
public:
    // ---- authored ----
    Platform::Event<bool> onInteractableChangeAction;  // told the new usable state
    Platform::Event<> onUnlockAnimationFinishedAction;
    Platform::Ref<Platform::UI::RectTransform> m_animationTransform;  // squashed, bounced, punched
    Platform::Ref<Platform::UI::CanvasGroup> m_fadeGroup;             // faded by Show and Hide
    Platform::Ref<Platform::GameObject> m_blackVeilGameObject;        // may be empty
    Platform::Ref<Platform::GameObject> m_selectedGameObject;
    bool m_playPSOnClick = true;
    Platform::Ref<Platform::ParticleSystem> m_clickParticles;  // may be empty
    std::vector<Platform::Ref<Platform::UI::Text>> m_texts;     // all show the same text
    std::vector<Platform::Ref<Platform::UI::Image>> m_icons;    // all show the same sprite
    Platform::Ref<Platform::GameObject> m_notificationParent;
    Platform::Ref<Platform::UI::Text> m_notificationText;  // may be empty
    Platform::Ref<Platform::GameObject> m_unlockFXGO;
    Platform::Ref<Platform::ParticleSystem> m_unlockPS;
    bool m_isShining = false;
    Platform::Ref<Platform::UI::Image> m_shineImage;  // may be empty
    float m_shineStartDelay = 0.5f;
    float m_shinePauseDuration = 2.0f;
    float m_shineDuration = 2.0f;
    bool m_isBouncing = false;
    float m_bounceStartDelay = 0.5f;
    float m_bouncePauseDuration = 2.0f;
    float m_bounceDuration = 0.4f;
    bool m_bounceOnClick = false;  // squash on press, bounce on click
    bool m_repeatOnHold = false;
    float m_holdFrequency = 0.0f;  // seconds between repeats
    float m_holdDelay = 0.0f;      // seconds before the first repeat
    bool m_adButton = false;

    // ---- run time ----
    // Hides the toolkit's event of the same name: this one is the button's.
    Platform::Event<> onClick;
    Platform::Event<bool> onInteractableChange;

    void ResetOnClick() { onClick.Clear(); }
    // The handlers alone, without sound, haptics or animation.
    void InvokeOnClick() { onClick.Raise(); }

    // The effective usable state; writing sets the wish, which a reward-offer button gets
    // only while an offer is available.
    bool isInteractable() const { return interactable(); }
    void isInteractable(bool value);

    // The first label's text; writing sets every label.
    const std::string& Text() const;
    void Text(const std::string& value);
    Platform::Color textColor() const;
    void textColor(const Platform::Color& value);
    // The first icon's sprite; writing sets every icon, each shown exactly when there is one.
    const Platform::Sprite* icon() const;
    void icon(const Platform::Sprite* value);
    Platform::Color iconColor() const;
    void iconColor(const Platform::Color& value);
    Platform::UI::RectTransform* rectTransform() const;
    Platform::ParticleSystem* ParticleSystem() const { return m_clickParticles.get(); }
    bool AdButton() const { return m_adButton; }
    void AdButton(bool value);

    // Usable (or not) and faded in (out) over fadeTime; it catches input only when shown.
    void Show(float fadeTime);
    void Hide(float fadeTime);
    // Fades the canvas group on the button's own object, when it has one.
    void Fade(float fadeValue, float time);

    void ShowNotification(const std::string& notificationTxt);
    void HideNotification();
    void SetSelected(bool active);

    void StartShining();
    void StopShining();
    void StartBouncing();
    void StopBouncing();

    void LaunchUnlockAnimation();

    virtual void OnClick();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnPointerDown(const Platform::UI::PointerEventData& data) override;
    void OnPointerUp(const Platform::UI::PointerEventData& data) override;

    bool isHolding() const { return m_isHolding; }

private:
    void UpdateInteractableState();
    void OnInteractableChange(bool value);
    void SubscribeToRewardOffers();
    void ActivateShining();
    void ActivateBouncing();
    // Stop the loop and its pending start.
    void EndShining();
    void EndBouncing();
    void StartHold();
    void EndHold() { m_isHolding = false; }
    // Scales the animated part to `peak` (when not 1) and back to 1.
    Platform::Sequence BounceTo(float peak);
    Platform::Coroutine LaunchUnlockAnimationCR();

    float m_holdTimer = 0.0f;
    float m_holdFrequencyTimer = 0.0f;
    bool m_isHolding = false;
    bool m_isClicked = false;
    bool m_isInteractable = true;
    bool m_isAdAvailable = false;
    bool m_offersOff = false;  // a reward-offer button in a game without offers
    Platform::Ref<Platform::UI::CanvasGroup> m_canvasGroup;
    Platform::Sequence m_shineSequence;
    Platform::Sequence m_shineStartDelaySequence;
    Platform::Sequence m_bounceSequence;
    Platform::Sequence m_bounceSequenceOnPointer;
    Platform::Sequence m_bounceSequenceOnClick;
    Platform::Sequence m_bounceStartDelaySequence;
    Platform::Tween m_fadeTween;
    Platform::Subscription m_toolkitClick;
    Platform::Subscription m_interactableChange;
    Platform::Subscription m_offerAvailability;
};

} // namespace Brindo::UI
