/*
 * Runs the life of a level: choosing it, loading it over a few frames, starting it, ending it and
 * recording the result. Start waits for the configuration, then a coroutine swaps the levels and
 * raises onLevelLoaded. Winning, failing and reviving go through the gameState setter, so its
 * listeners hear of a change before those of the specific level events. The saved counters in
 * GameDatas decide which level comes next.
 */
#include "gameplay/GameManager.h"

#include <cstdio>

#include "app/ApplicationManager.h"
#include "gameplay/CameraLink.h"
#include "gameplay/GameStateReport.h"
#include "gameplay/Level.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "platform/core/Time.h"
#include "platform/math/Saturating.h"
#include "platform/services/Services.h"

namespace Brindo {

GameManager::GameManager() = default;
GameManager::~GameManager() = default;

void GameManager::gameState(GameState value) {
    if (value == m_gameState) return;
    const GameState old = m_gameState;
    // Raised before the new value is stored, so a listener that reads gameState() still sees the
    // old state here, and the new one in OnStateEnter.
    OnStateExit.Raise(old);
    m_gameState = value;
    OnStateEnter.Raise(value);
}

Level* GameManager::level() const { return m_currentLevel.get(); }

Platform::VirtualCamera* GameManager::currentVirtualCamera() const { return m_currentVirtualCamera.get(); }

int GameManager::ChooseLevelIndex(int levelCount, int levelProgression, int onBoardingSkipCount,
                                  int postGameLevelDoneCount) {
    if (levelCount <= 0) return 0;
    // First pass: the progression is the index itself, with a negative one taken as 0.
    if (levelProgression < levelCount) return levelProgression < 0 ? 0 : levelProgression;
    // A skip count that would leave no level in the cycle is dropped, which also keeps the modulo
    // below from dividing by zero.
    const int skip = onBoardingSkipCount < levelCount && onBoardingSkipCount > 0 ? onBoardingSkipCount : 0;
    // A negative count from a damaged save still lands inside the cycle.
    int offset = postGameLevelDoneCount % (levelCount - skip);
    if (offset < 0) offset += levelCount - skip;
    // With 10 levels, a skip of 3 and 8 levels done after the first pass, 8 % 7 = 1 gives index 4.
    // A count of -2 becomes offset 5 and gives index 8.
    return skip + offset;
}

std::string GameManager::GameStateName(GameState state) {
    switch (state) {
    case GameState::InMenu: return "InMenu";
    case GameState::InShop: return "InShop";
    case GameState::InGame: return "InGame";
    case GameState::InFinisher: return "InFinisher";
    case GameState::EndGame: return "EndGame";
    }
    return "Unknown";
}

void GameManager::Awake() {
    Singleton::Awake();
    if (isSingleInstance()) GameStateReport::Register();
}

void GameManager::Start() {
    if (!isSingleInstance() || !ApplicationManager::isInitialized()) return;
    GameConfig& config = ApplicationManager::config();
    if (config.isInitialized()) {
        SetTargetLevelAndLoadLevel();
    } else {
        // The load waits for the configuration because the choice of level reads the onboarding
        // skip count from it.
        m_configReady = config.onInitialized.Subscribe([this] { SetTargetLevelAndLoadLevel(); });
    }
}

void GameManager::OnApplicationQuit() {
    // Taken while the level and the application manager are still there.
    if (Instance() == this) GameStateReport::Keep();
    // Stops OnDestroy from replacing this report with one taken later, when the level may already
    // be gone.
    m_stateKept = true;
}

void GameManager::OnDestroy() {
    // Keep needs Instance(), so it runs ahead of the base class's teardown.
    if (Instance() == this && !m_stateKept) GameStateReport::Keep();
    Singleton::OnDestroy();
}

void GameManager::SetTargetLevelAndLoadLevel() {
    if (m_inLoading || !ApplicationManager::isInitialized()) return;
    const auto& levels = ApplicationManager::assets().gameLevels;
    if (levels.empty()) return;
    // Set here and cleared near the end of LoadLevelCR; until then further calls return early. It
    // is set after the checks above, so an early return can't leave it stuck.
    m_inLoading = true;
    const GameDatas& datas = ApplicationManager::datas();
    const int index = s_chosenLevel >= 0 ? s_chosenLevel % int(levels.size())
                                         : ChooseLevelIndex(int(levels.size()), datas.levelProgression(),
                                                            ApplicationManager::config().meta.onBoardingGameLevelToSkipCount,
                                                            datas.postGameLevelDoneCount());
    LoadLevelWithIndex(index);
}

void GameManager::LoadLevelWithIndex(int levelIndex) {
    if (!ApplicationManager::isInitialized() || ApplicationManager::assets().gameLevels.empty()) return;
    // A newer load replaces one still running, so two loads never leave two levels.
    if (m_loading) StopCoroutine(m_loading);
    m_loading = StartCoroutine(LoadLevelCR(levelIndex));
}

void GameManager::RemoveCurrentLevel() {
    if (Level* current = m_currentLevel.get()) Platform::Object::Destroy(current->gameObject());
    m_currentLevel.reset();
}

Platform::Coroutine GameManager::LoadLevelCR(int levelIndex) {
    RemoveCurrentLevel();
    // The old level gets a frame to go away before the new one is made.
    co_await Platform::NextFrame{};
    const auto& levels = ApplicationManager::assets().gameLevels;
    const int count = int(levels.size());
    int slot = count > 0 ? levelIndex % count : 0;
    // With 5 levels, index 12 gives slot 2 and index -1 gives slot 4.
    if (slot < 0) slot += count;
    // The index is stored as given, not as the slot, because IncreaseLevelDoneCount compares it
    // with the progression.
    m_currentLevelIndex = levelIndex;
    Platform::GameObject* root = count > 0 ? Platform::Templates::Instantiate(levels[size_t(slot)]) : nullptr;
    Level* created = root ? root->GetComponent<Level>() : nullptr;
    if (root && !created) {
        Platform::Log::Error("GameManager - level \"" + levels[size_t(slot)] + "\" has no Level component");
        Platform::Object::Destroy(root);
    }
    m_currentLevel = Platform::Ref<Level>(created);
    co_await Platform::NextFrame{};
    // Cleared before the event, so a listener may ask for another load, and cleared even when no
    // level was made, so a failed load can be tried again.
    m_inLoading = false;
    // Checked again after the wait, as the level may have been destroyed meanwhile.
    if (m_currentLevel) onLevelLoaded.Raise();
}

void GameManager::StartGame() {
    if (m_gameState == GameState::InGame) return;
    gameState(GameState::InGame);
    LogLevelEvent("started");
    onLevelStart.Raise();
}

void GameManager::Revive() {
    // Unlike StartGame, this raises onRevive even if the state is already InGame, and doesn't
    // raise onLevelStart.
    gameState(GameState::InGame);
    onRevive.Raise();
}

void GameManager::IncreaseLevelDoneCount() {
    if (!ApplicationManager::isInitialized()) return;
    GameDatas& datas = ApplicationManager::datas();
    // The counters stop at their limit rather than wrap to a negative.
    if (datas.levelProgression() == m_currentLevelIndex) {
        datas.levelProgression(Platform::SaturatingAdd(datas.levelProgression(), 1));
        datas.postGameLevelDoneCount(0);
    } else {
        datas.postGameLevelDoneCount(Platform::SaturatingAdd(datas.postGameLevelDoneCount(), 1));
    }
    datas.totalLevelDoneCount(Platform::SaturatingAdd(datas.totalLevelDoneCount(), 1));
    if (const int count = int(ApplicationManager::assets().gameLevels.size()); s_chosenLevel >= 0 && count > 0)
        s_chosenLevel = (m_currentLevelIndex + 1) % count;
    // A done level is progress: saved a second later even if the game is then killed.
    ApplicationManager::SaveGameDatas();
}

void GameManager::LevelWon() {
    gameState(GameState::EndGame);
    // Recorded before onLevelEnd, so its listeners read the new counters; listeners of the state
    // change above still read the old ones.
    IncreaseLevelDoneCount();
    LogLevelEvent("won");
    Platform::Services::haptics().Play(Platform::HapticPattern::Success);
    onLevelEnd.Raise(true);
}

void GameManager::LevelFailed() {
    gameState(GameState::EndGame);
    LogLevelEvent("failed");
    ApplicationManager::SaveGameDatas();
    Platform::Services::haptics().Play(Platform::HapticPattern::Failure);
    onLevelEnd.Raise(false);
}

void GameManager::LogLevelEvent(const char* what) const {
    char line[96];
    // Counted from 1 for the reader: index 0 is logged as "Level 1". A line too long for the
    // buffer is cut, not overrun.
    std::snprintf(line, sizeof line, "Level %d %s at %.3f s", int(m_currentLevelIndex) + 1, what,
                  Platform::Time::unscaledTimeAsDouble());
    Platform::Log::Debug(line);
}

void GameManager::SetCurrentVirtualCamera(Platform::VirtualCamera* camera) {
    // Lowered before the new one is raised, so passing the camera that is already live leaves it
    // at 10. Passing null lowers the old one and raises none.
    if (Platform::VirtualCamera* live = m_currentVirtualCamera.get()) CameraLink::SetPriority(*live, 0);
    m_currentVirtualCamera = Platform::Ref<Platform::VirtualCamera>(camera);
    if (camera) CameraLink::SetPriority(*camera, 10);
}

} // namespace Brindo
