#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "gameplay/track/LevelEventTrigger.h"
#include "gameplay/track/Portal.h"
#include "platform/math/Color.h"
#include "platform/spline/BezierCurve.h"

namespace Brindo {

// The records of one level file (assets/levels/<name>.json; the format is described in
// assets/levels/README.md). Places on the track are given as a road, a distance along it
// in world units ("at"), a sideways offset ("lane", + to the right) and a height.

// Which part of the road's width an element spans.
enum class RoadSide : int32_t { Full = 0, Left = 1, Right = 2 };

struct RoadPlace {
    std::string road;
    float at = 0.0f;
    float lane = 0.0f;
    float height = 0.0f;
};

struct RoadData {
    std::string name;
    float width = 2.0f;         // SplineConfig.allowedWidth
    int32_t precision = 100;    // SplineConfig precision level
    bool terminus = false;
    bool surface = true;        // false: a path through the air
    std::optional<Platform::Color> color;
    std::vector<Platform::BezierPoint> points; // world space, handles resolved
};

struct GateData {
    std::string name;
    std::string road;
    float at = 0.0f;
    RoadSide side = RoadSide::Full;
    Portal::Type type = Portal::Type::Addition;
    float gain = 10.0f;
};

struct SwitchData {
    std::string name;
    std::string road;
    float at = 0.0f;
    RoadSide side = RoadSide::Full;
    std::string to;                       // the road switched to
    float requiredSpeed = -1.0f;
    RoadPlace point;                      // defaults to the switch's own place
    std::optional<RoadPlace> crashPoint;  // none: a plain change of road
};

struct TriggerData {
    std::string name;
    std::string road;
    float at = 0.0f;
};

struct CoinRowData {
    std::string name;
    std::string road;
    float from = 0.0f;
    float to = 0.0f;
    float count = 1.0f;
    float lane = 0.0f;
    float height = 0.8f;
};

struct KeyData {
    std::string name;
    RoadPlace place;
};

struct EventData {
    std::string name;
    std::string road;
    float at = 0.0f;
    LevelEventTrigger::Action action = LevelEventTrigger::Action::CloseUpCam;
    float slowness = 2.0f;
    float duration = 0.5f;
    float recovery = 0.5f;
};

// A virtual camera: following a target with an offset, or standing at a place or position;
// aiming at a target or along its own rotation.
struct CameraData {
    enum class Target : int32_t { None = 0, Rider = 1, RiderBody = 2, Pelvis = 3 };
    enum class Space : int32_t { World = 0, Target = 1, TargetYaw = 2, Heading = 3 };

    Target follow = Target::None;
    glm::vec3 offset{0.0f, 4.0f, -8.0f};
    Space space = Space::TargetYaw;
    glm::vec3 damping{0.0f};
    std::optional<RoadPlace> place;       // when not following
    std::optional<glm::vec3> position;    // when not following and no place
    Target lookAt = Target::None;
    glm::vec3 lookOffset{0.0f};
    float lookDamping = 0.0f;
    float fov = 60.0f;
};

struct CameraSetData {
    CameraData start, ride, finisher, won, failed, closeUp;
    std::vector<CameraData> captures; // at least two: a crash makes the second live
};

struct DisplayData {
    RoadPlace place;
    std::string kind = "trophy";
};

struct LevelData {
    std::string name;   // the file's stem, the template's name
    std::string file;   // as given to the loader
    std::string firstRoad;
    std::vector<RoadData> roads;
    std::vector<GateData> gates;
    std::vector<SwitchData> switches;
    std::vector<TriggerData> aerialTriggers;
    std::vector<TriggerData> landingTriggers;
    std::vector<CoinRowData> coins;
    std::vector<KeyData> keys;
    std::vector<EventData> events;
    std::optional<TriggerData> finisher;
    CameraSetData cameras;
    std::optional<DisplayData> display;

    const RoadData* FindRoad(const std::string& road) const;
    int RoadIndex(const std::string& road) const;
};

} // namespace Brindo
