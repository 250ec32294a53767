#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "GameplayFixture.h"
#include "app/AnimationManager.h"
#include "app/DelayedActionManager.h"
#include "gameplay/GameManager.h"
#include "gameplay/Level.h"
#include "gameplay/input/SlideArea.h"
#include "gameplay/rider/PlayerController.h"
#include "gameplay/rider/Ragdoll.h"
#include "gameplay/track/SplineConfig.h"
#include "platform/animation/Animator.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Templates.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/spline/BezierSpline.h"
#include "platform/spline/BezierWalker.h"
#include "platform/text/TextLabel3D.h"
#include "scenes/RiderTemplate.h"

// A loaded level holding the real rider template on a road chosen by the test (straight
// along +z by default), with a ride, a close-up and two extra cameras, a game manager and the
// scene's animation and delayed-action managers.
class RiderFixture : public GameplayFixture {
protected:
    static constexpr const char* kLevel = "RiderTestLevel";

    ~RiderFixture() override {
        // The level's builder points at this fixture: leave a harmless one behind.
        Platform::Templates::Register(kLevel, [](Platform::GameObject&) {});
    }

    // The road the level's rider starts on, in world points with automatic handles.
    std::vector<glm::vec3> roadPoints{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 50.0f}, {0.0f, 0.0f, 100.0f}};
    // Explicit Bezier points instead (used when not empty).
    std::vector<Platform::BezierPoint> roadCurve;
    bool terminus = true;
    float allowedWidth = 2.0f;

    void LoadLevel() {
        BootApp([](Brindo::GameConfig&, Brindo::GameAssets& a) { a.gameLevels = {kLevel}; });
        Brindo::RiderTemplate::Register();
        Platform::Templates::Register(kLevel, [this](Platform::GameObject& root) { BuildLevel(root); });
        auto* services = Platform::GameObject::Create("Services");
        services->AddComponent<Brindo::DelayedActionManager>();
        services->AddComponent<Brindo::AnimationManager>();
        manager = Platform::GameObject::Create("GameManager")->AddComponent<Brindo::GameManager>();
        ASSERT_TRUE(app->StepUntil([this] { return manager->level() != nullptr; }, 10));
        app->Step(1);
        level = manager->level();
        rider = level->player.get();
        ASSERT_NE(rider, nullptr);
        endings = Brindo::GameManager::onLevelEnd.Subscribe([this](bool won) { results.push_back(won); });
    }

    // Loads the level and starts the ride.
    void StartRide() {
        LoadLevel();
        manager->StartGame();
    }

    // The first time loads the level, later times replace it with a fresh copy (built from
    // the fixture's current settings); then starts the ride when asked.
    void Play(bool start) {
        if (!manager) {
            LoadLevel();
        } else {
            manager->RemoveCurrentLevel();
            manager->gameState(Brindo::GameManager::GameState::InMenu);
            results.clear();
            app->Step(2);
            manager->LoadLevelWithIndex(0);
            ASSERT_TRUE(app->StepUntil([this] { return manager->level() != nullptr; }, 10));
            app->Step(1);
            level = manager->level();
            rider = level->player.get();
        }
        if (start) manager->StartGame();
    }

    // Builds a road object with its configuration under `parent`.
    Platform::BezierSpline* Road(Platform::Transform* parent, const std::string& name,
                                 const std::vector<glm::vec3>& points, bool last, float width) {
        auto* go = Platform::GameObject::Create(name, parent);
        auto* spline = go->AddComponent<Platform::BezierSpline>();
        std::vector<Platform::BezierPoint> bezier;
        for (const glm::vec3& p : points) bezier.push_back({p, glm::vec3(0.0f), glm::vec3(0.0f)});
        spline->SetPoints(bezier);
        spline->localCurve().SetAutoHandles();
        auto* config = go->AddComponent<Brindo::SplineConfig>();
        config->terminus = last;
        config->allowedWidth = width;
        config->precisionLevel(8);
        return spline;
    }

    Platform::VirtualCamera* Camera(Platform::Transform* parent, const char* name) {
        auto* vc = Platform::GameObject::Create(name, parent)->AddComponent<Platform::VirtualCamera>();
        vc->priority(0);
        return vc;
    }

    void BuildLevel(Platform::GameObject& root) {
        auto* lvl = root.AddComponent<Brindo::Level>();
        road = Road(root.transform(), "Road", roadPoints, terminus, allowedWidth);
        if (!roadCurve.empty()) road->SetPoints(roadCurve);
        lvl->firstSpline(road);
        lvl->startVirtualCamera(Camera(root.transform(), "Start"));
        rideCamera = Camera(root.transform(), "Ride");
        lvl->levelVirtualCamera(rideCamera);
        closeUpCamera = Camera(root.transform(), "CloseUp");
        lvl->closeUpVirtualCamera(closeUpCamera);
        for (const char* name : {"Capture0", "Capture1"})
            lvl->captureLevelVCameras.emplace_back(Camera(root.transform(), name));
        Platform::GameObject* riderObject = Platform::Templates::Instantiate(Brindo::RiderTemplate::kName, root.transform());
        lvl->player = riderObject->GetComponent<Brindo::PlayerController>();
    }

    // A trigger volume across the road at distance z (world), tagged `tag`.
    Platform::GameObject* Volume(std::string_view tag, float z, float x = 0.0f, float width = 8.0f) {
        auto* go = Platform::GameObject::Create(std::string(tag) + "Volume");
        go->tag(tag);
        go->transform()->position({x, 1.0f, z});
        auto* box = go->AddComponent<Platform::BoxCollider>();
        box->isTrigger(true);
        box->size({width, 3.0f, 0.4f});
        return go;
    }

    // Steps until the rider's root has passed world z (or `maxSeconds` go by).
    bool RideTo(float z, double maxSeconds = 20.0) {
        return app->StepUntil([&] { return rider->transform()->position().z >= z; }, int(maxSeconds * 60.0));
    }

    Platform::Transform* Find(std::string_view path) const { return rider->transform()->Find(path); }
    Platform::Transform* ModelPart(std::string_view path) const {
        return Find(Brindo::RiderTemplate::kModel)->Find(path);
    }

    Brindo::GameManager* manager = nullptr;
    Brindo::Level* level = nullptr;
    Brindo::PlayerController* rider = nullptr;
    Platform::BezierSpline* road = nullptr;
    Platform::VirtualCamera* rideCamera = nullptr;
    Platform::VirtualCamera* closeUpCamera = nullptr;
    std::vector<bool> results; // onLevelEnd values, in order
    Platform::Subscription endings;
};
