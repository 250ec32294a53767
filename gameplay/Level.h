#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/math/LayerMask.h"

namespace Platform {
class VirtualCamera;
class BezierSpline;
class GameObject;
class Transform;
} // namespace Platform

namespace Brindo {

class Finisher;
class PlayerController;
struct LevelData;

// The root component of one level copy: prepares the rider on the first road, switches the
// live camera through the phases of play, counts the pickups of this play and offers a slow
// motion and a close-up camera.
class Level : public Platform::Behaviour {
public:
    // Names of the shots' objects, by which blends between them are chosen.
    static constexpr std::string_view kRideCameraName = "RideCamera";
    static constexpr std::string_view kCloseUpCameraName = "CloseUpCamera";
    // The object holding the level's trigger volumes (jumps, landings, events).
    static constexpr std::string_view kTriggersName = "Triggers";

    Level();
    ~Level() override;

    // Authored references, set by the level builder before the level activates.
    void startVirtualCamera(Platform::VirtualCamera* camera);
    void levelVirtualCamera(Platform::VirtualCamera* camera);
    void finisherVirtualCamera(Platform::VirtualCamera* camera);
    void levelWonVirtualCamera(Platform::VirtualCamera* camera);
    void levelFailedVirtualCamera(Platform::VirtualCamera* camera);
    void closeUpVirtualCamera(Platform::VirtualCamera* camera);
    void finisher(Finisher* value);
    void firstSpline(Platform::BezierSpline* spline);
    void fakeUpgrader(Platform::GameObject* object);
    void inGameCameraMask(Platform::LayerMask mask) { m_inGameCameraMask = mask; }
    // The records the level was built from (none for a level put together by hand).
    void levelData(std::shared_ptr<const LevelData> data) { m_levelData = std::move(data); }
    const std::shared_ptr<const LevelData>& levelData() const { return m_levelData; }

    Platform::VirtualCamera* startVirtualCamera() const;
    Platform::VirtualCamera* levelVirtualCamera() const;
    Platform::VirtualCamera* inGameVirtualCamera() const { return levelVirtualCamera(); }
    Platform::VirtualCamera* finisherVirtualCamera() const;
    Platform::VirtualCamera* levelWonVirtualCamera() const;
    Platform::VirtualCamera* levelFailedVirtualCamera() const;
    Platform::VirtualCamera* closeUpVirtualCamera() const;
    Finisher* finisher() const;
    Platform::BezierSpline* firstSpline() const;
    Platform::GameObject* fakeUpgrader() const;
    Platform::LayerMask inGameCameraMask() const { return m_inGameCameraMask; }

    // Extra shots; the rider's crash makes element 1 live.
    std::vector<Platform::Ref<Platform::VirtualCamera>> captureLevelVCameras;
    Platform::Ref<PlayerController> player;

    int32_t softCurrencyCollected = 0;
    int32_t keyCollected = 0;

    // "LEVEL " and the count of levels done.
    std::string displayedName() const;

    void Awake() override;
    void OnDestroy() override;
    virtual void OnSoftCurrencyCollected();
    virtual void OnKeyCollected();
    void Start() override;
    virtual void StartGame();
    virtual void OnRevive();
    void Update() override {}
    void FixedUpdate() override {}
    virtual void StartFinisher();
    virtual void OnLevelEnd(bool isWin);

    // Makes the ride camera live; 0.2 s later the main camera takes the in-game culling mask.
    void SetGameVirtualCamera();
    // The stunt shot, which keeps the landing ahead in the picture with the rider.
    void CloseUpCam();
    // Back to the ride camera when the close-up is live.
    void UnCloseUpCam();
    // Time scale 1/f for `slowMoDuration` real seconds, then back to normal over
    // `timeToGetBackToNormalSpeed` real seconds. Ignored while a slow motion runs.
    void StartSlowMotionEffect(float slownessFactor, float slowMoDuration, float timeToGetBackToNormalSpeed);
    // Plays the rider's particle effect and takes 100 coins.
    void StartButton();

    bool slowMotionRunning() const { return m_slowMotionRunning; }

private:
    // The nearest landing ahead of the rider, within reach.
    static constexpr float kLandingReach = 60.0f;
    Platform::Transform* NextLanding() const;
    Platform::Coroutine ActivateAfterBlendCR();
    Platform::Coroutine SlowMotionCR(float slownessFactor, float slowMoDuration, float timeToGetBackToNormalSpeed);
    void MakeLive(Platform::VirtualCamera* camera);

    Platform::Ref<Platform::VirtualCamera> m_startVirtualCamera;
    Platform::Ref<Platform::VirtualCamera> m_levelVirtualCamera;
    Platform::Ref<Platform::VirtualCamera> m_finisherVirtualCamera;
    Platform::Ref<Platform::VirtualCamera> m_levelWonVirtualCamera;
    Platform::Ref<Platform::VirtualCamera> m_levelFailedVirtualCamera;
    Platform::Ref<Platform::VirtualCamera> m_closeUpVirtualCamera;
    Platform::Ref<Finisher> m_finisher;
    Platform::Ref<Platform::BezierSpline> m_firstSpline;
    Platform::Ref<Platform::GameObject> m_fakeUpgrader;
    Platform::LayerMask m_inGameCameraMask = Platform::LayerMask::Everything();
    std::shared_ptr<const LevelData> m_levelData;

    Platform::Subscription m_onLevelStart, m_onLevelEnd, m_onRevive, m_onSoftCurrency, m_onKey;
    bool m_slowMotionRunning = false;
    float m_normalFixedDeltaTime = 0.0f;
};

} // namespace Brindo
