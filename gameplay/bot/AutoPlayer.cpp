#include "gameplay/bot/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/ApplicationManager.h"
#include "gameplay/CameraLink.h"
#include "gameplay/GameManager.h"
#include "gameplay/Level.h"
#include "gameplay/rider/PlayerController.h"
#include "gameplay/track/Collectible.h"
#include "gameplay/track/Portal.h"
#include "gameplay/track/SplineConfig.h"
#include "platform/camera/Screen.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/spline/BezierSpline.h"
#include "platform/spline/BezierWalker.h"
#include "platform/ui/Input.h"

namespace Brindo {
namespace {

constexpr int kPointerId = 0;
constexpr float kGateLookAhead = 45.0f;   // world units along the road
constexpr float kPickupLookAhead = 12.0f;
constexpr float kSideBySide = 3.0f;       // gates this close along the road are one choice
constexpr float kPassed = 2.5f;           // a gate this far behind may still touch the rider
constexpr float kMaxPixelsPerFrame = 90.0f;
constexpr float kEdgeMargin = 0.15f;

// Where a point lies relative to a road: distance along it and sideways offset (+ right).
struct OnRoad {
    float along = 0.0f;
    float side = 0.0f;
    float off = 0.0f; // distance from the road's plane point, ignoring the sideways offset
};

OnRoad Project(const Platform::BezierSpline& spline, const glm::vec3& p) {
    float t = 0.0f;
    const glm::vec3 nearest = spline.FindNearestPointTo(p, t, 100);
    glm::vec3 tangent = spline.GetTangent(t);
    tangent.y = 0.0f;
    const float len = glm::length(tangent);
    const glm::vec3 forward = len > 1e-6f ? tangent / len : glm::vec3(0, 0, 1);
    const glm::vec3 right(forward.z, 0.0f, -forward.x);
    const glm::vec3 d = p - nearest;
    OnRoad r;
    r.along = t * spline.length();
    r.side = glm::dot(d, right);
    r.off = glm::length(d - right * r.side);
    return r;
}

} // namespace

AutoPlayer* AutoPlayer::Install(bool steerRider, int levels, Choice gateChoice) {
    Platform::GameObject* go = Platform::GameObject::Create("AutoPlayer");
    Platform::GameObject::DontDestroyOnLoad(go);
    auto* bot = go->AddComponent<AutoPlayer>();
    bot->steer = steerRider;
    bot->levelsToFinish = levels;
    bot->choice = gateChoice;
    return bot;
}

void AutoPlayer::Awake() {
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
    if (m_pointerDown) Platform::UI::Input::PointerCancel(kPointerId);
}

void AutoPlayer::Press(const glm::vec2& position) {
    m_pointer = position;
    m_pointerDown = true;
    Platform::UI::Input::PointerDown(kPointerId, position);
}

void AutoPlayer::Release() {
    if (!m_pointerDown) return;
    m_pointerDown = false;
    Platform::UI::Input::PointerUp(kPointerId, m_pointer);
}

void AutoPlayer::DragBy(float pixels) {
    m_pointer.x += pixels;
    Platform::UI::Input::PointerMove(kPointerId, m_pointer);
}

float AutoPlayer::ChooseOffset(const Level& level, const PlayerController& rider) const {
    const Platform::BezierSpline* spline = rider.currentSpline();
    const Platform::BezierWalker* walker = rider.walker();
    const Platform::Transform* moving = rider.movingWidth();
    if (!spline || !walker || !moving) return 0.0f;
    const float current = moving->localPosition().x;
    const SplineConfig* road = rider.currentSplineConfig();
    const float allowed = road ? road->allowedWidth : 2.0f;
    const float here = walker->normalizedT() * spline->length();
    const float limit = std::max(0.0f, allowed - kEdgeMargin);

    struct Option {
        float along, side, speed;
    };
    static thread_local std::vector<Option> gates;
    gates.clear();
    float nearest = kGateLookAhead + kPassed;
    level.gameObject()->GetComponentsInChildren(m_gates);
    for (const Portal* gate : m_gates) {
        if (gate->used) continue;
        const OnRoad at = Project(*spline, gate->transform()->position());
        if (at.off > 1.5f || std::abs(at.side) > allowed + 1.0f) continue;
        const float ahead = at.along - here;
        if (ahead < -kPassed || ahead > kGateLookAhead) continue;
        gates.push_back({ahead, at.side, gate->CalculateSpeed(rider.speed())});
        nearest = std::min(nearest, ahead);
    }
    if (!gates.empty()) {
        std::erase_if(gates, [&](const Option& o) { return o.along > nearest + kSideBySide; });
        // A lone gate can be passed by: the other half of the road keeps the speed.
        if (gates.size() == 1) {
            const float side = gates[0].side;
            const bool alreadyClear = (side >= 0.0f) != (current >= 0.0f) && std::abs(current) > 0.5f;
            const float clear = alreadyClear ? current : (side >= 0.0f ? -limit * 0.6f : limit * 0.6f);
            gates.push_back({gates[0].along, clear, rider.speed()});
        }
        const Option* pick = &gates[0];
        for (const Option& o : gates) {
            const bool better = choice == Choice::Best ? o.speed > pick->speed : o.speed < pick->speed;
            const bool tie = o.speed == pick->speed && std::abs(o.side - current) < std::abs(pick->side - current);
            if (better || tie) pick = &o;
        }
        return std::clamp(pick->side, -limit, limit);
    }

    // No gate near: the closest pickup ahead, else stay.
    float bestAhead = kPickupLookAhead;
    float target = current;
    level.gameObject()->GetComponentsInChildren(m_pickups);
    for (const Collectible* pickup : m_pickups) {
        if (pickup->collected()) continue;
        const OnRoad at = Project(*spline, pickup->transform()->position());
        if (at.off > 2.5f || std::abs(at.side) > allowed) continue;
        const float ahead = at.along - here;
        if (ahead < 0.5f || ahead > bestAhead) continue;
        bestAhead = ahead;
        target = at.side;
    }
    return std::clamp(target, -limit, limit);
}

void AutoPlayer::Update() {
    if (Platform::SceneManager::GetActiveScene().name == "InitScene") return;
    if (!steer) return;
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    const glm::vec2 centre(Platform::Screen::width() * 0.5f, Platform::Screen::height() * 0.5f);
    const GameManager::GameState state = manager->gameState();
    Level* level = manager->level();

    if (state == GameManager::GameState::EndGame || manager->inLoading() || !level) {
        Release();
        return;
    }
    if (state == GameManager::GameState::InMenu) {
        // A fresh press starts the level.
        if (m_pointerDown) Release();
        else Press(centre);
        return;
    }
    PlayerController* rider = level->player.get();
    if (!rider || rider->crashed() || !rider->movingWidth()) return;
    if (!m_pointerDown) {
        Press(centre);
        return;
    }
    if (std::abs(m_pointer.x - centre.x) > centre.x * 0.7f) {
        // Near the edge of the screen: lift the finger and put it down again in the middle.
        Release();
        return;
    }
    if (rider->inAir()) return;

    m_targetOffset = ChooseOffset(*level, *rider);
    const float error = m_targetOffset - rider->movingWidth()->localPosition().x;
    if (std::abs(error) < 0.02f) return;
    const float sensitivity = ApplicationManager::isInitialized() ? ApplicationManager::config().game.sensivity : 0.4f;
    const float unitsPerPixel = 2.0f * CameraLink::MainOrthographicSize() / float(Platform::Screen::height());
    if (sensitivity <= 0.0f || unitsPerPixel <= 0.0f) return;
    const float pixels = std::clamp(error / sensitivity / unitsPerPixel, -kMaxPixelsPerFrame, kMaxPixelsPerFrame);
    DragBy(pixels);
}

} // namespace Brindo
