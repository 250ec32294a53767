#pragma once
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
// the loaded level and shows the in-game display; 2 s after a win (3 s after a failure) the next level loads, and the game
// waits in the menu state again once it has.
class PlayFlow : public Platform::Behaviour {
public:
    static constexpr float kDelayAfterWin = 2.0f;
    static constexpr float kDelayAfterFailure = 3.0f;

    Platform::Ref<InputControllers::SlideArea> m_slideArea;
    Platform::Ref<UI::AUIManager> m_uiManager;  // may be empty

    bool nextLevelPending() const { return m_nextLevelPending; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void TryStart();
    void OnLevelEnd(bool isWin);
    Platform::Coroutine NextLevelCR(float delay);

    Platform::Subscription m_onPress, m_onSlide, m_onLevelEnd, m_onLevelLoaded;
    bool m_nextLevelPending = false;
};

} // namespace Brindo
