#pragma once
#include <string>
#include <vector>

#include "app/Singleton.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/math/Color.h"
#include "platform/services/Haptics.h"
#include "platform/tween/Tween.h"

namespace Platform::UI {
class Image;
}

namespace Brindo {

class ScreenShake;

enum class ShakePreset { Light = 0, Subtle = 1, Hard = 2, Explosion = 3 };

// The scene's effects service: the full-screen colour fade between screens, throttled
// vibrations, confetti and screen shakes.
class FXManager : public Singleton<FXManager> {
public:

    // Raised when a fade-in (fade-out) completes; not for one cut short by another fade.
    static inline Platform::Event<> onFadeInFinishedAction;
    static inline Platform::Event<> onFadeOutFinishedAction;

    // Authored.
    std::string m_confettiPSPrefab = "Confetti"; // template name
    Platform::Ref<Platform::UI::Image> m_fadeImg;
    std::vector<Platform::Color> m_fadeColors{Platform::Color(0, 0, 0, 0), Platform::Color(0, 0, 0, 1)};
    Platform::Ref<ScreenShake> m_screenShake;

    // Covers the screen, starting after `_delay` seconds; it takes no touches meanwhile.
    void FadeIn(float _delay);
    // Uncovers the screen; touches go through it at once.
    void FadeOut();
    // Covers the screen at once (as a finished fade-in, without its notification).
    void Cover();
    // The fade covers the whole screen.
    bool covering() const;
    // The fade is on screen at all (covering, or on its way in or out).
    bool onScreen() const;
    // One haptic, if the player allows vibration.
    void LaunchVibration(Platform::HapticPattern pattern);
    // Throttled haptics for callers that ask every frame (physics step).
    void LaunchVibrationOnUpdate(Platform::HapticPattern pattern);
    void LaunchVibrationOnFixedUpdate(Platform::HapticPattern pattern);
    void SpawnConffetiOnCameraPos();
    void ShakeScreen(ShakePreset shakePreset);

    bool fading() const { return m_fadeTween.IsActive(); }
    float currentVibrationSpamTime() const { return m_currentVibrationSpamTime; }
    float currentVibrationResetTimer() const { return m_currentVibrationResetTimer; }

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ThrottledVibration(Platform::HapticPattern pattern, float elapsed);
    Platform::Coroutine ResetVibrationCR();
    static bool vibrationAllowed();
    float fadeDuration() const;
    Platform::Color FadeColor(size_t index) const;

    Platform::Tween m_fadeTween;
    float m_currentVibrationSpamTime = 0.0f;
    float m_currentVibrationResetTimer = 0.0f;
};

} // namespace Brindo
