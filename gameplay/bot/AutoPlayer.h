#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "gameplay/track/LevelRide.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace Brindo {

class GameManager;
class Level;
class PlayerController;

// What the bot picks on the level-end screens.
struct BotPaths {
    enum class Collect { FiveFold, NoThanks };  // the plain collect when it is the only one
    enum class Loss { Revive, Retry, Skip, Decline };
    // Worst gates on every other level (and the best after a revive), so it loses some.
    bool mixedGates = false;
    Collect collect = Collect::FiveFold;
    bool extraKeys = true;  // the chest room's three more keys
    bool allCards = true;   // the bonus cards' free reveals
    // The second chance offered (at most one revive a level; then it declines).
    Loss loss = Loss::Revive;
};

// A bot that plays through the screens with real pointer events, as a player would. Between
// rides it finds the buttons where the interface's state report puts them and taps them:
// the gift's claim, the level-end screens' choices as its paths say, then the menu's start
// (or, when the menu starts by a slide, it slides on the screen). While riding it drags on the slide area toward the lane the level
// checker's bot picks (LevelRide::TargetLane: the gates that leave the rider fastest, or
// slowest for checks, the switches it is fast enough for, the pickups between), at the
// checker's steering rate. It can also end the run after a number of finished levels. It
// lives across scene loads.
class AutoPlayer : public Platform::Behaviour {
public:
    using Choice = LevelRide::Bot;

    using Paths = BotPaths;

    AutoPlayer();
    ~AutoPlayer() override;

    // A bot on an object of its own. `steer` false only counts levels (a human plays).
    static AutoPlayer* Install(bool steer, int levelsToFinish, Choice choice = Choice::Best, Paths paths = {});

    bool steer = true;
    Choice choice = Choice::Best;
    Paths paths;
    // Quits the app once this many levels have ended (0: never).
    int levelsToFinish = 0;

    int levelsFinished() const { return m_levelsFinished; }
    int levelsWon() const { return m_levelsWon; }
    // Where the bot wants the rider, as a sideways offset on the road.
    float targetOffset() const { return m_targetOffset; }

    // The sideways offset on `level`'s current road that the bot aims for (the rider's own
    // when the level has no records to ride by).
    float ChooseOffset(const Level& level, const PlayerController& rider);

    // Buttons tapped so far, by object name, in order.
    const std::vector<std::string>& taps() const { return m_taps; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Ride(GameManager& manager);
    // Between rides: a tap on the first wanted button shown, or a slide to start.
    void UseScreens(const GameManager& manager);
    // The gates of this ride.
    Choice RideChoice() const;
    // The buttons wanted now, the first shown and usable first.
    std::vector<std::string_view> WantedButtons() const;
    void Press(const glm::vec2& position);
    void Release();
    void DragBy(float pixels);
    // The checker's ride of `level`, made when the level changes.
    const LevelRide* RideOf(const Level& level);

    Platform::Subscription m_onLevelEnd, m_onLevelStart, m_onRevive;
    int m_levelsStarted = 0;
    bool m_revivedThisLevel = false;
    int m_levelsFinished = 0;
    int m_levelsWon = 0;
    bool m_quitRequested = false;
    bool m_pointerDown = false;
    glm::vec2 m_pointer{0.0f};
    float m_targetOffset = 0.0f;
    float m_screenPause = 0.0f;  // real seconds before the next look at the screens
    int m_slideMoves = 0;        // moves left in a slide
    std::vector<std::string> m_taps;
    struct Track;
    std::unique_ptr<Track> m_track;
};

} // namespace Brindo
