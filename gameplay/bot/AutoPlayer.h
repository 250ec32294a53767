#pragma once
#include <vector>
#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace Brindo {

class Level;
class PlayerController;
class Portal;
class Collectible;

// A bot that plays through the slide area's real pointer events: it presses to start, then
// drags toward the gates ahead that leave the rider fastest (or slowest, for checks), and
// toward the pickups between gates. It can also end the run after a number of finished
// levels. It lives across scene loads.
class AutoPlayer : public Platform::Behaviour {
public:
    enum class Choice { Best, Worst };

    // A bot on an object of its own. `steer` false only counts levels (a human plays).
    static AutoPlayer* Install(bool steer, int levelsToFinish, Choice choice = Choice::Best);

    bool steer = true;
    Choice choice = Choice::Best;
    // Quits the app once this many levels have ended (0: never).
    int levelsToFinish = 0;

    int levelsFinished() const { return m_levelsFinished; }
    int levelsWon() const { return m_levelsWon; }
    // Where the bot wants the rider, as a sideways offset on the road.
    float targetOffset() const { return m_targetOffset; }

    // The sideways offset on `level`'s current road that the bot aims for.
    float ChooseOffset(const Level& level, const PlayerController& rider) const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Press(const glm::vec2& position);
    void Release();
    void DragBy(float pixels);

    Platform::Subscription m_onLevelEnd;
    int m_levelsFinished = 0;
    int m_levelsWon = 0;
    bool m_quitRequested = false;
    bool m_pointerDown = false;
    glm::vec2 m_pointer{0.0f};
    float m_targetOffset = 0.0f;
    // Kept between frames so looking ahead doesn't allocate.
    mutable std::vector<Portal*> m_gates;
    mutable std::vector<Collectible*> m_pickups;
};

} // namespace Brindo
