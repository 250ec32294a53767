#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace Brindo {

namespace InputControllers {
class SlideArea;
}
namespace UI {
class AUIManager;
}

// The play loop until the menus exist: a press or a horizontal slide on the slide area starts
// the loaded level and shows the in-game display; a crash shows "Crashed!" at once; 2 s after a win (0.5 s after a failure)
// the screen fades out, the next level loads behind the fade, and the game waits in the menu
// state again once it has, as the fade clears. The first level too is shown only once it is
// complete (roads, sky and theme), from behind the fade.
class PlayFlow : public Platform::Behaviour {
public:
    static constexpr float kDelayAfterWin = 2.0f;
    static constexpr float kDelayAfterFailure = 0.5f;
    static constexpr float kCrashedSeconds = 2.0f;
    static inline const std::string kCrashedText = "Crashed!";

    Platform::Ref<InputControllers::SlideArea> m_slideArea;
    Platform::Ref<UI::AUIManager> m_uiManager;  // may be empty

    bool nextLevelPending() const { return m_nextLevelPending; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void TryStart();
    void OnLevelEnd(bool isWin);
    void OnLevelLoaded();
    Platform::Coroutine NextLevelCR(float delay);

    Platform::Subscription m_onPress, m_onSlide, m_onLevelEnd, m_onLevelLoaded, m_onCrash;
    bool m_nextLevelPending = false;
};

} // namespace Brindo
