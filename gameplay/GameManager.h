#pragma once
#include <cstdint>
#include <string>

#include "app/Singleton.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace Platform {
class VirtualCamera;
}

namespace Brindo {

class Level;

// The main scene's game controller: chooses and loads levels, keeps the game state and
// raises the level notifications, records won levels, and picks the live virtual camera.
class GameManager : public Singleton<GameManager> {
public:
    enum class GameState : int32_t { InMenu = 0, InShop = 1, InGame = 2, InFinisher = 3, EndGame = 4 };

    static inline Platform::Event<> onLevelLoaded;
    static inline Platform::Event<> onLevelStart;
    static inline Platform::Event<> onRevive;
    static inline Platform::Event<bool> onLevelEnd; // true for a win
    static inline Platform::Event<GameState> OnStateExit;
    static inline Platform::Event<GameState> OnStateEnter;

    GameManager();
    ~GameManager() override;

    GameState gameState() const { return m_gameState; }
    // A new value raises OnStateExit(old), is stored, then raises OnStateEnter(new).
    void gameState(GameState value);

    Level* level() const;
    int32_t currentLevelIndex() const { return m_currentLevelIndex; }
    Platform::VirtualCamera* currentVirtualCamera() const;
    bool inLoading() const { return m_inLoading; }

    // Chooses the level from the progression and loads it; ignored while a load runs.
    void SetTargetLevelAndLoadLevel();
    // Loads this index (taken modulo the level count), without the loading guard.
    void LoadLevelWithIndex(int levelIndex);
    void RemoveCurrentLevel();

    void StartGame();
    void Revive();
    void LevelWon();
    void LevelFailed();
    // The bookkeeping of a done level (a win or a skip); requests a save.
    void IncreaseLevelDoneCount();
    // Priority 0 for the camera live until now, 10 for this one.
    void SetCurrentVirtualCamera(Platform::VirtualCamera* camera);

    // The index played for this progression: the progression itself on the first pass,
    // then a cycle over the levels from the onboarding count on.
    static int ChooseLevelIndex(int levelCount, int levelProgression, int onBoardingSkipCount,
                                int postGameLevelDoneCount);
    // A level chosen for a developer's run (the runner's --level): played in place of the
    // progression's, again after a loss, then the next one after each done level. -1: none.
    static void ChooseLevel(int levelIndex) { s_chosenLevel = levelIndex; }
    static int chosenLevel() { return s_chosenLevel; }

    static std::string GameStateName(GameState state);

    void Awake() override;
    void Start() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    Platform::Coroutine LoadLevelCR(int levelIndex);
    // A line of the log file (not the console): the level, what happened, the unscaled time.
    void LogLevelEvent(const char* what) const;

    GameState m_gameState = GameState::InMenu;
    bool m_inLoading = false;
    Platform::Ref<Level> m_currentLevel;
    int32_t m_currentLevelIndex = 0;
    Platform::Ref<Platform::VirtualCamera> m_currentVirtualCamera;
    Platform::Subscription m_configReady;
    Platform::CoroutineHandle m_loading;
    bool m_stateKept = false;

    static inline int s_chosenLevel = -1;
};

} // namespace Brindo
