/*
 * Turns a level's JSON records into a tree of game objects. Register gives each level file a
 * template; when one is instantiated, Load fetches the records from the cache or the file, with a
 * plain road in place of a file that fails, and Build runs the phases in turn. The phases share a
 * Site: the roads fill in the splines that the switches point to, the water sets the height the
 * cameras stay above, and the rider must exist before the cameras can follow it. Changing their
 * order means checking what each reads from the Site.
 */
#include "scenes/LevelBuilder.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string_view>

#include "app/ApplicationManager.h"
#include "gameplay/Level.h"
#include "gameplay/SpeedView.h"
#include "gameplay/Tags.h"
#include "gameplay/Water.h"
#include "gameplay/rider/PlayerController.h"
#include "gameplay/rider/RoadAhead.h"
#include "gameplay/track/CollectibleManager.h"
#include "gameplay/track/Finisher.h"
#include "gameplay/track/LevelData.h"
#include "gameplay/track/LevelEventTrigger.h"
#include "gameplay/track/LevelGeometry.h"
#include "gameplay/track/LevelLoader.h"
#include "gameplay/track/LevelRoutes.h"
#include "gameplay/track/Portal.h"
#include "gameplay/track/SplineChanger.h"
#include "gameplay/track/SplineConfig.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Files.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "platform/core/Transform.h"
#include "platform/mesh/MeshGenerators.h"
#include "platform/math/Gradient.h"
#include "platform/mesh/MeshRenderer.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/spline/BezierSpline.h"
#include "scenes/Build.h"
#include "scenes/RiderTemplate.h"
#include "scenes/RoadSides.h"
#include "scenes/TrackTemplates.h"

namespace Brindo {

using Platform::Color;
using Platform::GameObject;
using Platform::MaterialPtr;
using Platform::MeshGenerators;
using Platform::Transform;

namespace {

// Stands in while the application manager is not initialized, for instance when a level is loaded
// without it.
constexpr float kFallbackStartSpeed = 15.0f;
const Color kRoadTint(0.85f, 0.88f, 1.0f); // a road without a colour of its own
constexpr float kLeadInLength = 40.0f;
constexpr float kRunOutLength = 14.0f;
constexpr float kPieceOverlap = 1.0f; // of a straight piece and its road
constexpr float kPieceInset = 0.01f;  // a piece's sides inside its road's where they overlap
constexpr float kWaterDepth = 14.0f;       // below the lowest road point
constexpr int kSplashDrops = 40;
constexpr float kWaterSize = 1600.0f;
constexpr float kWaterThickness = 4.0f; // of its solid surface
constexpr float kCameraOverWater = 2.0f; // no shot dips closer to the sea
// The stunt shot around a jump stands back far enough for the rider and the air around it to
// fit on any screen, with the rider low in the picture, clear of the praise word above.
constexpr float kStuntFrameSize = 2.2f;
constexpr glm::vec2 kStuntFrameShare{0.75f, 0.32f};
constexpr float kStuntScreenY = -0.4f;
constexpr float kStuntLandingReach = 3.0f; // of the way to the landing kept in the shot
// The display in front of the menu's rider: at least this far off its line (at most the road's
// half-width), at most this far ahead and this high.
constexpr float kDisplayClearance = 1.3f;
constexpr float kDisplayAhead = 4.0f;
constexpr float kDisplayHeight = 0.2f;

// Made on first use. The records are const and shared, so whoever already holds some keeps them
// when the cache is cleared.
std::map<std::string, std::shared_ptr<const LevelData>>& Cache() {
    static std::map<std::string, std::shared_ptr<const LevelData>> cache;
    return cache;
}

float StartSpeed() {
    return ApplicationManager::isInitialized() ? float(ApplicationManager::config().game.playerStartSpeed)
                                               : kFallbackStartSpeed;
}

// The names are file stems, so "levels/one.json" gives "one". The order is whatever the file
// system returns. A folder that can't be opened gives an empty list, since the error goes into
// `error` and isn't thrown.
std::vector<std::string> LevelFiles() {
    std::vector<std::string> names;
    std::error_code error;
    const std::filesystem::path folder(Platform::Files::Resource("levels"));
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.is_regular_file() && entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    return names;
}

// What every phase of the layout reads and fills in.
struct Site {
    // A reference, so something must hold the shared records for as long as the site is in use;
    // Build hands them to the level.
    const LevelData& data;
    LevelGeometry geometry;
    Level* level;
    Transform* top;
    std::vector<Platform::BezierSpline*> splines; // one per road, in the file's order
    PlayerController* rider = nullptr;
    float waterHeight = 0.0f;

    int Road(const std::string& name) const { return data.RoadIndex(name); }
    // Works only after BuildRoads has filled `splines`, and the name must be that of a road in the
    // level, as the index isn't checked.
    Platform::BezierSpline* Spline(const std::string& road) const { return splines[size_t(Road(road))]; }
};

// An object at a pose with a trigger box (the box's frame is the pose; the collider sits
// over the road).
GameObject* TriggerObject(const std::string& name, Transform* parent, const TriggerBox& box, const RoadPose& pose,
                          std::string_view tag) {
    // The object's origin goes to the bottom of the box and the collider is raised by the same
    // half height, so the trigger still covers the box. With a half height of 2, the origin is 2
    // below the centre and the collider reaches from 0 to 4 above the origin.
    GameObject* go = GameObject::Create(name, parent);
    go->tag(tag);
    const glm::vec3 lift = pose.up * box.halfExtents.y;
    go->transform()->SetPositionAndRotation(box.center - lift, box.rotation);
    Build::TriggerBox(*go, {0.0f, box.halfExtents.y, 0.0f}, 2.0f * box.halfExtents);
    return go;
}

// A trigger across the whole road at a distance along it.
GameObject* RoadTrigger(const Site& site, const std::string& name, Transform* parent, const std::string& road, float at,
                        std::string_view tag = GameObject::kUntagged) {
    // The road's name is resolved once, and the box and the pose are then taken at the same
    // distance, so that the trigger is square to the road there.
    const int index = site.Road(road);
    return TriggerObject(name, parent, site.geometry.Box(index, at, RoadSide::Full, LevelGeometry::kTriggerDepth),
                         site.geometry.PoseAt(index, at), tag);
}

// Where a gate or a switch stands across its side of a road.
struct Span {
    float width;       // of the side's trigger
    glm::vec2 visible; // the part on the road: offset from the trigger's middle, width
};

// Stands `object` in the middle of its side's trigger span, turned with the road.
Span PlaceAcross(GameObject& object, const LevelGeometry& geometry, int road, float at, RoadSide side) {
    // A road's `width` is measured from its middle to one edge, so the surface runs from -width to
    // +width.
    const RoadPose pose = geometry.PoseAt(road, at);
    const float width = geometry.width(road);
    const glm::vec2 span = LevelGeometry::SideSpan(side, width);
    object.transform()->SetPositionAndRotation(pose.position + pose.right * (0.5f * (span.x + span.y)), pose.rotation);
    // The trigger may reach past the road's edge, but the visible part is cut to the road. For a
    // width of 2.5 and a span from 0 to 4, the object stands at 2, the visible part is 2.5 wide
    // and its offset is 1.25 - 2 = -0.75.
    const float lo = std::max(span.x, -width), hi = std::min(span.y, width);
    return {span.y - span.x, {0.5f * (lo + hi) - 0.5f * (span.x + span.y), hi - lo}};
}

// ---- the phases, in building order ----------------------------------------------------------

// A flat straight piece of road from `from` along `direction`, solid, drawn a little under the
// road it overlaps so the two meet without a seam; its sides and far end close it below.
void BuildStraightPiece(Transform* parent, const std::string& name, const glm::vec3& from, glm::vec3 direction,
                        float length, const RoadData& road, RoadSides& sides) {
    // The piece is kept level whatever the road's slope. A direction that points straight up or
    // down has nothing left after this, can't be normalized, and gives no piece.
    direction.y = 0.0f;
    if (glm::dot(direction, direction) < 1e-6f) return;
    direction = glm::normalize(direction);
    // The horizontal perpendicular of the direction: heading along +z it points to -x.
    const glm::vec3 side(-direction.z, 0.0f, direction.x);
    // The piece begins one unit back inside the road, which hides the joint.
    const glm::vec3 start = from - direction * kPieceOverlap;
    const glm::vec3 end = from + direction * length;
    const glm::vec3 down(0.0f, -0.01f, 0.0f); // under the road where they overlap
    // The texture coordinate grows by 1 for 8 units of length: the lead-in of 40 with its overlap
    // of 1 gives 41 / 8 = 5.125.
    const float v = (length + kPieceOverlap) / 8.0f;
    auto mesh = std::make_shared<Platform::Mesh>();
    mesh->vertices({start - side * road.width + down, start + side * road.width + down, end - side * road.width + down,
                    end + side * road.width + down});
    mesh->uv({{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, -v}, {1.0f, -v}});
    // This winding makes both triangles face up. Reordering the vertices above would turn them
    // over unless the indices change too.
    mesh->triangles({0, 1, 2, 1, 3, 2});
    auto* renderer =
        Build::Part(parent, name, mesh, TrackTemplates::RoadMaterial(road.color.value_or(kRoadTint), length + kPieceOverlap));
    renderer->gameObject()->layer(SplineConfig::kRoadLayer);
    renderer->castShadows(false);
    // The collider takes the drawn mesh's own points, so what is seen and what is solid agree.
    renderer->gameObject()->AddComponent<Platform::MeshCollider>()->SetMesh(mesh->vertices(), mesh->triangles());
    const std::vector<glm::vec3>& corners = mesh->vertices();
    // The corners go in as pairs across the piece, near end first, with each pair swapped from the
    // mesh's order. The near end stays open because it lies inside the road; the far end is
    // closed.
    sides.Add({corners[1], corners[0], corners[3], corners[2]}, SplineConfig::kSurfaceDrop, false, true, kPieceInset);
}

// A straight stretch of road behind the start, so the road doesn't begin right under the
// menu camera. The ride starts at the first road's start.
void BuildLeadIn(Transform* parent, const Platform::BezierSpline& spline, const RoadData& road, RoadSides& sides) {
    // The direction is the tangent reversed. For a road that starts at z = 0 and heads along +z,
    // the piece runs from z = 1 back to z = -40.
    BuildStraightPiece(parent, "LeadIn", spline.GetPoint(0.0f), -spline.GetTangent(0.0f), kLeadInLength, road, sides);
}

// Road past the end of the last road, where the surface stops (one sample short of the end):
// the rider comes to a halt on it.
void BuildRunOut(Transform* parent, const Platform::BezierSpline& spline, const RoadData& road, RoadSides& sides) {
    // At least 1, so the division below holds. With a precision of 20 the last sample is at 0.95,
    // while the direction is still taken from the very end of the curve.
    const int n = std::max(road.precision, 1);
    const float lastSample = float(n - 1) / float(n);
    BuildStraightPiece(parent, "RunOut", spline.GetPoint(lastSample), spline.GetTangent(1.0f), kRunOutLength, road, sides);
}

// Creates the roads first and the pieces that join or close them afterwards, because the lead-in
// needs the first road's finished spline.
void BuildRoads(Site& site) {
    GameObject* roads = GameObject::Create("Roads", site.top);
    for (size_t i = 0; i < site.data.roads.size(); ++i) {
        const RoadData& road = site.data.roads[i];
        GameObject* go = GameObject::Create("Road " + road.name, roads->transform());
        auto* spline = go->AddComponent<Platform::BezierSpline>();
        spline->SetPoints(road.points);
        auto* config = go->AddComponent<SplineConfig>();
        config->spline(spline);
        config->allowedWidth = road.width;
        config->terminus = road.terminus;
        config->drawSurface = road.surface;
        config->road = int32_t(i);
        config->precisionLevel(road.precision);
        config->roadMaterial(TrackTemplates::RoadMaterial(road.color.value_or(kRoadTint), site.geometry.length(int(i))));
        // Pushed once per road, with none skipped, so that an index from RoadIndex also fits
        // `splines`.
        site.splines.push_back(spline);
    }
    Platform::BezierSpline* first = site.Spline(site.data.firstRoad);
    site.level->firstSpline(first);
    // Collects the edges of the lead-in, the run-outs and the surfaces, and is built once at the
    // end.
    RoadSides sides;
    BuildLeadIn(site.top, *first, site.data.roads[size_t(site.Road(site.data.firstRoad))], sides);
    // A road without a surface gets neither a run-out nor sides. The first road's start and a
    // terminus road's end are left open, since the lead-in and the run-out carry on from there;
    // other ends are closed.
    for (size_t i = 0; i < site.data.roads.size(); ++i) {
        const RoadData& road = site.data.roads[i];
        if (!road.surface) continue;
        if (road.terminus) BuildRunOut(site.top, *site.splines[i], road, sides);
        // The surface's own samples, so the sides meet its edges exactly.
        if (const Platform::MeshPtr surface = SplineConfig::BuildSurface(*site.splines[i], road.precision, road.width))
            sides.Add(surface->vertices(), SplineConfig::kSurfaceDrop, road.name != site.data.firstRoad, !road.terminus);
    }
    sides.Build(site.top, kRoadTint);
}

// Splash drops thrown up and out, falling back.
Platform::ParticleSystem* BuildSplash(Transform* parent) {
    // The system doesn't play by itself: something has to start it. It throws all 40 drops in one
    // burst at time 0, and the particle limit is the same number, so a full burst fits.
    auto* ps = Build::Child(parent, "Splash")->gameObject()->AddComponent<Platform::ParticleSystem>();
    ps->main.duration = 0.4f;
    ps->main.loop = false;
    ps->main.playOnAwake = false;
    ps->main.startLifetime = {0.6f, 1.1f};
    ps->main.startSpeed = {4.0f, 8.0f};
    ps->main.startSize = {0.25f, 0.55f};
    ps->main.startColor = Color(0.9f, 0.97f, 1.0f);
    ps->main.gravityModifier = 1.0f;
    // Drops already thrown stay on their own paths if the emitter is moved.
    ps->main.simulationSpace = Platform::ParticleSimulationSpace::World;
    ps->main.maxParticles = kSplashDrops;
    ps->emission.rateOverTime = 0.0f;
    ps->emission.bursts = {Platform::ParticleBurst{0.0f, kSplashDrops, 1, 0.01f}};
    ps->shape.type = Platform::ParticleShapeType::Cone;
    ps->shape.angle = 30.0f;
    ps->shape.radius = 0.6f;
    ps->shape.rotation = {-90.0f, 0.0f, 0.0f}; // upward
    ps->colorOverLifetime.enabled = true;
    // The drops stay nearly opaque for the first 60% of their life, then fade to nothing.
    ps->colorOverLifetime.gradient =
        Platform::Gradient({{Color::white, 0.0f}, {Color::white, 1.0f}}, {{1.0f, 0.0f}, {0.9f, 0.6f}, {0.0f, 1.0f}});
    return ps;
}

// Water far below the roads; it stops a falling rider.
void BuildWater(Site& site) {
    // Starts from 0, so a level whose road points are all above 0 has its water at -14. With a
    // lowest point of -6 the water is at -20. The points alone are looked at, not the curve
    // between them.
    float lowest = 0.0f;
    for (const RoadData& road : site.data.roads)
        for (const auto& p : road.points) lowest = std::min(lowest, p.position.y);
    GameObject* go = GameObject::Create("Water", site.top);
    site.waterHeight = lowest - kWaterDepth;
    go->transform()->position({0.0f, site.waterHeight, 0.0f});
    const MaterialPtr water = Build::Lit("Water", Color(0.25f, 0.55f, 0.75f), 0.8f, 0.6f);
    // A box 0.2 thick centred 0.1 down has its top exactly at the water height. The collider
    // below, 4 thick and centred 2 down, has its top at the same level.
    Build::Part(go->transform(), "Surface", MeshGenerators::Box(), water, {0.0f, -0.1f, 0.0f}, {}, {kWaterSize, 0.2f, kWaterSize});
    auto* surface = go->AddComponent<Platform::BoxCollider>();
    // A thick slab is harder for a fast falling body to pass through in one physics step than a
    // thin one.
    surface->center({0.0f, -0.5f * kWaterThickness, 0.0f});
    surface->size({kWaterSize, kWaterThickness, kWaterSize});
    go->AddComponent<Water>()->splash = BuildSplash(go->transform());
}

// Works in two passes: all gates are made first, then gates in one row are told about each other,
// which needs every portal of the row to exist.
void BuildGates(const Site& site) {
    GameObject* gates = GameObject::Create("Gates", site.top);
    std::vector<Portal*> portals;
    for (const GateData& g : site.data.gates) {
        GameObject* gate = Platform::Templates::Instantiate(TrackTemplates::kGate, gates->transform());
        Portal* portal = gate ? gate->GetComponent<Portal>() : nullptr;
        // An entry is added even when the gate or its portal is missing, because GateRows gives
        // indices into the file's list of gates.
        portals.push_back(portal);
        if (!gate) continue;
        // The trigger is fitted to the whole span, while the visible part is moved and narrowed to
        // what lies on the road.
        const Span span = PlaceAcross(*gate, site.geometry, site.Road(g.road), g.at, g.side);
        TrackTemplates::FitGate(*gate, span.width, span.visible.x, span.visible.y);
        if (portal) {
            portal->type(g.type);
            portal->gain(g.gain);
        }
    }
    // Gates side by side are one choice.
    for (const std::vector<int>& row : LevelRoutes::GateRows(site.data)) {
        // A gate alone in its row is no choice, so its `row` is left as it was.
        if (row.size() < 2) continue;
        // The same list goes to all portals of the row, so a portal also finds itself in it.
        std::vector<Platform::Ref<Portal>> members;
        for (int gate : row) members.emplace_back(portals[size_t(gate)]);
        for (int gate : row)
            if (Portal* portal = portals[size_t(gate)]) portal->row = members;
    }
}

// Switches, their points and crash points.
void BuildSwitches(const Site& site) {
    // A switch whose template is missing is left out, and one without a SplineChanger is placed
    // but leads nowhere. An unnamed switch is called by its index in the file, such as "Switch 2".
    GameObject* switches = GameObject::Create("Switches", site.top);
    for (size_t i = 0; i < site.data.switches.size(); ++i) {
        const SwitchData& s = site.data.switches[i];
        GameObject* sw = Platform::Templates::Instantiate(TrackTemplates::kSwitch, switches->transform());
        if (!sw) continue;
        sw->name("Switch " + (s.name.empty() ? std::to_string(i) : s.name));
        const Span span = PlaceAcross(*sw, site.geometry, site.Road(s.road), s.at, s.side);
        TrackTemplates::FitSwitch(*sw, span.width, LevelGeometry::kSwitchDepth, span.visible.x, span.visible.y);
        auto* changer = sw->GetComponent<SplineChanger>();
        if (!changer) continue;
        // The target road's spline was made in BuildRoads, so the roads must come first.
        changer->newSpline = site.Spline(s.to);
        changer->requiredSpeed(s.requiredSpeed);
        // A world position, set after the switch has been placed; set earlier, a point under the
        // switch would be carried along when the switch moves.
        if (Transform* point = changer->pointTransform()) point->position(site.geometry.PointAt(s.point));
        if (s.crashPoint)
            changer->crashPoint(
                RoadTrigger(site, "CrashPoint", sw->transform(), s.crashPoint->road, s.crashPoint->at));
    }
}

// Aerial and landing triggers, effect triggers.
void BuildTriggers(const Site& site) {
    // Aerial and landing triggers differ from each other only in their names and tags. Event
    // triggers stay untagged and carry their action in a component.
    Transform* triggers = GameObject::Create(std::string(Level::kTriggersName), site.top)->transform();
    for (const TriggerData& t : site.data.aerialTriggers)
        RoadTrigger(site, "AerialTrigger", triggers, t.road, t.at, Tags::kAerialTrigger);
    for (const TriggerData& t : site.data.landingTriggers)
        RoadTrigger(site, "LandingTrigger", triggers, t.road, t.at, Tags::kLandingTrigger);
    for (const EventData& e : site.data.events) {
        auto* trigger = RoadTrigger(site, "Event", triggers, e.road, e.at)->AddComponent<LevelEventTrigger>();
        // The action and its slow-motion values are copied as they stand in the file; nothing is
        // checked or limited here.
        trigger->action = e.action;
        trigger->slownessFactor = e.slowness;
        trigger->slowMoDuration = e.duration;
        trigger->timeToGetBackToNormalSpeed = e.recovery;
    }
}

// Coin rows and keys.
void BuildPickups(const Site& site) {
    // The room set aside counts two children per key, the key and its burst: 3 coin rows and 2
    // keys make 3 + 4 = 7.
    GameObject* pickups = GameObject::Create("Pickups", site.top);
    // A key's burst comes here when it is collected, and outlives it.
    pickups->transform()->ReserveChildren(site.data.coins.size() + 2 * site.data.keys.size());
    for (size_t i = 0; i < site.data.coins.size(); ++i) {
        const CoinRowData& row = site.data.coins[i];
        GameObject* go = GameObject::Create("Coins " + (row.name.empty() ? std::to_string(i) : row.name), pickups->transform());
        // The row's curve is on a child of its own and the manager on the parent. The manager is
        // given the curve, the count and the name of the coin's template, not finished coins.
        auto* spline = Build::Child(go->transform(), "Row")->gameObject()->AddComponent<Platform::BezierSpline>();
        spline->SetPoints(site.geometry.RowCurve(row).points());
        auto* manager = go->AddComponent<CollectibleManager>();
        manager->spline(spline);
        manager->numberOfCollectible(row.count);
        manager->collectiblePrefab(std::string(TrackTemplates::kCoin));
    }
    for (const KeyData& key : site.data.keys) {
        // The pose supplies the rotation alone; the position comes from PointAt, which is given
        // the key's whole place.
        const RoadPose pose = site.geometry.PoseAt(site.Road(key.place.road), key.place.at);
        Platform::Templates::Instantiate(TrackTemplates::kKey, site.geometry.PointAt(key.place), pose.rotation,
                                         pickups->transform());
    }
}

// Two chequered arches: where the finisher starts and at the end of its road.
void BuildFinisherDecor(Transform* finisher, const LevelGeometry& geometry, int road, float at) {
    const MaterialPtr arch = Build::Lit("Level", Color(1.0f, 1.0f, 1.0f), 0.6f, 0.4f);
    const MaterialPtr check = Build::Lit("Level", Color(0.1f, 0.1f, 0.12f), 0.2f, 0.4f);
    // Half the road's width, so the posts stand 0.3 outside the edges on both sides.
    const float width = geometry.width(road);
    const Platform::MeshPtr box = MeshGenerators::Box();
    auto archAt = [&](const char* name, float distance) {
        const RoadPose pose = geometry.PoseAt(road, distance);
        Transform* t = GameObject::Create(name, finisher)->transform();
        t->SetPositionAndRotation(pose.position, pose.rotation);
        Build::Part(t, "PostL", box, arch, {-width - 0.3f, 2.0f, 0}, {}, {0.3f, 4.0f, 0.3f});
        Build::Part(t, "PostR", box, arch, {width + 0.3f, 2.0f, 0}, {}, {0.3f, 4.0f, 0.3f});
        for (int i = 0; i < 8; ++i) {
            // Eight blocks fill the distance between the posts without gaps. For a width of 2.5
            // that distance is 5.6, a block is 0.7 wide and the first one is centred at -2.8 +
            // 0.35 = -2.45. Even blocks are white and odd ones dark.
            const float x = -width - 0.3f + (2.0f * width + 0.6f) * (float(i) + 0.5f) / 8.0f;
            Build::Part(t, "Banner", box, i % 2 ? check : arch, {x, 4.0f, 0}, {}, {(2.0f * width + 0.6f) / 8.0f, 0.6f, 0.12f});
        }
    };
    archAt("Arch", at);
    // One unit before the road's end, so that the arch still stands over the road.
    archAt("FinishLine", geometry.length(road) - 1.0f);
}

void BuildFinisher(const Site& site) {
    // A level may have no finisher; then neither arches nor start trigger are made, and the
    // level's finisher isn't set.
    if (!site.data.finisher) return;
    const TriggerData& finisher = *site.data.finisher;
    GameObject* go = GameObject::Create("Finisher", site.top);
    site.level->finisher(go->AddComponent<Finisher>());
    BuildFinisherDecor(go->transform(), site.geometry, site.Road(finisher.road), finisher.at);
    // The trigger is at the same distance as the first arch, so the finisher starts as the rider
    // passes under it.
    GameObject* start = RoadTrigger(site, "FinisherStart", go->transform(), finisher.road, finisher.at);
    start->AddComponent<LevelEventTrigger>()->action = LevelEventTrigger::Action::StartFinisher;
}

// The rider, at the start of the first road.
void BuildRider(Site& site) {
    const RoadPose start = site.geometry.PoseAt(site.Road(site.data.firstRoad), 0.0f);
    if (GameObject* go = Platform::Templates::Instantiate(RiderTemplate::kName, start.position, start.rotation, site.top)) {
        site.rider = go->GetComponent<PlayerController>();
        site.level->player = site.rider;
    }
}

// Picks the transform a shot follows or looks at. When the rider has no separate body or pelvis,
// the rider's own transform takes its place, so a shot loses its target only if there is no rider
// or the file asks for none.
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

Platform::VirtualCamera* BuildCamera(const Site& site, const std::string& name, Transform* parent, const CameraData& data) {
    GameObject* go = GameObject::Create(name, parent);
    auto* camera = go->AddComponent<Platform::VirtualCamera>();
    // All shots start equal; which of them is live is not decided here.
    camera->priority(0);
    camera->follow(Target(data.follow, site.rider));
    camera->followOffset = data.offset;
    // TargetYaw is what remains when none of the three named spaces matches.
    camera->followSpace = data.space == CameraData::Space::World     ? Platform::FollowSpace::World
                          : data.space == CameraData::Space::Target  ? Platform::FollowSpace::Target
                          : data.space == CameraData::Space::Heading ? Platform::FollowSpace::HeadingAtLive
                                                                     : Platform::FollowSpace::TargetYaw;
    camera->followDamping = data.damping;
    camera->lookAt(Target(data.lookAt, site.rider));
    camera->lookAtOffset = data.lookOffset;
    // A look ahead of the rider is measured along the road, so that bends stay in the shot.
    if (data.lookAt == CameraData::Target::RiderBody && data.lookOffset.z != 0.0f && site.rider) {
        // The forward part of the offset moves into the aim object's distance and is then cleared,
        // or it would count twice. An offset of (0, 1, 4) becomes a point 4 ahead along the road,
        // looked at with (0, 1, 0).
        auto* ahead = GameObject::Create(name + " Aim", parent)->AddComponent<RoadAhead>();
        ahead->rider = Platform::Ref<PlayerController>(site.rider);
        ahead->distance = data.lookOffset.z;
        camera->lookAt(ahead->transform());
        camera->lookAtOffset.z = 0.0f;
    }
    camera->lookAtDamping = data.lookDamping;
    camera->lens.fieldOfView = data.fov;
    // Read from the site, so BuildWater must have run: water at -14 keeps the camera at -12 or
    // above.
    camera->minHeight = site.waterHeight + kCameraOverWater;
    // A place on a road wins over a plain position and also turns the camera with the road. A
    // plain position leaves the rotation alone, and with neither the object stays where it was
    // created.
    if (data.place) {
        const RoadPose pose = site.geometry.PoseAt(site.Road(data.place->road), data.place->at);
        go->transform()->SetPositionAndRotation(site.geometry.PointAt(*data.place), pose.rotation);
    } else if (data.position) {
        go->transform()->position(*data.position);
    }
    return camera;
}

// Builds the level's shots from one recipe, then adds what is special to the ride and the stunt
// shot. It must follow BuildRider and BuildWater.
void BuildCameras(const Site& site) {
    Transform* c = GameObject::Create("Cameras", site.top)->transform();
    const CameraSetData& shots = site.data.cameras;
    Level& level = *site.level;
    level.startVirtualCamera(BuildCamera(site, "StartCamera", c, shots.start));
    // What this shot looks at is a RoadAhead only if the file gave it a forward look offset and
    // there is a rider. Otherwise the framing step below finds none and is skipped.
    Platform::VirtualCamera* ride = BuildCamera(site, std::string(Level::kRideCameraName), c, shots.ride);
    ride->gameObject()->AddComponent<SpeedView>(); // the view widens at speed
    // The ride shot takes in the road ahead through bends.
    if (auto* ahead = ride->lookAt() ? ride->lookAt()->gameObject()->GetComponent<RoadAhead>() : nullptr)
        ahead->framed = Platform::Ref<Platform::VirtualCamera>(ride);
    level.levelVirtualCamera(ride);
    level.finisherVirtualCamera(BuildCamera(site, "FinisherCamera", c, shots.finisher));
    level.levelWonVirtualCamera(BuildCamera(site, "WonCamera", c, shots.won));
    level.levelFailedVirtualCamera(BuildCamera(site, "FailedCamera", c, shots.failed));
    // The file sets where this camera stands and looks; the framing values come from the constants
    // at the top and are the same for all levels.
    Platform::VirtualCamera* stunt = BuildCamera(site, std::string(Level::kCloseUpCameraName), c, shots.closeUp);
    stunt->frameSize = kStuntFrameSize;
    stunt->frameShare = kStuntFrameShare;
    stunt->screenY = kStuntScreenY;
    stunt->frameAlsoReach = kStuntLandingReach;
    level.closeUpVirtualCamera(stunt);
    // Kept in the file's order, and the number in the name is the index in that list.
    for (size_t i = 0; i < shots.captures.size(); ++i)
        level.captureLevelVCameras.push_back(BuildCamera(site, "CaptureCamera " + std::to_string(i), c, shots.captures[i]));
}

// Where the display stands: where the file puts it, but beside the rider's line, near and low,
// so that from the start shot it covers neither the rider nor the gates' signs ahead.
RoadPlace DisplayPlace(const Site& site, RoadPlace place) {
    // Half the road's width, which caps the clearance so the display isn't pushed off a narrow
    // road. On a width of 2.5, lane 0.4 becomes 1.3 and lane -0.4 becomes -1.3; on a width of 1,
    // both stop at 1. Lane 0 counts as the positive side.
    const float width = site.geometry.width(site.Road(place.road));
    const float side = place.lane < 0.0f ? -1.0f : 1.0f;
    const float clearance = std::min(kDisplayClearance, width);
    if (std::abs(place.lane) < clearance) place.lane = side * clearance;
    // Only upper limits: a display the file puts nearer or lower than this stays there.
    place.at = std::min(place.at, kDisplayAhead);
    place.height = std::min(place.height, kDisplayHeight);
    return place;
}

// The display object shown in the menu: a gift box or a cup, facing back along the road.
void BuildDisplay(const Site& site) {
    if (!site.data.display) return;
    const RoadPlace place = DisplayPlace(site, site.data.display->place);
    const RoadPose pose = site.geometry.PoseAt(site.Road(place.road), place.at);
    GameObject* display = GameObject::Create("Display", site.top);
    // The half turn is multiplied on the right, so it is about the display's own up axis and works
    // on sloping road too.
    Transform* t = display->transform();
    t->SetPositionAndRotation(site.geometry.PointAt(place),
                              pose.rotation * glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0)));
    const Platform::MeshPtr box = MeshGenerators::Box();
    const glm::vec3 flat(90.0f, 0.0f, 0.0f);
    // Any kind other than "gift" gives the cup, a misspelt one included.
    if (site.data.display->kind == "gift") {
        const MaterialPtr paper = Build::Lit("Level", Color(0.9f, 0.2f, 0.35f), 0.5f, 0.4f);
        const MaterialPtr ribbon = Build::Lit("Level", Color(1.0f, 0.85f, 0.2f), 0.8f, 0.4f);
        // The box is 0.9 high and centred at 0.45, so it stands on the ground. The ribbons are
        // 0.95 across, so they stick out 0.025 on each side and aren't lost in the paper's faces.
        Build::Part(t, "Box", box, paper, {0, 0.45f, 0}, {}, glm::vec3(0.9f));
        Build::Part(t, "RibbonX", box, ribbon, {0, 0.45f, 0}, {}, {0.95f, 0.95f, 0.18f});
        Build::Part(t, "RibbonZ", box, ribbon, {0, 0.45f, 0}, {}, {0.18f, 0.95f, 0.95f});
        Build::Part(t, "Bow", MeshGenerators::Torus(0.18f, 0.06f, 16, 8), ribbon, {0, 1.0f, 0}, flat);
    } else {
        const MaterialPtr gold = Build::Lit("Level", Color(1.0f, 0.78f, 0.15f), 0.9f, 0.4f);
        const MaterialPtr base = Build::Lit("Level", Color(0.2f, 0.22f, 0.3f), 0.3f, 0.4f);
        const Platform::MeshPtr handle = MeshGenerators::Torus(0.14f, 0.04f, 12, 6);
        // The parts are stacked from the ground: the base ends at 0.24, and the bowl, flattened to
        // a half height of 0.27 around 0.85, begins at 0.58.
        Build::Part(t, "Base", box, base, {0, 0.12f, 0}, {}, {0.6f, 0.24f, 0.6f});
        Build::Part(t, "Stem", MeshGenerators::Cylinder(0.07f, 0.4f, 12), gold, {0, 0.44f, 0});
        Build::Part(t, "Cup", MeshGenerators::Sphere(0.3f, 16, 10), gold, {0, 0.85f, 0}, {}, {1.0f, 0.9f, 1.0f});
        Build::Part(t, "HandleL", handle, gold, {-0.32f, 0.88f, 0}, flat);
        Build::Part(t, "HandleR", handle, gold, {0.32f, 0.88f, 0}, flat);
    }
    display->SetActive(false); // the level shows it with a pop-in
    site.level->fakeUpgrader(display);
}

} // namespace

// Makes a level that needs no file: a straight road of 60 units with the finisher at 40, which
// leaves 20 to the end. It names the same road in `firstRoad`, the road itself and the finisher,
// and these must agree for the lookups to work.
std::shared_ptr<const LevelData> LevelBuilder::Fallback() {
    auto level = std::make_shared<LevelData>();
    level->name = "fallback";
    level->firstRoad = "road";
    RoadData road;
    road.name = "road";
    road.width = 2.5f;
    // The terminus flag gives the road its run-out, so the rider has somewhere to stop.
    road.terminus = true;
    // A point is its position followed by its two handles, here 10 back and 10 ahead along z,
    // which keeps the curve straight.
    road.points = {{{0, 0, 0}, {0, 0, -10}, {0, 0, 10}}, {{0, 0, 60}, {0, 0, -10}, {0, 0, 10}}};
    level->roads.push_back(road);
    level->finisher = TriggerData{"", "road", 40.0f};
    CameraData follow;
    follow.follow = CameraData::Target::Rider;
    follow.lookAt = CameraData::Target::RiderBody;
    follow.lookOffset = {0, 1, 4};
    // The six named shots and both capture shots are the same follow camera.
    level->cameras = {follow, follow, follow, follow, follow, follow, {follow, follow}};
    return level;
}

// Never returns null. A file that fails is logged and its plain replacement is cached under the
// same name, so the error appears once and the file isn't tried again until ClearCache.
std::shared_ptr<const LevelData> LevelBuilder::Load(const std::string& name) {
    auto& cache = Cache();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    // The start speed is read when the file is loaded; records already in the cache aren't loaded
    // again if it changes.
    LevelLoader::Result result = LevelLoader::LoadFile(Platform::Files::Resource("levels/" + name + ".json"), StartSpeed());
    std::shared_ptr<const LevelData> level = result.level;
    if (!level) {
        Platform::Log::Error("Level \"" + name + "\" replaced by a plain road: " + result.error);
        level = Fallback();
    }
    cache[name] = level;
    return level;
}

// The next Load of any level reads its file again. Levels already built are not rebuilt.
void LevelBuilder::ClearCache() { Cache().clear(); }

void LevelBuilder::Build(GameObject& root, std::shared_ptr<const LevelData> records) {
    const LevelData& data = *records;
    // The geometry is made from the records before any phase runs, and the Level component is
    // there from the start, since most phases store what they make in it. The splines begin empty.
    Site site{data, LevelGeometry(data), root.AddComponent<Level>(), root.transform(), {}};
    // Moving the pointer doesn't move the records, so `data` still refers to them.
    site.level->levelData(std::move(records));
    BuildRoads(site);
    BuildWater(site);
    BuildGates(site);
    BuildSwitches(site);
    BuildTriggers(site);
    BuildPickups(site);
    BuildFinisher(site);
    BuildRider(site);
    BuildCameras(site);
    BuildDisplay(site);
}

void LevelBuilder::Register() {
    // The gates, switches, coins and keys of a level come from these templates, so they are
    // registered along with the levels.
    TrackTemplates::Register();
    // The name is captured by copy, as the loop's string is gone when the template is used. The
    // file is read at that later moment, not here, so a broken level costs nothing until it is
    // opened. A file added after this call has no template.
    for (const std::string& name : LevelFiles()) {
        Platform::Templates::Register(name, [name](GameObject& root) {
            Build(root, Load(name));
        });
    }
}

void RegisterLevelTemplates() { LevelBuilder::Register(); }

} // namespace Brindo
