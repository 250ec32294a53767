#include "gameplay/bot/AutoPlayer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/ButtonNames.h"
#include "app/SceneNames.h"
#include "data/GameConfigGroups.h"
#include "gameplay/GameManager.h"
#include "gameplay/Level.h"
#include "gameplay/input/SlideArea.h"
#include "gameplay/rider/PlayerController.h"
#include "gameplay/track/LevelData.h"
#include "gameplay/track/LevelGeometry.h"
#include "gameplay/track/LevelRoutes.h"
#include "gameplay/track/SplineConfig.h"
#include "platform/camera/Screen.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/StateReport.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/spline/BezierWalker.h"
#include "platform/ui/Canvas.h"

namespace Brindo {
namespace {

constexpr int kPointerId = 0;
// Closer than this (world units) to its lane, the bot holds still.
constexpr float kOnLane = 1.0e-3f;
// The finger travels this share of the half-screen before it is put down in the middle again.
constexpr float kReach = 0.7f;
// Real seconds between two looks at the screens, so a screen can answer a tap first.
constexpr float kScreenPause = 0.25f;
// A slide to start: this many moves of this share of the screen's width.
constexpr int kSlideMoves = 4;
constexpr float kSlideStep = 0.04f;
constexpr const char* kMainPanel = "MainPanel";

// The centre of a reported button's rectangle, in screen pixels.
glm::vec2 CentreOf(const nlohmann::json& button) {
    const nlohmann::json& r = button["rect"];
    const glm::vec2 reference(r["x"].get<float>() + 0.5f * r["width"].get<float>(),
                              r["y"].get<float>() + 0.5f * r["height"].get<float>());
    const glm::vec2 screen{float(Platform::Screen::width()), float(Platform::Screen::height())};
    return reference / Platform::UI::Canvas::kReferenceResolution * screen;
}

// The first wanted button the report shows usable; null when none.
const nlohmann::json* WantedButton(const nlohmann::json& ui, const std::vector<std::string_view>& wanted) {
    if (!ui.is_object() || !ui.contains("buttons")) return nullptr;
    for (std::string_view name : wanted)
        for (const nlohmann::json& button : ui["buttons"])
            if (button.value("usable", false) && button.value("name", "") == name) return &button;
    return nullptr;
}

} // namespace

// A level's records and the checker's ride of them.
struct AutoPlayer::Track {
    explicit Track(std::shared_ptr<const LevelData> records)
        : data(std::move(records)), geometry(*data), routes(*data, geometry), ride(*data, geometry, routes) {}
    std::shared_ptr<const LevelData> data;
    LevelGeometry geometry;
    LevelRoutes routes;
    LevelRide ride;
};

AutoPlayer::AutoPlayer() = default;
AutoPlayer::~AutoPlayer() = default;

AutoPlayer* AutoPlayer::Install(bool steerRider, int levels, Choice gateChoice, Paths screenPaths) {
    Platform::GameObject* go = Platform::GameObject::Create("AutoPlayer");
    Platform::GameObject::DontDestroyOnLoad(go);
    auto* bot = go->AddComponent<AutoPlayer>();
    bot->steer = steerRider;
    bot->levelsToFinish = levels;
    bot->choice = gateChoice;
    bot->paths = screenPaths;
    return bot;
}

AutoPlayer::Choice AutoPlayer::RideChoice() const {
    if (!paths.mixedGates) return choice;
    if (m_revivedThisLevel) return Choice::Best;
    return m_levelsStarted % 2 == 0 ? Choice::Worst : Choice::Best;
}

std::vector<std::string_view> AutoPlayer::WantedButtons() const {
    using Loss = Paths::Loss;
    namespace B = ButtonNames;
    // The rating prompt's "no thanks" and the gift's claims first: their veils cover what lies
    // under them.
    std::vector<std::string_view> wanted = {B::kLikeNo, B::kClaimVIP, B::kClaim};
    if (paths.collect == Paths::Collect::FiveFold) wanted.push_back(B::kCollectVIP);
    else wanted.push_back(B::kWinNoThanks);
    wanted.push_back(B::kCollect);
    // The chest room: the extra keys when wanted, else the chests in order, and the way out.
    static const std::array<std::string, 9> kChests = [] {
        std::array<std::string, 9> names;
        for (size_t i = 0; i < names.size(); ++i) names[i] = std::string(B::kChestPrefix) + std::to_string(i);
        return names;
    }();
    if (paths.extraKeys) wanted.push_back(B::kExtraKeys);
    wanted.insert(wanted.end(), kChests.begin(), kChests.end());
    wanted.push_back(B::kChestNoThanks);
    // The bonus cards: a card (another each level), its take, the free reveals or the way out.
    static const std::array<std::string, 3> kCards = {std::string(B::kCardPrefix) + "0", std::string(B::kCardPrefix) + "1",
                                                      std::string(B::kCardPrefix) + "2"};
    static const std::array<std::string, 3> kFree = {std::string(B::kFreeRevealPrefix) + "0",
                                                     std::string(B::kFreeRevealPrefix) + "1",
                                                     std::string(B::kFreeRevealPrefix) + "2"};
    wanted.push_back(B::kGetCard);
    if (paths.allCards) wanted.insert(wanted.end(), kFree.begin(), kFree.end());
    wanted.push_back(B::kContinue);  // shown once a card is taken
    for (size_t i = 0; i < kCards.size(); ++i) wanted.push_back(kCards[(size_t(m_levelsFinished) + i) % kCards.size()]);
    // One revive a level, so a level it can't get through still ends.
    const bool secondChance = !(paths.loss == Loss::Revive && m_revivedThisLevel);
    if (secondChance && paths.loss == Loss::Revive) wanted.push_back(B::kRevive);
    if (secondChance && paths.loss == Loss::Retry) wanted.push_back(B::kRetry);
    if (secondChance && paths.loss == Loss::Skip) wanted.push_back(B::kSkip);
    wanted.insert(wanted.end(), {B::kLoseNoThanks, B::kTryAgain, B::kStart});
    return wanted;
}

void AutoPlayer::Awake() {
    m_onLevelStart = GameManager::onLevelStart.Subscribe([this] {
        ++m_levelsStarted;
        m_revivedThisLevel = false;
    });
    m_onRevive = GameManager::onRevive.Subscribe([this] { m_revivedThisLevel = true; });
    m_onLevelEnd = GameManager::onLevelEnd.Subscribe([this](bool isWin) {
        ++m_levelsFinished;
        if (isWin) ++m_levelsWon;
        if (levelsToFinish > 0 && m_levelsFinished >= levelsToFinish && !m_quitRequested) {
            m_quitRequested = true;
            Platform::Application::Quit();
        }
    });
}

void AutoPlayer::OnDestroy() {
    m_onLevelEnd.Cancel();
    m_onLevelStart.Cancel();
    m_onRevive.Cancel();
    if (m_pointerDown) Platform::Input::PointerCancel(kPointerId);
}

void AutoPlayer::Press(const glm::vec2& position) {
    m_pointer = position;
    m_pointerDown = true;
    Platform::Input::PointerDown(kPointerId, position);
}

void AutoPlayer::Release() {
    if (!m_pointerDown) return;
    m_pointerDown = false;
    Platform::Input::PointerUp(kPointerId, m_pointer);
}

void AutoPlayer::DragBy(float pixels) {
    m_pointer.x += pixels;
    Platform::Input::PointerMove(kPointerId, m_pointer);
}

const LevelRide* AutoPlayer::RideOf(const Level& level) {
    const std::shared_ptr<const LevelData>& data = level.levelData();
    if (!data) return nullptr;
    if (!m_track || m_track->data != data) m_track = std::make_unique<Track>(data);
    return &m_track->ride;
}

float AutoPlayer::ChooseOffset(const Level& level, const PlayerController& rider) {
    const Platform::BezierWalker* walker = rider.walker();
    const Platform::Transform* moving = rider.movingWidth();
    const SplineConfig* road = rider.currentSplineConfig();
    if (!walker || !moving) return 0.0f;
    const float current = moving->localPosition().x;
    const LevelRide* ride = RideOf(level);
    if (!ride || !road || road->road < 0 || size_t(road->road) >= m_track->geometry.roadCount()) return current;
    const float here = walker->normalizedT() * m_track->geometry.length(road->road);
    return ride->TargetLane(RideChoice(), road->road, here, current, rider.speed());
}

void AutoPlayer::Update() {
    if (Platform::SceneManager::GetActiveScene().name == SceneNames::kInitScene) return;
    if (!steer) return;
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    const GameManager::GameState state = manager->gameState();
    if (state == GameManager::GameState::InGame || state == GameManager::GameState::InFinisher) Ride(*manager);
    else UseScreens(*manager);
}

void AutoPlayer::UseScreens(const GameManager& manager) {
    if (m_slideMoves > 0) {
        --m_slideMoves;
        DragBy(kSlideStep * float(Platform::Screen::width()));
        return;
    }
    if (m_pointerDown) {
        Release();  // the end of a tap, a slide or a ride
        return;
    }
    if (m_screenPause > 0.0f) {
        m_screenPause -= Platform::Time::unscaledDeltaTime();
        return;
    }
    m_screenPause = kScreenPause;
    const nlohmann::json ui = Platform::StateReport::Collect()["ui"];
    if (const nlohmann::json* button = WantedButton(ui, WantedButtons())) {
        m_taps.push_back((*button)["name"].get<std::string>());
        Press(CentreOf(*button));
        return;
    }
    // A menu without a start button starts by a horizontal slide on the screen.
    const bool menuWaits = manager.gameState() == GameManager::GameState::InMenu && manager.level() &&
                           !manager.inLoading() && ui.value("panel", nlohmann::json()) == kMainPanel &&
                           ui.value("popup", nlohmann::json()).is_null();
    if (!menuWaits) return;
    Press(glm::vec2(Platform::Screen::width() * 0.3f, Platform::Screen::height() * 0.5f));
    m_slideMoves = kSlideMoves;
}

void AutoPlayer::Ride(GameManager& manager) {
    Level* level = manager.level();
    if (manager.inLoading() || !level) {
        Release();
        return;
    }
    const glm::vec2 centre(Platform::Screen::width() * 0.5f, Platform::Screen::height() * 0.5f);
    PlayerController* rider = level->player.get();
    if (!rider || rider->crashed() || !rider->movingWidth()) return;
    if (!m_pointerDown) {
        Press(centre);
        return;
    }
    if (std::abs(m_pointer.x - centre.x) > centre.x * kReach) {
        // Near the edge of the screen: lift the finger and put it down again in the middle,
        // in the same frame, so the steering loses no frame to it (the checker's ride steers
        // without pause; at a low frame rate two lost frames could miss a gate).
        Release();
        Press(centre);
    }
    if (rider->inAir()) return;

    m_targetOffset = ChooseOffset(*level, *rider);
    const float error = m_targetOffset - rider->movingWidth()->localPosition().x;
    if (std::abs(error) < kOnLane) return;
    // The checker's steering rate, per real second like its frames.
    const float step = LevelRide::kSteerSpeed * Platform::Time::unscaledDeltaTime();
    const float sensitivity = PlayerController::gameConfig().sensivity;
    const float unitsPerPixel = InputControllers::SlideArea::DragToWorld({1.0f, 0.0f}).x;
    if (!(sensitivity > 0.0f) || !(unitsPerPixel > 0.0f)) return;
    DragBy(std::clamp(error, -step, step) / sensitivity / unitsPerPixel);
}

} // namespace Brindo
