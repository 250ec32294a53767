/*
 * Runs a button's usable state, its looping effects and its press, click and hold feedback. The
 * wish to be usable is combined with reward video availability in UpdateInteractableState; a real
 * change is raised as an event, which Awake has routed to OnInteractableChange to start or end
 * loops, veil and hold. Toolkit clicks and held repeats both end in OnClick. Awake must therefore
 * run before state changes or clicks have their effects, OnEnable restores what switching off
 * ended, and OnDestroy cancels the subscriptions.
 */
#include "ui/framework/PushButton.h"

#include "app/ApplicationManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/services/Services.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UITweens.h"
#include "ui/framework/UISounds.h"

namespace Brindo::UI {

using Platform::EaseType;
using Platform::Sequence;
using Platform::TransformTweens;

namespace {

constexpr float kPressScale = 0.85f;
constexpr float kClickScale = 1.1f;
constexpr float kPressDuration = 0.07f;  // each stroke of the squash and the bounce
constexpr glm::vec3 kBouncePunch{0.1f};
constexpr int kBounceVibrato = 10;
constexpr float kBounceElasticity = 0.6f;
constexpr float kUnlockFxLead = 0.7f;     // unlock effect shown, then the burst
constexpr float kUnlockBurstLead = 0.3f;  // burst, then the punch
constexpr glm::vec3 kUnlockPunch{0.2f};
constexpr float kUnlockPunchDuration = 0.5f;
constexpr int kUnlockVibrato = 3;
constexpr float kUnlockElasticity = 0.3f;
constexpr float kUnlockStepWait = 0.25f;

// The initialization test comes first, so the ads setting is not read too early; until then offers
// count as not shown.
bool RewardOffersShown() {
    return ApplicationManager::isInitialized() && ApplicationManager::isAdsEnabled();
}

} // namespace

// ---- usable state ----

void PushButton::isInteractable(bool value) {
    // Stores the wish, not the result: an ad button without a video stays unusable but remembers
    // that it was switched on.
    m_isInteractable = value;
    UpdateInteractableState();
}

void PushButton::UpdateInteractableState() {
    // With the wish set and no video, an ad button gives false; when a video arrives, the
    // availability callback runs this again and it becomes true without a new call from outside.
    const bool wished = m_isInteractable && (!m_adButton || m_isAdAvailable);
    // Stopping here on an unchanged state keeps repeated calls from restarting the delays of the
    // loops.
    if (wished == interactable()) return;
    Platform::Log::Info(gameObject()->name());
    interactable(wished);
    onInteractableChange.Raise(wished);
}

void PushButton::OnInteractableChange(bool value) {
    onInteractableChangeAction.Raise(value);
    if (value) {
        // m_isShining and m_isBouncing say that a loop is wanted, not that it is running; they
        // stay set while the button is unusable, so the loop can return.
        if (m_isShining) StartShining();
        if (m_isBouncing) StartBouncing();
        if (auto* veil = m_blackVeilGameObject.get()) veil->SetActive(false);
    } else {
        if (m_isShining) EndShining();
        if (m_isBouncing) EndBouncing();
        if (auto* veil = m_blackVeilGameObject.get()) veil->SetActive(true);
        // A button that turns unusable under the finger must stop repeating its click.
        EndHold();
    }
}

void PushButton::AdButton(bool value) {
    if (value == m_adButton) return;
    m_adButton = value;
    if (!awoken()) return;  // creation sets it up
    m_offerAvailability.Cancel();
    m_offersOff = false;
    if (m_adButton) SubscribeToRewardOffers();
    // The subscription may have just switched the object off; there is then no state to refresh.
    if (m_offersOff) return;
    m_isAdAvailable = ApplicationManager::canWatchRewardedVideo();
    UpdateInteractableState();
}

void PushButton::SubscribeToRewardOffers() {
    if (!RewardOffersShown()) {
        // The flag outlasts this call: OnEnable reads it and switches the object off again if
        // something turns it on.
        m_offersOff = true;
        gameObject()->SetActive(false);
        return;
    }
    m_offerAvailability = ApplicationManager::onRewardedVideoAvailabilityChange.Subscribe([this](bool) {
        // The event's own argument is ignored; availability is asked for in the same way as in
        // OnEnable and AdButton.
        m_isAdAvailable = ApplicationManager::canWatchRewardedVideo();
        UpdateInteractableState();
    });
}

// ---- texts, icons, parts ----

const std::string& PushButton::Text() const {
    static const std::string kNone;
    for (const auto& text : m_texts)
        if (const auto* t = text.get()) return t->text();
    return kNone;
}

// Writes to each assigned text, while the getter reads the first assigned one. Colors and icons
// follow the same pattern.
void PushButton::Text(const std::string& value) {
    for (const auto& text : m_texts)
        if (auto* t = text.get()) t->text(value);
}

Platform::Color PushButton::textColor() const {
    for (const auto& text : m_texts)
        if (const auto* t = text.get()) return t->color();
    return Platform::Color::white;
}

void PushButton::textColor(const Platform::Color& value) {
    for (const auto& text : m_texts)
        if (auto* t = text.get()) t->color(value);
}

const Platform::Sprite* PushButton::icon() const {
    for (const auto& image : m_icons)
        if (const auto* i = image.get()) return i->sprite();
    return nullptr;
}

void PushButton::icon(const Platform::Sprite* value) {
    for (const auto& image : m_icons) {
        if (auto* i = image.get()) {
            i->sprite(value);
            // A null sprite switches the icon's object off; a later sprite switches it on again.
            i->gameObject()->SetActive(value != nullptr);
        }
    }
}

Platform::Color PushButton::iconColor() const {
    for (const auto& image : m_icons)
        if (const auto* i = image.get()) return i->color();
    return Platform::Color::white;
}

void PushButton::iconColor(const Platform::Color& value) {
    for (const auto& image : m_icons)
        if (auto* i = image.get()) i->color(value);
}

Platform::UI::RectTransform* PushButton::rectTransform() const {
    return Platform::UI::RectTransform::From(transform());
}

// ---- show, hide, fade ----

void PushButton::Show(float fadeTime) {
    // An ad button without a video still fades in here, but stays unusable until one is available.
    m_isInteractable = true;
    UpdateInteractableState();
    if (auto* group = m_fadeGroup.get()) {
        // A fade left over from Hide would pull the alpha the other way.
        m_fadeTween.Kill();
        m_fadeTween = Platform::UI::UITweens::Fade(*group, 1.0f, fadeTime).SetEase(EaseType::InSine);
        group->blocksRaycasts(true);
    }
}

void PushButton::Hide(float fadeTime) {
    m_isInteractable = false;
    UpdateInteractableState();
    if (auto* group = m_fadeGroup.get()) {
        m_fadeTween.Kill();
        m_fadeTween = Platform::UI::UITweens::Fade(*group, 0.0f, fadeTime).SetEase(EaseType::InSine);
        // Takes effect at once, while the group is still fading out.
        group->blocksRaycasts(false);
    }
}

// Works on the group found on the button itself in Awake, not on m_fadeGroup, which Show and Hide
// use. Usability and raycasts stay as they are.
void PushButton::Fade(float fadeValue, float time) {
    auto* group = m_canvasGroup.get();
    if (!group) return;
    Platform::Tweens::Kill(group);
    Platform::UI::UITweens::Fade(*group, fadeValue, time);
}

// ---- badge and selection ----

void PushButton::ShowNotification(const std::string& notificationTxt) {
    if (auto* badge = m_notificationParent.get()) badge->SetActive(true);
    if (auto* text = m_notificationText.get()) text->text(notificationTxt);
}

void PushButton::HideNotification() {
    if (auto* badge = m_notificationParent.get()) badge->SetActive(false);
}

void PushButton::SetSelected(bool active) {
    if (auto* selected = m_selectedGameObject.get()) selected->SetActive(active);
}

// ---- shine and bounce loops ----

void PushButton::StartShining() {
    // Drops a start that is still waiting, so two calls do not launch the shine twice.
    m_shineStartDelaySequence.Kill();
    m_shineStartDelaySequence = Sequence::Create();
    m_shineStartDelaySequence.AppendInterval(m_shineStartDelay).AppendCallback([this] { ActivateShining(); });
    m_shineStartDelaySequence.SetTarget(this);
}

void PushButton::ActivateShining() {
    Platform::UI::Image* shine = m_shineImage.get();
    if (!shine) return;
    // Parks the band before its position is read below; otherwise the path would start from
    // wherever the last run stood.
    StopShining();
    Platform::UI::RectTransform* band = shine->rectTransform();
    const float w = band->size().x;
    const float x = band->localPosition().x;
    const float W = rectTransform()->size().x;
    // Restart loops rewind the move to where it first started: the parked position.
    m_shineSequence = Sequence::Create();
    // The end point lies the band's width plus the button's width past the start. A band 40 wide
    // at x = -120 on a button 200 wide moves to 40 - 120 + 200 = 120, a path of 240.
    m_shineSequence.Append(TransformTweens::LocalMoveX(*band, w + x + W, m_shineDuration).SetEase(EaseType::InOutQuad))
        .AppendInterval(m_shinePauseDuration);
    m_shineSequence.SetLoops(-1).SetTarget(this);
}

void PushButton::StopShining() {
    Platform::UI::Image* shine = m_shineImage.get();
    if (!shine) return;
    // Killed before the band is parked, so the tween cannot move it afterwards.
    m_shineSequence.Kill(true);
    Platform::UI::RectTransform* band = shine->rectTransform();
    // Minus half its size on both axes: a 40 x 100 band is parked at (-20, -50).
    band->anchoredPosition(-0.5f * band->sizeDelta());
}

void PushButton::EndShining() {
    // The delay must go too, or its callback would start the shine again after this call.
    m_shineStartDelaySequence.Kill();
    StopShining();
}

void PushButton::StartBouncing() {
    m_bounceStartDelaySequence.Kill();
    m_bounceStartDelaySequence = Sequence::Create();
    m_bounceStartDelaySequence.AppendInterval(m_bounceStartDelay).AppendCallback([this] { ActivateBouncing(); });
    m_bounceStartDelaySequence.SetTarget(this);
}

void PushButton::ActivateBouncing() {
    // Brings the scale back to 1 first, so that each punch starts from the resting size.
    StopBouncing();
    Platform::UI::RectTransform* part = m_animationTransform.get();
    if (!part) return;
    m_bounceSequence = Sequence::Create();
    m_bounceSequence
        .Append(TransformTweens::PunchScale(*part, kBouncePunch, m_bounceDuration, kBounceVibrato, kBounceElasticity))
        .AppendInterval(m_bouncePauseDuration);
    m_bounceSequence.SetLoops(-1).SetTarget(this);
}

void PushButton::StopBouncing() {
    m_bounceSequence.Kill(true);
    // The punch may be cut at an odd size, so the resting scale is set outright.
    if (auto* part = m_animationTransform.get()) part->localScale(glm::vec3(1.0f));
}

void PushButton::EndBouncing() {
    m_bounceStartDelaySequence.Kill();
    StopBouncing();
}

// ---- press, click, hold ----

Sequence PushButton::BounceTo(float peak) {
    // A peak other than 1 gives two strokes, up and back, 0.14 seconds in all; a peak of 1 gives
    // the single stroke back to rest. Without an animated part the sequence stays empty.
    Sequence s = Sequence::Create();
    if (auto* part = m_animationTransform.get()) {
        if (peak != 1.0f) s.Append(TransformTweens::Scale(*part, peak, kPressDuration).SetEase(EaseType::OutQuad));
        s.Append(TransformTweens::Scale(*part, 1.0f, kPressDuration).SetEase(EaseType::OutQuad));
    }
    s.SetTarget(this);
    return s;
}

void PushButton::OnPointerDown(const Platform::UI::PointerEventData& data) {
    m_isClicked = false;
    if (interactable()) {
        if (m_bounceOnClick) {
            // The loop and the older press and click bounces scale the same part, so they end
            // before the squash starts. m_isBouncing stays set for OnPointerUp.
            if (m_isBouncing) EndBouncing();
            m_bounceSequenceOnPointer.Kill();
            m_bounceSequenceOnClick.Kill();
            if (auto* part = m_animationTransform.get()) {
                m_bounceSequenceOnPointer = Sequence::Create();
                // There is no stroke back here: the part stays at 0.85 until a release or a click
                // replaces this sequence.
                m_bounceSequenceOnPointer.Append(
                    TransformTweens::Scale(*part, kPressScale, kPressDuration).SetEase(EaseType::OutQuad));
                m_bounceSequenceOnPointer.SetTarget(this);
            }
        }
        if (m_repeatOnHold) StartHold();
    }
    Button::OnPointerDown(data);
}

void PushButton::OnPointerUp(const Platform::UI::PointerEventData& data) {
    EndHold();
    if (m_bounceOnClick) {
        // The loop comes back only on a button that may run it.
        if (m_isBouncing && interactable() && isActiveAndEnabled()) StartBouncing();
        m_bounceSequenceOnPointer.Kill();
        // m_isClicked is true here if OnClick ran since the press, for example from a held repeat;
        // the release then overshoots to 1.1 instead of settling at 1. It must be read before it
        // is cleared below.
        m_bounceSequenceOnPointer = BounceTo(m_isClicked ? kClickScale : 1.0f);
    }
    m_isClicked = false;
    Button::OnPointerUp(data);
}

void PushButton::OnClick() {
    m_isClicked = true;
    if (m_bounceOnClick) {
        // The click bounce takes over from the press or release bounce, which drives the same
        // scale.
        m_bounceSequenceOnPointer.Kill();
        m_bounceSequenceOnClick.Kill();
        m_bounceSequenceOnClick = BounceTo(kClickScale);
    }
    UISounds::PlayClickSound();
    // The button's own event, not the Button::onClick that Awake listens to; raising that one here
    // would lead back into OnClick.
    onClick.Raise();
    Platform::Services::haptics().Play(Platform::HapticPattern::Selection);
    if (m_playPSOnClick)
        if (auto* particles = m_clickParticles.get()) particles->Play();
}

void PushButton::StartHold() {
    m_isHolding = true;
    m_holdTimer = 0.0f;
    // Starts full, so the first repeat comes as soon as the hold delay has passed, not one period
    // later.
    m_holdFrequencyTimer = m_holdFrequency;
}

void PushButton::Update() {
    if (!m_repeatOnHold || !m_isHolding) return;
    const float dt = Platform::Time::deltaTime();
    m_holdTimer += dt;
    if (m_holdTimer < m_holdDelay) return;
    m_holdFrequencyTimer += dt;
    // At most one click a frame, and the time left over is dropped: with a period of 0.1 and
    // frames of 0.03 seconds, a repeat comes every fourth frame, after 0.12.
    if (m_holdFrequencyTimer > m_holdFrequency) {
        m_holdFrequencyTimer = 0.0f;
        OnClick();
    }
}

// ---- unlock animation ----

void PushButton::LaunchUnlockAnimation() { StartCoroutine(LaunchUnlockAnimationCR()); }

// After one frame, the effect shows at 0, the burst at 0.7, the punch at 1.0, the finished event
// at 1.25 and the effect goes off at 1.5 seconds, just as the 0.5 second punch ends.
Platform::Coroutine PushButton::LaunchUnlockAnimationCR() {
    co_await Platform::NextFrame{};
    if (auto* fx = m_unlockFXGO.get()) fx->SetActive(true);
    co_await Platform::WaitForSeconds{kUnlockFxLead};
    if (auto* burst = m_unlockPS.get()) burst->Play();
    // The button can be pressed from the burst on, before the finished event is raised.
    m_isInteractable = true;
    UpdateInteractableState();
    co_await Platform::WaitForSeconds{kUnlockBurstLead};
    TransformTweens::PunchScale(*transform(), kUnlockPunch, kUnlockPunchDuration, kUnlockVibrato, kUnlockElasticity);
    co_await Platform::WaitForSeconds{kUnlockStepWait};
    onUnlockAnimationFinishedAction.Raise();
    co_await Platform::WaitForSeconds{kUnlockStepWait};
    if (auto* fx = m_unlockFXGO.get()) fx->SetActive(false);
}

// ---- lifecycle ----

void PushButton::Awake() {
    Button::Awake();
    m_toolkitClick = Button::onClick.Subscribe([this] { OnClick(); });
    // Must be in place before OnEnable, whose refresh of the state relies on this event to start
    // or end the loops.
    m_interactableChange = onInteractableChange.Subscribe([this](bool value) { OnInteractableChange(value); });
    m_canvasGroup = GetComponent<Platform::UI::CanvasGroup>();
    if (m_adButton) SubscribeToRewardOffers();
}

void PushButton::OnEnable() {
    Button::OnEnable();
    if (m_offersOff) {
        // Never shown in a game without reward offers, whoever switches it on.
        gameObject()->SetActive(false);
        return;
    }
    // Remembered so that OnInteractableChange runs once: through the event if the ad check changes
    // the state, by the direct call below if not.
    const bool usable = interactable();
    if (m_adButton) {
        // Awake subscribes without reading the availability, so an ad button gets its first value
        // here.
        m_isAdAvailable = ApplicationManager::canWatchRewardedVideo();
        UpdateInteractableState();
    }
    // An unchanged state still brings back the loops and the veil that switching off ended.
    if (interactable() == usable) OnInteractableChange(usable);
}

void PushButton::OnDisable() {
    Button::OnDisable();
    // An unusable button has already ended its loops and hold in OnInteractableChange.
    if (!interactable()) return;
    if (m_isShining) EndShining();
    if (m_isBouncing) EndBouncing();
    EndHold();
}

void PushButton::OnDestroy() {
    // The callbacks capture this button, so none may remain once it is gone.
    m_toolkitClick.Cancel();
    m_interactableChange.Cancel();
    m_offerAvailability.Cancel();
}

void PushButton::OnApplicationPause(bool paused) {
    // The release may not arrive while the app is in the background, and the click would go on
    // repeating on return.
    if (paused) EndHold();
}

} // namespace Brindo::UI
