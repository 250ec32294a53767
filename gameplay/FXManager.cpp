/*
 * Fades a full-screen image between two colours, limits how often repeated haptics play, and
 * triggers confetti and screen shakes. The fade methods share one image and one tween, and each
 * kills the running tween first, so the latest call wins. Both throttled vibration calls feed one
 * time accumulator, and a coroutine refills it once the calls have paused for the configured time.
 */
#include "gameplay/FXManager.h"

#include "app/ApplicationManager.h"
#include "gameplay/CameraLink.h"
#include "gameplay/ScreenShake.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/core/Time.h"
#include "platform/services/Services.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"

namespace Brindo {

void FXManager::Awake() {
    Singleton::Awake();
    if (!isSingleInstance()) return;
    if (Platform::UI::Image* image = m_fadeImg.get()) {
        image->color(FadeColor(0));
        image->gameObject()->SetActive(false);
    }
}

// A timer left above zero would look like a running wait and keep ThrottledVibration from starting
// a new coroutine.
void FXManager::OnDisable() {
    // The reset wait stops with the object; start from a quiet throttle next time.
    m_currentVibrationResetTimer = 0.0f;
}

void FXManager::OnDestroy() {
    Singleton::OnDestroy();
    // The tween's callbacks hold a raw image pointer, so it is not left running after this object.
    m_fadeTween.Kill();
}

Platform::Color FXManager::FadeColor(size_t index) const {
    if (index < m_fadeColors.size()) return m_fadeColors[index];
    // Stands in for a short authored list: index 0 is transparent black, any other index opaque
    // black.
    return index == 0 ? Platform::Color(0, 0, 0, 0) : Platform::Color(0, 0, 0, 1);
}

float FXManager::fadeDuration() const {
    return ApplicationManager::isInitialized() ? ApplicationManager::config().ui.fadeTransitionDuration : 0.5f;
}

void FXManager::FadeIn(float _delay) {
    Platform::UI::Image* image = m_fadeImg.get();
    if (!image) return;
    image->gameObject()->SetActive(true);
    image->raycastTarget(true);
    // An unfinished fade-out would otherwise go on to deactivate the image and raise its event.
    // The new tween reads its start from the image, so it goes on from the colour on screen.
    m_fadeTween.Kill();
    m_fadeTween = Platform::Tweens::To([image] { return image->color(); },
                                       [image](Platform::Color c) { image->color(c); }, FadeColor(1), fadeDuration())
                      .SetTarget(image)
                      .SetDelay(_delay)
                      .OnComplete([] { onFadeInFinishedAction.Raise(); });
}

void FXManager::FadeOut() {
    Platform::UI::Image* image = m_fadeImg.get();
    if (!image) return;
    // What is coming into view can be touched already.
    image->raycastTarget(false);
    m_fadeTween.Kill();
    m_fadeTween = Platform::Tweens::To([image] { return image->color(); },
                                       [image](Platform::Color c) { image->color(c); }, FadeColor(0), fadeDuration())
                      .SetTarget(image)
                      .OnComplete([image] {
                          // Deactivated before the event is raised, so a handler that calls FadeIn
                          // keeps the image it has just activated.
                          image->gameObject()->SetActive(false);
                          onFadeOutFinishedAction.Raise();
                      });
}

void FXManager::Cover() {
    Platform::UI::Image* image = m_fadeImg.get();
    if (!image) return;
    m_fadeTween.Kill();
    image->gameObject()->SetActive(true);
    image->raycastTarget(true);
    image->color(FadeColor(1));
}

bool FXManager::covering() const {
    const Platform::UI::Image* image = m_fadeImg.get();
    // The small tolerance absorbs rounding at the end of a fade: for a target alpha of 1, 0.99995
    // counts as covering and 0.999 does not.
    return image && image->gameObject()->activeInHierarchy() && image->color().a >= FadeColor(1).a - 1e-4f;
}

bool FXManager::onScreen() const {
    const Platform::UI::Image* image = m_fadeImg.get();
    return image && image->gameObject()->activeInHierarchy();
}

bool FXManager::vibrationAllowed() {
    return ApplicationManager::isInitialized() && ApplicationManager::datas().isVibrationActive();
}

void FXManager::LaunchVibration(Platform::HapticPattern pattern) {
    if (vibrationAllowed()) Platform::Services::haptics().Play(pattern);
}

void FXManager::LaunchVibrationOnUpdate(Platform::HapticPattern pattern) {
    ThrottledVibration(pattern, Platform::Time::deltaTime());
}

void FXManager::LaunchVibrationOnFixedUpdate(Platform::HapticPattern pattern) {
    ThrottledVibration(pattern, Platform::Time::fixedDeltaTime());
}

// Adds up the time of the calls and plays at most one haptic per call, carrying the remainder
// over. With a tick of 0.1 and calls 0.04 apart, the sum goes 0.04, 0.08, 0.12; the third call
// plays and leaves 0.02.
void FXManager::ThrottledVibration(Platform::HapticPattern pattern, float elapsed) {
    if (!vibrationAllowed()) return;
    const ApplicationConfig& app = ApplicationManager::config().application;
    m_currentVibrationSpamTime += elapsed;
    if (m_currentVibrationSpamTime >= app.vibrationOnUpdateTick) {
        m_currentVibrationSpamTime -= app.vibrationOnUpdateTick;
        LaunchVibration(pattern);
    }
    // The timer doubles as the sign that a wait is running: at zero a coroutine is started, above
    // zero the running one is merely extended. It must be set before the start, or the coroutine's
    // loop would find zero and end.
    if (m_currentVibrationResetTimer <= 0.0f) {
        m_currentVibrationResetTimer = app.vibrationOnUpdateResetTimer;
        StartCoroutine(ResetVibrationCR());
    } else {
        m_currentVibrationResetTimer = app.vibrationOnUpdateResetTimer;
    }
}

Platform::Coroutine FXManager::ResetVibrationCR() {
    while (m_currentVibrationResetTimer > 0.0f) {
        m_currentVibrationResetTimer -= Platform::Time::deltaTime();
        co_await Platform::NextFrame{};
    }
    m_currentVibrationResetTimer = 0.0f;
    // A full tick in store lets the first call after a pause play at once instead of building up a
    // tick first.
    m_currentVibrationSpamTime =
        ApplicationManager::isInitialized() ? ApplicationManager::config().application.vibrationOnUpdateTick : 0.0f;
}

void FXManager::SpawnConffetiOnCameraPos() {
    // The transform is nullptr when there is no main camera.
    Platform::Templates::Instantiate(m_confettiPSPrefab, CameraLink::MainCameraTransform());
}

void FXManager::ShakeScreen(ShakePreset shakePreset) {
    if (ScreenShake* shake = m_screenShake.get()) shake->Shake(shakePreset);
}

} // namespace Brindo
