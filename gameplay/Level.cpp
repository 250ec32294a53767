/*
 * Runs a level by events: Awake() subscribes, Start() readies the rider and the start camera, and
 * level start, revive and level end then switch the live camera and pass work on to the rider.
 * StartFinisher() does the same for the finisher. Camera switches here go through MakeLive() to
 * the game manager, which holds the current camera. Slow motion changes the global time settings
 * instead: m_slowMotionRunning marks them as changed and m_normalFixedDeltaTime keeps the step to
 * restore.
 */
#include "gameplay/Level.h"

#include "app/ApplicationManager.h"
#include "app/DelayedActionManager.h"
#include "gameplay/CameraLink.h"
#include "gameplay/GameManager.h"
#include "gameplay/Tags.h"
#include "gameplay/rider/PlayerController.h"
#include "platform/mesh/Renderer.h" // before Collectible.h, which reads its renderer handle inline
#include "gameplay/track/CollectibleKey.h"
#include "gameplay/track/CollectibleSoftCurrency.h"
#include "gameplay/track/Finisher.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/spline/BezierSpline.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"

namespace Brindo {

using Platform::VirtualCamera;

Level::Level() = default;
Level::~Level() = default;

void Level::startVirtualCamera(VirtualCamera* camera) { m_startVirtualCamera = camera; }
void Level::levelVirtualCamera(VirtualCamera* camera) { m_levelVirtualCamera = camera; }
void Level::finisherVirtualCamera(VirtualCamera* camera) { m_finisherVirtualCamera = camera; }
void Level::levelWonVirtualCamera(VirtualCamera* camera) { m_levelWonVirtualCamera = camera; }
void Level::levelFailedVirtualCamera(VirtualCamera* camera) { m_levelFailedVirtualCamera = camera; }
void Level::closeUpVirtualCamera(VirtualCamera* camera) { m_closeUpVirtualCamera = camera; }
void Level::finisher(Finisher* value) { m_finisher = value; }
void Level::firstSpline(Platform::BezierSpline* spline) { m_firstSpline = spline; }
void Level::fakeUpgrader(Platform::GameObject* object) { m_fakeUpgrader = object; }

VirtualCamera* Level::startVirtualCamera() const { return m_startVirtualCamera.get(); }
VirtualCamera* Level::levelVirtualCamera() const { return m_levelVirtualCamera.get(); }
VirtualCamera* Level::finisherVirtualCamera() const { return m_finisherVirtualCamera.get(); }
VirtualCamera* Level::levelWonVirtualCamera() const { return m_levelWonVirtualCamera.get(); }
VirtualCamera* Level::levelFailedVirtualCamera() const { return m_levelFailedVirtualCamera.get(); }
VirtualCamera* Level::closeUpVirtualCamera() const { return m_closeUpVirtualCamera.get(); }
Finisher* Level::finisher() const { return m_finisher.get(); }
Platform::BezierSpline* Level::firstSpline() const { return m_firstSpline.get(); }
Platform::GameObject* Level::fakeUpgrader() const { return m_fakeUpgrader.get(); }

std::string Level::displayedName() const {
    // Before the application is initialized there is no progress to read, so the name is "LEVEL
    // 0"; with 7 levels done it is "LEVEL 7".
    const int done = ApplicationManager::isInitialized() ? ApplicationManager::datas().totalLevelDoneCount() : 0;
    return "LEVEL " + std::to_string(done);
}

void Level::Awake() {
    // The handlers capture this, so each subscription is held in a member and cancelled in
    // OnDestroy(); an event raised later must not reach a level that is gone.
    m_onLevelStart = GameManager::onLevelStart.Subscribe([this] { StartGame(); });
    m_onLevelEnd = GameManager::onLevelEnd.Subscribe([this](bool isWin) { OnLevelEnd(isWin); });
    m_onRevive = GameManager::onRevive.Subscribe([this] { OnRevive(); });
    m_onSoftCurrency = CollectibleSoftCurrency::onSoftCurrencyCollected.Subscribe([this] { OnSoftCurrencyCollected(); });
    m_onKey = CollectibleKey::onKeyCollected.Subscribe([this] { OnKeyCollected(); });
}

void Level::OnDestroy() {
    m_onLevelStart.Cancel();
    m_onLevelEnd.Cancel();
    m_onRevive.Cancel();
    m_onSoftCurrency.Cancel();
    m_onKey.Cancel();
    // A slow motion cut short by the level going must not leave the game slowed down.
    if (m_slowMotionRunning) {
        // The tweens go first, since one still running would write its own values over the
        // restored ones.
        Platform::Tweens::Kill(this);
        Platform::Time::timeScale(1.0f);
        Platform::Time::fixedDeltaTime(m_normalFixedDeltaTime);
        m_slowMotionRunning = false;
    }
}

void Level::OnSoftCurrencyCollected() {
    // The gain per pickup comes from the configuration: at a gain of 5, three pickups add 15.
    // Before initialization the pickup adds nothing.
    if (ApplicationManager::isInitialized()) softCurrencyCollected += ApplicationManager::config().meta.softGainPerCollectible;
}

void Level::OnKeyCollected() { ++keyCollected; }

void Level::Start() {
    if (Platform::GameObject* upgrader = m_fakeUpgrader.get()) {
        // Shown at zero size, then grown to full size in 0.2 s; StartGame() hides it again.
        upgrader->SetActive(true);
        upgrader->transform()->localScale(glm::vec3(0.0f));
        Platform::TransformTweens::Scale(*upgrader->transform(), 1.0f, 0.2f);
    }
    if (PlayerController* rider = player.get()) rider->Init(m_firstSpline.get());
    MakeLive(m_startVirtualCamera.get());
}

void Level::StartGame() {
    if (Platform::GameObject* upgrader = m_fakeUpgrader.get()) {
        // Play may begin within those 0.2 s, so the growth is stopped before the object is hidden.
        Platform::Tweens::Kill(upgrader->transform());
        upgrader->SetActive(false);
    }
    SetGameVirtualCamera();
    // The rider is activated at once only when no camera blend is under way; otherwise the
    // coroutine holds it back until the blend ends.
    if (CameraLink::MainBrainIsBlending()) {
        StartCoroutine(ActivateAfterBlendCR());
    } else if (PlayerController* rider = player.get()) {
        rider->Activate();
    }
}

Platform::Coroutine Level::ActivateAfterBlendCR() {
    co_await Platform::WaitWhile{[] { return CameraLink::MainBrainIsBlending(); }};
    // The rider is looked up after the wait, not carried across it, because the wait can span many
    // frames.
    if (PlayerController* rider = player.get()) rider->Activate();
}

void Level::OnRevive() {
    if (PlayerController* rider = player.get()) rider->Revive();
    SetGameVirtualCamera();
}

void Level::StartFinisher() {
    // The state changes before the finisher starts, so whatever that sets off already finds the
    // game in InFinisher.
    if (GameManager* manager = GameManager::Instance()) manager->gameState(GameManager::GameState::InFinisher);
    MakeLive(m_finisherVirtualCamera.get());
    if (Finisher* f = m_finisher.get()) f->StartFinisher();
}

void Level::OnLevelEnd(bool isWin) { MakeLive(isWin ? m_levelWonVirtualCamera.get() : m_levelFailedVirtualCamera.get()); }

void Level::SetGameVirtualCamera() {
    MakeLive(m_levelVirtualCamera.get());
    const Platform::LayerMask mask = m_inGameCameraMask;
    // The mask is copied into the action, which therefore needs nothing from this level when it
    // runs 0.2 s later.
    DelayedActionManager::New([mask] { CameraLink::SetMainCullingMask(mask); }, 0.2f);
}

void Level::CloseUpCam() {
    // The landing is chosen once, as the shot begins. NextLanding() gives null when there is no
    // rider, no trigger object or no landing within reach.
    if (VirtualCamera* stunt = m_closeUpVirtualCamera.get()) stunt->frameAlso(NextLanding());
    MakeLive(m_closeUpVirtualCamera.get());
}

Platform::Transform* Level::NextLanding() const {
    PlayerController* rider = player.get();
    if (!rider) return nullptr;
    const glm::vec3 at = rider->transform()->position(), ahead = rider->transform()->forward();
    Platform::Transform* nearest = nullptr;
    // Starting at the reach makes it the limit as well: only a distance strictly below 60 can win.
    // With landings 45 and 30 ahead and one 20 behind, the one at 30 is chosen.
    float best = kLandingReach;
    const Platform::Transform* triggers = transform()->Find(kTriggersName);
    if (!triggers) return nullptr;
    for (Platform::Transform* t : triggers->children()) {
        if (!t->gameObject()->CompareTag(Tags::kLandingTrigger)) continue;
        const glm::vec3 to = t->position() - at;
        // A dot product of zero or less means the landing is beside or behind the rider.
        if (glm::dot(to, ahead) <= 0.0f) continue;
        if (const float d = glm::length(to); d < best) {
            best = d;
            nearest = t;
        }
    }
    return nearest;
}

void Level::UnCloseUpCam() {
    GameManager* manager = GameManager::Instance();
    // Without the test for a close-up camera, a missing one would compare equal to a null current
    // camera and the ride camera would be made live.
    if (!manager || !m_closeUpVirtualCamera) return;
    // Any other live camera, such as the finisher's or an end shot, is left alone.
    if (manager->currentVirtualCamera() == m_closeUpVirtualCamera.get()) MakeLive(m_levelVirtualCamera.get());
}

void Level::StartSlowMotionEffect(float slownessFactor, float slowMoDuration, float timeToGetBackToNormalSpeed) {
    // A time scale already below 1, whoever set it, also blocks the effect, so it can't stack on
    // another slowdown or a pause. The flag covers the rest, including factors below 1, which
    // raise the scale.
    if (Platform::Time::timeScale() < 1.0f || m_slowMotionRunning) return;
    // Written as a negated comparison so that NaN is refused along with zero and negative factors;
    // SlowMotionCR() divides by this value.
    if (!(slownessFactor > 0.0f)) {
        Platform::Log::Warning("Level - slow motion factor must be above 0; ignored");
        return;
    }
    StartCoroutine(SlowMotionCR(slownessFactor, slowMoDuration, timeToGetBackToNormalSpeed));
}

Platform::Coroutine Level::SlowMotionCR(float slownessFactor, float slowMoDuration, float timeToGetBackToNormalSpeed) {
    const float f = slownessFactor;
    m_slowMotionRunning = true;
    // Saved before the change, so OnDestroy() can put it back exactly if the effect is cut short.
    m_normalFixedDeltaTime = Platform::Time::fixedDeltaTime();
    Platform::Time::timeScale(1.0f / f);
    // The physics step shrinks with the time scale, which keeps the number of steps per real
    // second unchanged. At a factor of 4, a step of 0.02 becomes 0.005 while time runs at 0.25.
    Platform::Time::fixedDeltaTime(m_normalFixedDeltaTime / f);
    // The wait counts scaled time, hence the division: for a factor of 4 and 2 real seconds it is
    // 0.5 scaled seconds, which take 2 real ones at scale 0.25.
    co_await Platform::WaitForSeconds{slowMoDuration / f};
    const float back = timeToGetBackToNormalSpeed / f;
    Platform::Tweens::To([] { return Platform::Time::timeScale(); }, [](float v) { Platform::Time::timeScale(v); },
                         1.0f, back)
        .SetTarget(this)
        .OnComplete([this] { m_slowMotionRunning = false; });
    // The end value is the shortened step times the factor, which is the normal step again. Both
    // tweens have this level as target, so the single Kill in OnDestroy() stops the pair.
    Platform::Tweens::To([] { return Platform::Time::fixedDeltaTime(); },
                         [](float v) { Platform::Time::fixedDeltaTime(v); }, Platform::Time::fixedDeltaTime() * f, back)
        .SetTarget(this);
}

void Level::StartButton() {
    if (PlayerController* rider = player.get()) {
        if (Platform::ParticleSystem* effect = rider->particleSys()) effect->Play(true);
    }
    ApplicationManager::RemoveSoftCurrency(100);
}

void Level::MakeLive(VirtualCamera* camera) {
    // A shot the level doesn't have leaves the current camera live, so callers pass their
    // references unchecked.
    if (!camera) return;
    if (GameManager* manager = GameManager::Instance()) manager->SetCurrentVirtualCamera(camera);
}

} // namespace Brindo
