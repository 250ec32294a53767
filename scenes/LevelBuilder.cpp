#include "scenes/LevelBuilder.h"

#include <filesystem>
#include <map>

#include "app/ApplicationManager.h"
#include "gameplay/Level.h"
#include "gameplay/rider/PlayerController.h"
#include "gameplay/track/Finisher.h"
#include "gameplay/track/CollectibleManager.h"
#include "gameplay/track/LevelData.h"
#include "gameplay/track/LevelEventTrigger.h"
#include "gameplay/track/LevelGeometry.h"
#include "gameplay/track/LevelLoader.h"
#include "gameplay/track/Portal.h"
#include "gameplay/track/SplineChanger.h"
#include "gameplay/track/SplineConfig.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Files.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "platform/core/Transform.h"
#include "platform/mesh/MeshFilter.h"
#include "platform/mesh/MeshGenerators.h"
#include "platform/mesh/MeshRenderer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/spline/BezierSpline.h"
#include "scenes/RiderTemplate.h"
#include "scenes/TrackTemplates.h"

namespace Brindo {

using Platform::Color;
using Platform::GameObject;
using Platform::MaterialPtr;
using Platform::MeshGenerators;
using Platform::Transform;

namespace {

std::map<std::string, std::shared_ptr<const LevelData>>& Cache() {
    static std::map<std::string, std::shared_ptr<const LevelData>> cache;
    return cache;
}

float StartSpeed() {
    return ApplicationManager::isInitialized() ? float(ApplicationManager::config().game.playerStartSpeed) : 15.0f;
}

MaterialPtr Lit(const Color& color, float gloss = 0.4f) {
    auto material = std::make_shared<Platform::Material>("Lit", "Level");
    material->color(color);
    material->SetFloat("_Glossiness", gloss);
    material->SetFloat("_Specular", 0.4f);
    return material;
}

void Draw(Transform* parent, const char* name, const Platform::MeshPtr& mesh, const MaterialPtr& material,
          const glm::vec3& position, const glm::vec3& scale = glm::vec3(1.0f), const glm::vec3& euler = {}) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->localPosition(position);
    go->transform()->localEulerAngles(euler);
    go->transform()->localScale(scale);
    go->AddComponent<Platform::MeshFilter>()->sharedMesh(mesh);
    go->AddComponent<Platform::MeshRenderer>()->sharedMaterial(material);
}

// An object at a pose with a trigger box (the box's frame is the pose; the collider sits
// over the road).
GameObject* TriggerObject(const std::string& name, Transform* parent, const TriggerBox& box, const RoadPose& pose,
                          const std::string& tag) {
    GameObject* go = GameObject::Create(name, parent);
    go->tag(tag);
    const glm::vec3 lift = pose.up * box.halfExtents.y;
    go->transform()->SetPositionAndRotation(box.center - lift, box.rotation);
    auto* collider = go->AddComponent<Platform::BoxCollider>();
    collider->isTrigger(true);
    collider->center({0.0f, box.halfExtents.y, 0.0f});
    collider->size(2.0f * box.halfExtents);
    return go;
}

// The part of a side's trigger span that lies on the road: (offset from the span's middle, width).
glm::vec2 VisibleSpan(RoadSide side, float width) {
    const glm::vec2 span = LevelGeometry::SideSpan(side, width);
    const float lo = std::max(span.x, -width), hi = std::min(span.y, width);
    return {0.5f * (lo + hi) - 0.5f * (span.x + span.y), hi - lo};
}

void BuildDisplay(Transform* parent, const std::string& kind, const glm::vec3& position, const glm::quat& rotation,
                  GameObject*& out) {
    GameObject* display = GameObject::Create("Display", parent);
    display->transform()->SetPositionAndRotation(position, rotation);
    Transform* t = display->transform();
    if (kind == "gift") {
        const MaterialPtr box = Lit(Color(0.9f, 0.2f, 0.35f), 0.5f);
        const MaterialPtr ribbon = Lit(Color(1.0f, 0.85f, 0.2f), 0.8f);
        Draw(t, "Box", MeshGenerators::Box(), box, {0, 0.45f, 0}, glm::vec3(0.9f));
        Draw(t, "RibbonX", MeshGenerators::Box(), ribbon, {0, 0.45f, 0}, {0.95f, 0.95f, 0.18f});
        Draw(t, "RibbonZ", MeshGenerators::Box(), ribbon, {0, 0.45f, 0}, {0.18f, 0.95f, 0.95f});
        Draw(t, "Bow", MeshGenerators::Torus(0.18f, 0.06f, 16, 8), ribbon, {0, 1.0f, 0}, glm::vec3(1.0f), {90, 0, 0});
    } else {
        const MaterialPtr gold = Lit(Color(1.0f, 0.78f, 0.15f), 0.9f);
        const MaterialPtr base = Lit(Color(0.2f, 0.22f, 0.3f), 0.3f);
        Draw(t, "Base", MeshGenerators::Box(), base, {0, 0.12f, 0}, {0.6f, 0.24f, 0.6f});
        Draw(t, "Stem", MeshGenerators::Cylinder(0.07f, 0.4f, 12), gold, {0, 0.44f, 0});
        Draw(t, "Cup", MeshGenerators::Sphere(0.3f, 16, 10), gold, {0, 0.85f, 0}, {1.0f, 0.9f, 1.0f});
        Draw(t, "HandleL", MeshGenerators::Torus(0.14f, 0.04f, 12, 6), gold, {-0.32f, 0.88f, 0}, glm::vec3(1.0f), {90, 0, 0});
        Draw(t, "HandleR", MeshGenerators::Torus(0.14f, 0.04f, 12, 6), gold, {0.32f, 0.88f, 0}, glm::vec3(1.0f), {90, 0, 0});
    }
    display->SetActive(false); // the level shows it with a pop-in
    out = display;
}

void BuildFinisherDecor(Transform* finisher, const LevelGeometry& geometry, int road, float at) {
    const MaterialPtr arch = Lit(Color(1.0f, 1.0f, 1.0f), 0.6f);
    const MaterialPtr check = Lit(Color(0.1f, 0.1f, 0.12f), 0.2f);
    const float width = geometry.width(road);
    auto archAt = [&](const char* name, float distance) {
        const RoadPose pose = geometry.PoseAt(road, distance);
        GameObject* go = GameObject::Create(name, finisher);
        go->transform()->SetPositionAndRotation(pose.position, pose.rotation);
        Transform* t = go->transform();
        Draw(t, "PostL", MeshGenerators::Box(), arch, {-width - 0.3f, 2.0f, 0}, {0.3f, 4.0f, 0.3f});
        Draw(t, "PostR", MeshGenerators::Box(), arch, {width + 0.3f, 2.0f, 0}, {0.3f, 4.0f, 0.3f});
        for (int i = 0; i < 8; ++i) {
            const float x = -width - 0.3f + (2.0f * width + 0.6f) * (float(i) + 0.5f) / 8.0f;
            Draw(t, "Banner", MeshGenerators::Box(), i % 2 ? check : arch, {x, 4.0f, 0},
                 {(2.0f * width + 0.6f) / 8.0f, 0.6f, 0.12f});
        }
    };
    archAt("Arch", at);
    archAt("FinishLine", geometry.length(road) - 1.0f);
}

Transform* Target(CameraData::Target target, PlayerController* rider) {
    if (!rider) return nullptr;
    switch (target) {
    case CameraData::Target::None: return nullptr;
    case CameraData::Target::Rider: return rider->transform();
    case CameraData::Target::RiderBody: return rider->movingWidth() ? rider->movingWidth() : rider->transform();
    case CameraData::Target::Pelvis:
        return rider->pelvisRigidbody() ? rider->pelvisRigidbody()->transform() : rider->transform();
    }
    return nullptr;
}

Platform::VirtualCamera* BuildCamera(const std::string& name, Transform* parent, const CameraData& data,
                                     const LevelGeometry& geometry, PlayerController* rider) {
    GameObject* go = GameObject::Create(name, parent);
    auto* camera = go->AddComponent<Platform::VirtualCamera>();
    camera->priority(0);
    camera->follow(Target(data.follow, rider));
    camera->followOffset = data.offset;
    camera->followSpace = data.space == CameraData::Space::World    ? Platform::FollowSpace::World
                          : data.space == CameraData::Space::Target ? Platform::FollowSpace::Target
                                                                    : Platform::FollowSpace::TargetYaw;
    camera->followDamping = data.damping;
    camera->lookAt(Target(data.lookAt, rider));
    camera->lookAtOffset = data.lookOffset;
    camera->lookAtDamping = data.lookDamping;
    camera->lens.fieldOfView = data.fov;
    if (data.place) {
        const RoadPose pose = geometry.PoseAt(geometry.level().RoadIndex(data.place->road), data.place->at);
        go->transform()->SetPositionAndRotation(geometry.PointAt(*data.place), pose.rotation);
    } else if (data.position) {
        go->transform()->position(*data.position);
    }
    return camera;
}

std::vector<std::string> LevelFiles() {
    std::vector<std::string> names;
    std::error_code error;
    const std::filesystem::path folder(Platform::Files::Resource("levels"));
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.is_regular_file() && entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    return names;
}

} // namespace

std::shared_ptr<const LevelData> LevelBuilder::Fallback() {
    auto level = std::make_shared<LevelData>();
    level->name = "fallback";
    level->firstRoad = "road";
    RoadData road;
    road.name = "road";
    road.width = 2.5f;
    road.terminus = true;
    road.points = {{{0, 0, 0}, {0, 0, -10}, {0, 0, 10}}, {{0, 0, 60}, {0, 0, -10}, {0, 0, 10}}};
    level->roads.push_back(road);
    level->finisher = TriggerData{"", "road", 40.0f};
    CameraData follow;
    follow.follow = CameraData::Target::Rider;
    follow.lookAt = CameraData::Target::RiderBody;
    follow.lookOffset = {0, 1, 4};
    level->cameras = {follow, follow, follow, follow, follow, follow, {follow, follow}};
    return level;
}

std::shared_ptr<const LevelData> LevelBuilder::Load(const std::string& name) {
    auto& cache = Cache();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    LevelLoader::Result result = LevelLoader::LoadFile(Platform::Files::Resource("levels/" + name + ".json"), StartSpeed());
    std::shared_ptr<const LevelData> level = result.level;
    if (!level) {
        Platform::Log::Error("Level \"" + name + "\" replaced by a plain road: " + result.error);
        level = Fallback();
    }
    cache[name] = level;
    return level;
}

// A straight stretch of road behind the start, so the road doesn't begin right under the
// menu camera. Drawn only: the ride starts at the first road's start.
void BuildLeadIn(Transform* parent, const Platform::BezierSpline& spline, const RoadData& road) {
    constexpr float kLength = 40.0f;
    const glm::vec3 start = spline.GetPoint(0.0f);
    glm::vec3 back = -spline.GetTangent(0.0f);
    back.y = 0.0f;
    if (glm::dot(back, back) < 1e-6f) return;
    back = glm::normalize(back);
    const glm::vec3 side(-back.z, 0.0f, back.x);
    const glm::vec3 end = start + back * kLength;
    const glm::vec3 down(0.0f, -0.01f, 0.0f); // under the road where they overlap
    auto mesh = std::make_shared<Platform::Mesh>();
    mesh->vertices({start - side * road.width + down, start + side * road.width + down,
                    end - side * road.width + down, end + side * road.width + down});
    mesh->uv({{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, -kLength / 8.0f}, {1.0f, -kLength / 8.0f}});
    mesh->triangles({0, 1, 2, 1, 3, 2});
    GameObject* object = GameObject::Create("LeadIn", parent);
    object->layer(15);
    object->AddComponent<Platform::MeshFilter>()->sharedMesh(mesh);
    auto* renderer = object->AddComponent<Platform::MeshRenderer>();
    renderer->sharedMaterial(TrackTemplates::RoadMaterial(road.color.value_or(Color(0.85f, 0.88f, 1.0f)), kLength));
    renderer->castShadows(false);
}


void LevelBuilder::ClearCache() { Cache().clear(); }

void LevelBuilder::Build(GameObject& root, const LevelData& data) {
    const LevelGeometry geometry(data);
    auto* level = root.AddComponent<Level>();
    Transform* top = root.transform();

    // Roads.
    std::vector<Platform::BezierSpline*> splines;
    GameObject* roads = GameObject::Create("Roads", top);
    float lowest = 0.0f;
    for (size_t i = 0; i < data.roads.size(); ++i) {
        const RoadData& road = data.roads[i];
        GameObject* go = GameObject::Create("Road " + road.name, roads->transform());
        auto* spline = go->AddComponent<Platform::BezierSpline>();
        spline->SetPoints(road.points);
        auto* config = go->AddComponent<SplineConfig>();
        config->spline(spline);
        config->allowedWidth = road.width;
        config->terminus = road.terminus;
        config->drawSurface = road.surface;
        config->precisionLevel(road.precision);
        config->roadMaterial(TrackTemplates::RoadMaterial(road.color.value_or(Color(0.85f, 0.88f, 1.0f)),
                                                          geometry.length(int(i))));
        splines.push_back(spline);
        for (const auto& p : road.points) lowest = std::min(lowest, p.position.y);
    }
    level->firstSpline(splines[size_t(data.RoadIndex(data.firstRoad))]);
    BuildLeadIn(top, *splines[size_t(data.RoadIndex(data.firstRoad))],
                data.roads[size_t(data.RoadIndex(data.firstRoad))]);

    // Water far below the roads.
    {
        auto water = std::make_shared<Platform::Material>("Lit", "Water");
        water->color(Color(0.25f, 0.55f, 0.75f));
        water->SetFloat("_Glossiness", 0.8f);
        water->SetFloat("_Specular", 0.6f);
        Draw(top, "Water", MeshGenerators::Box(), water, {0.0f, lowest - 14.0f, 0.0f}, {1600.0f, 0.2f, 1600.0f});
    }

    // Gates.
    GameObject* gates = GameObject::Create("Gates", top);
    for (const GateData& g : data.gates) {
        const int road = data.RoadIndex(g.road);
        const RoadPose pose = geometry.PoseAt(road, g.at);
        const glm::vec2 span = LevelGeometry::SideSpan(g.side, geometry.width(road));
        GameObject* gate = Platform::Templates::Instantiate(TrackTemplates::kGate, gates->transform());
        if (!gate) continue;
        gate->transform()->SetPositionAndRotation(pose.position + pose.right * (0.5f * (span.x + span.y)), pose.rotation);
        const glm::vec2 visible = VisibleSpan(g.side, geometry.width(road));
        TrackTemplates::FitGate(*gate, span.y - span.x, visible.x, visible.y);
        if (auto* portal = gate->GetComponent<Portal>()) {
            portal->type(g.type);
            portal->gain(g.gain);
        }
    }

    // Switches, their points and crash points.
    GameObject* switches = GameObject::Create("Switches", top);
    for (size_t i = 0; i < data.switches.size(); ++i) {
        const SwitchData& s = data.switches[i];
        const int road = data.RoadIndex(s.road);
        const RoadPose pose = geometry.PoseAt(road, s.at);
        const glm::vec2 span = LevelGeometry::SideSpan(s.side, geometry.width(road));
        GameObject* sw = Platform::Templates::Instantiate(TrackTemplates::kSwitch, switches->transform());
        if (!sw) continue;
        sw->name("Switch " + (s.name.empty() ? std::to_string(i) : s.name));
        sw->transform()->SetPositionAndRotation(pose.position + pose.right * (0.5f * (span.x + span.y)), pose.rotation);
        const glm::vec2 visible = VisibleSpan(s.side, geometry.width(road));
        TrackTemplates::FitSwitch(*sw, span.y - span.x, LevelGeometry::kSwitchDepth, visible.x, visible.y);
        auto* changer = sw->GetComponent<SplineChanger>();
        if (!changer) continue;
        changer->newSpline = splines[size_t(data.RoadIndex(s.to))];
        changer->requiredSpeed(s.requiredSpeed);
        if (Transform* point = changer->pointTransform()) point->position(geometry.PointAt(s.point));
        if (s.crashPoint) {
            const int crashRoad = data.RoadIndex(s.crashPoint->road);
            const TriggerBox box = geometry.Box(crashRoad, s.crashPoint->at, RoadSide::Full, LevelGeometry::kTriggerDepth);
            changer->crashPoint(TriggerObject("CrashPoint", sw->transform(), box, geometry.PoseAt(crashRoad, s.crashPoint->at),
                                              "Untagged"));
        }
    }

    // Aerial and landing triggers, effect triggers.
    GameObject* triggers = GameObject::Create("Triggers", top);
    auto plainTrigger = [&](const std::string& name, const std::string& roadName, float at, const std::string& tag) {
        const int road = data.RoadIndex(roadName);
        return TriggerObject(name, triggers->transform(),
                             geometry.Box(road, at, RoadSide::Full, LevelGeometry::kTriggerDepth), geometry.PoseAt(road, at), tag);
    };
    for (const TriggerData& t : data.aerialTriggers) plainTrigger("AerialTrigger", t.road, t.at, "AerialTrigger");
    for (const TriggerData& t : data.landingTriggers) plainTrigger("LandingTrigger", t.road, t.at, "LandingTrigger");
    for (const EventData& e : data.events) {
        GameObject* go = plainTrigger("Event", e.road, e.at, "Untagged");
        auto* trigger = go->AddComponent<LevelEventTrigger>();
        trigger->action = e.action;
        trigger->slownessFactor = e.slowness;
        trigger->slowMoDuration = e.duration;
        trigger->timeToGetBackToNormalSpeed = e.recovery;
    }

    // Pickups.
    GameObject* pickups = GameObject::Create("Pickups", top);
    for (size_t i = 0; i < data.coins.size(); ++i) {
        const CoinRowData& row = data.coins[i];
        GameObject* go = GameObject::Create("Coins " + (row.name.empty() ? std::to_string(i) : row.name), pickups->transform());
        GameObject* rowSpline = GameObject::Create("Row", go->transform());
        auto* spline = rowSpline->AddComponent<Platform::BezierSpline>();
        const Platform::BezierCurve curve = geometry.RowCurve(row);
        spline->SetPoints(curve.points());
        auto* manager = go->AddComponent<CollectibleManager>();
        manager->spline(spline);
        manager->numberOfCollectible(row.count);
        manager->collectiblePrefab(std::string(TrackTemplates::kCoin));
    }
    for (const KeyData& key : data.keys) {
        const RoadPose pose = geometry.PoseAt(data.RoadIndex(key.place.road), key.place.at);
        Platform::Templates::Instantiate(TrackTemplates::kKey, geometry.PointAt(key.place), pose.rotation, pickups->transform());
    }

    // The finisher.
    if (data.finisher) {
        const int road = data.RoadIndex(data.finisher->road);
        GameObject* go = GameObject::Create("Finisher", top);
        level->finisher(go->AddComponent<Finisher>());
        BuildFinisherDecor(go->transform(), geometry, road, data.finisher->at);
        GameObject* start = TriggerObject("FinisherStart", go->transform(),
                                          geometry.Box(road, data.finisher->at, RoadSide::Full, LevelGeometry::kTriggerDepth),
                                          geometry.PoseAt(road, data.finisher->at), "Untagged");
        start->AddComponent<LevelEventTrigger>()->action = LevelEventTrigger::Action::StartFinisher;
    }

    // The rider, at the start of the first road.
    PlayerController* rider = nullptr;
    const RoadPose startPose = geometry.PoseAt(data.RoadIndex(data.firstRoad), 0.0f);
    if (GameObject* go = Platform::Templates::Instantiate(RiderTemplate::kName, startPose.position, startPose.rotation, top)) {
        rider = go->GetComponent<PlayerController>();
        level->player = rider;
    }

    // Cameras.
    GameObject* cameras = GameObject::Create("Cameras", top);
    Transform* c = cameras->transform();
    const CameraSetData& shots = data.cameras;
    level->startVirtualCamera(BuildCamera("StartCamera", c, shots.start, geometry, rider));
    level->levelVirtualCamera(BuildCamera("RideCamera", c, shots.ride, geometry, rider));
    level->finisherVirtualCamera(BuildCamera("FinisherCamera", c, shots.finisher, geometry, rider));
    level->levelWonVirtualCamera(BuildCamera("WonCamera", c, shots.won, geometry, rider));
    level->levelFailedVirtualCamera(BuildCamera("FailedCamera", c, shots.failed, geometry, rider));
    level->closeUpVirtualCamera(BuildCamera("CloseUpCamera", c, shots.closeUp, geometry, rider));
    for (size_t i = 0; i < shots.captures.size(); ++i)
        level->captureLevelVCameras.push_back(BuildCamera("CaptureCamera " + std::to_string(i), c, shots.captures[i], geometry, rider));

    // The display object shown in the menu.
    if (data.display) {
        const RoadPose pose = geometry.PoseAt(data.RoadIndex(data.display->place.road), data.display->place.at);
        GameObject* display = nullptr;
        BuildDisplay(top, data.display->kind, geometry.PointAt(data.display->place),
                     pose.rotation * glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0)), display);
        level->fakeUpgrader(display);
    }
}

void LevelBuilder::Register() {
    TrackTemplates::Register();
    for (const std::string& name : LevelFiles()) {
        Platform::Templates::Register(name, [name](GameObject& root) {
            const std::shared_ptr<const LevelData> level = Load(name);
            Build(root, *level);
        });
    }
}

void RegisterLevelTemplates() { LevelBuilder::Register(); }

} // namespace Brindo
