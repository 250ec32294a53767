#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace Brindo::UI {
class AUIManager;
}

namespace Brindo::Scene::MainScene::UI {

// What follows a level until the game has its level-end screens: a short pause on the
// finish (or the crash), then the menu behind the full-screen fade, with the next level
// loaded after a win and the same one again after a loss.
class LevelEndFlow : public Platform::Behaviour {
public:
    static constexpr float kPauseAfterWin = 2.0f;   // the finish and its confetti
    static constexpr float kPauseAfterLoss = 0.5f;  // the crash was watched already (3 s)

    // Authored.
    Platform::Ref<Brindo::UI::AUIManager> m_uiManager;

    bool returning() const { return m_returning.running(); }

    void Awake() override;
    void OnDestroy() override;

private:
    void OnLevelEnd(bool won);
    Platform::Coroutine BackToMenuCR(float pause);

    Platform::Subscription m_levelEnd;
    Platform::CoroutineHandle m_returning;
};

} // namespace Brindo::Scene::MainScene::UI
