/*
 * Checks a whole level for rules that tie several values together and reports the first one broken
 * as "<element>: <problem>". The checks build on each other: values within one element, then road
 * names, then places measured on the built geometry, then the rides those places allow. Each
 * helper stops the run by throwing a Problem through Fail, and LevelRules::Check turns it into the
 * returned text. A later stage therefore relies on what the earlier ones have established, so
 * their order matters.
 */
#include "gameplay/track/LevelRules.h"

#include <cmath>
#include <set>
#include <string_view>

#include "gameplay/track/GeneralNumber.h"
#include "gameplay/track/LevelData.h"
#include "gameplay/track/LevelGeometry.h"
#include "gameplay/track/LevelRoutes.h"

namespace Brindo {

namespace {

// A problem with one element of the level.
struct Problem {
    // Path of the element within the level, such as switches[2].crashPoint; Check puts it before
    // the colon.
    std::string element;
    std::string text;
};

// Throws instead of returning, so code after a failed test can use the tested value without a
// guard of its own.
[[noreturn]] void Fail(const std::string& element, const std::string& text) { throw Problem{element, text}; }

// A value in a message, to two decimals at most.
std::string Num(float value) { return GeneralNumber::Format(std::round(value * 100.0f) / 100.0f); }

// The index counts from 0, so the fourth gate is reported as gates[3].
std::string Indexed(std::string_view list, size_t i) { return std::string(list) + "[" + std::to_string(i) + "]"; }

// The name is added only when there is one, since the index alone already identifies the element:
// gates[3] ("boost"), or just gates[3].
std::string Named(std::string_view list, size_t i, const std::string& name) {
    return Indexed(list, i) + (name.empty() ? "" : " (\"" + name + "\")");
}

// One source of placement is enough. A camera that follows nothing and has neither a place nor a
// position would have nowhere to stand.
void CheckCamera(const std::string& element, const CameraData& c) {
    if (c.follow == CameraData::Target::None && !c.place && !c.position)
        Fail(element, "needs \"follow\", \"place\" or \"position\"");
}

// Rules between the values of one element.
void CheckElements(const LevelData& level) {
    for (size_t i = 0; i < level.gates.size(); ++i) {
        const GateData& g = level.gates[i];
        if (g.type == Portal::Type::Division && g.gain == 0.0f)
            Fail(Named("gates", i, g.name), "a division gate with a gain of 0 (the speed would become infinite)");
    }
    // Below 0, only the marker kNoRequiredSpeed (-1) passes, so -0.5 is refused. A required speed
    // of 0 is a real requirement, not the marker, and so it needs a crash point too.
    for (size_t i = 0; i < level.switches.size(); ++i) {
        const SwitchData& s = level.switches[i];
        const std::string element = Named("switches", i, s.name);
        if (s.requiredSpeed < 0.0f && s.requiredSpeed != LevelRules::kNoRequiredSpeed)
            Fail(element + ".requiredSpeed", "must be " + Num(LevelRules::kNoRequiredSpeed) + " (none) or at least 0");
        if (s.requiredSpeed != LevelRules::kNoRequiredSpeed && !s.crashPoint)
            Fail(element, "a required speed needs a crashPoint to act on");
    }
    // The total is bounded apart from the rows: 21 rows of 100 coins each make 2100, which is over
    // the limit of 2000 although each count is within kCoinCount.
    size_t coins = 0;
    for (const CoinRowData& c : level.coins) coins += size_t(c.count);
    if (coins > LevelRules::kMaxCoins)
        Fail("coins", std::to_string(coins) + " coins, more than " + std::to_string(LevelRules::kMaxCoins));
    // Two or more coins need a stretch to be spread over. A single coin may have equal ends: from
    // 5 to 5 passes with a count of 1 and fails with a count of 2.
    for (size_t i = 0; i < level.coins.size(); ++i) {
        const CoinRowData& c = level.coins[i];
        if (c.count > 1.0f && !(c.to > c.from)) Fail(Named("coins", i, c.name), "\"to\" must lie beyond \"from\"");
    }
    const CameraSetData& cameras = level.cameras;
    CheckCamera("cameras.start", cameras.start);
    CheckCamera("cameras.ride", cameras.ride);
    CheckCamera("cameras.finisher", cameras.finisher);
    CheckCamera("cameras.won", cameras.won);
    CheckCamera("cameras.failed", cameras.failed);
    CheckCamera("cameras.closeUp", cameras.closeUp);
    if (cameras.captures.size() < LevelRules::kMinCaptures)
        Fail("cameras.captures", "at least two extra shots are needed (a crash shows the second)");
    for (size_t i = 0; i < cameras.captures.size(); ++i)
        CheckCamera(Indexed("cameras.captures", i), cameras.captures[i]);
}

// Unique road names, the first road, a way to win.
void CheckRoads(const LevelData& level) {
    // Other elements refer to roads by name, so a repeated name would make those references
    // ambiguous. The insert reports false in .second when the name is already in the set.
    std::set<std::string> names;
    for (size_t i = 0; i < level.roads.size(); ++i) {
        if (level.roads[i].name.empty()) Fail(Indexed("roads", i), "a road needs a name");
        if (!names.insert(level.roads[i].name).second)
            Fail(Named("roads", i, level.roads[i].name), "two roads have this name");
    }
    // RoadIndex gives a negative index for an unknown name; Places::Road relies on the same
    // convention.
    if (level.RoadIndex(level.firstRoad) < 0) Fail("firstRoad", "no road named \"" + level.firstRoad + "\"");
    bool terminus = false;
    for (const RoadData& road : level.roads) terminus = terminus || road.terminus;
    if (!terminus) Fail("roads", "no road is marked \"terminus\" (the level could never be won)");
}

// Checks of places against the roads' shapes.
class Places {
public:
    // Keeps references only, so the level and the geometry must outlive this object.
    Places(const LevelData& level, const LevelGeometry& geometry) : m_level(level), m_geometry(geometry) {}

    // Returns an index that is valid for both the level's roads and the geometry, because a
    // missing road throws first.
    int Road(const std::string& element, const std::string& name) const {
        const int index = m_level.RoadIndex(name);
        if (index < 0) Fail(element, "refers to a missing road \"" + name + "\"");
        return index;
    }
    // The tolerance applies only at the far end: on a road of length 50, a place at 50.005 passes
    // and one at 50.02 fails, while anything below 0 fails. `index` must already be valid, as the
    // message looks up the road's name with it.
    void Along(const std::string& element, int index, float at) const {
        const float length = m_geometry.length(index);
        if (at < 0.0f || at > length + LevelRules::kEndTolerance)
            Fail(element, "at " + Num(at) + " lies beyond road \"" + m_level.roads[size_t(index)].name + "\" (length " +
                              Num(length) + ")");
    }
    int OnRoad(const std::string& element, const std::string& name, float at) const {
        const int index = Road(element, name);
        Along(element, index, at);
        return index;
    }
    // The width is measured from the middle to one side, so a width of 3 allows lanes from -3 to
    // 3, both ends included.
    void Lane(const std::string& element, int index, float value) const {
        if (std::fabs(value) > m_geometry.width(index))
            Fail(element, "lane " + Num(value) + " lies off the road (width ±" + Num(m_geometry.width(index)) + ")");
    }
    // Only a place is tied to a road; a camera given by a target or a free position has nothing to
    // measure here.
    void Camera(const std::string& element, const CameraData& c) const {
        if (c.place) OnRoad(element + ".place", c.place->road, c.place->at);
    }

private:
    const LevelData& m_level;
    const LevelGeometry& m_geometry;
};

void CheckSwitches(const LevelData& level, const Places& places) {
    for (size_t i = 0; i < level.switches.size(); ++i) {
        const SwitchData& s = level.switches[i];
        const std::string element = Named("switches", i, s.name);
        places.OnRoad(element, s.road, s.at);
        // Only the road's existence is checked, as the switch names no distance on it; where the
        // rider arrives is worked out by LevelRoutes and used in CheckRoutes.
        places.Road(element, s.to);
        // Comparing names is enough to compare roads, because CheckRoads has already refused
        // duplicates.
        if (s.to == s.road) Fail(element, "switches to the road it stands on");
        places.OnRoad(element + ".point", s.point.road, s.point.at);
        if (s.crashPoint) {
            places.OnRoad(element + ".crashPoint", s.crashPoint->road, s.crashPoint->at);
            if (s.crashPoint->road != s.to) Fail(element + ".crashPoint", "must lie on the road switched to");
        }
    }
}

// Every element stands on a road, within its length and width.
void CheckPlaces(const LevelData& level, const LevelGeometry& geometry) {
    const Places places(level, geometry);
    // Lengths come from the built geometry, not from the level's own values, which is why this
    // test waits until the geometry exists.
    for (size_t i = 0; i < level.roads.size(); ++i)
        if (geometry.length(int(i)) < LevelRules::kMinRoadLength)
            Fail(Named("roads", i, level.roads[i].name), "shorter than " + Num(LevelRules::kMinRoadLength) + " unit");
    for (size_t i = 0; i < level.gates.size(); ++i)
        places.OnRoad(Named("gates", i, level.gates[i].name), level.gates[i].road, level.gates[i].at);
    CheckSwitches(level, places);
    for (size_t i = 0; i < level.aerialTriggers.size(); ++i)
        places.OnRoad(Named("aerialTriggers", i, level.aerialTriggers[i].name), level.aerialTriggers[i].road,
                      level.aerialTriggers[i].at);
    for (size_t i = 0; i < level.landingTriggers.size(); ++i)
        places.OnRoad(Named("landingTriggers", i, level.landingTriggers[i].name), level.landingTriggers[i].road,
                      level.landingTriggers[i].at);
    // Both ends of the row are measured on the same road, and one lane serves the whole row, so a
    // single lane test covers its coins.
    for (size_t i = 0; i < level.coins.size(); ++i) {
        const CoinRowData& c = level.coins[i];
        const std::string element = Named("coins", i, c.name);
        const int index = places.OnRoad(element, c.road, c.from);
        places.Along(element, index, c.to);
        places.Lane(element, index, c.lane);
    }
    for (size_t i = 0; i < level.keys.size(); ++i) {
        const KeyData& k = level.keys[i];
        const std::string element = Named("keys", i, k.name);
        // OnRoad runs first, as an argument, so the lane is compared with the width of a road
        // known to exist.
        places.Lane(element, places.OnRoad(element, k.place.road, k.place.at), k.place.lane);
    }
    for (size_t i = 0; i < level.events.size(); ++i)
        places.OnRoad(Named("events", i, level.events[i].name), level.events[i].road, level.events[i].at);
    if (level.finisher) places.OnRoad("finisher", level.finisher->road, level.finisher->at);
    places.Camera("cameras.start", level.cameras.start);
    places.Camera("cameras.ride", level.cameras.ride);
    places.Camera("cameras.finisher", level.cameras.finisher);
    places.Camera("cameras.won", level.cameras.won);
    places.Camera("cameras.failed", level.cameras.failed);
    places.Camera("cameras.closeUp", level.cameras.closeUp);
    for (size_t i = 0; i < level.cameras.captures.size(); ++i)
        places.Camera(Indexed("cameras.captures", i), level.cameras.captures[i]);
    if (level.display) places.OnRoad("display", level.display->place.road, level.display->place.at);
}

// Every ride the switches and gates allow ends at the terminus, never frozen.
void CheckRoutes(const LevelData& level, const LevelGeometry& geometry, float startSpeed) {
    const LevelRoutes routes(level, geometry);
    // The crash point's trigger reaches half its depth past its centre. If even that far side is
    // short of where the rider enters the new road, the rider starts beyond it and never meets it.
    // A centre slightly behind the entry is still accepted.
    for (size_t i = 0; i < level.switches.size(); ++i) {
        const SwitchData& s = level.switches[i];
        if (s.crashPoint && s.crashPoint->at + 0.5f * LevelGeometry::kTriggerDepth < routes.EntryAt(int(i)))
            Fail(Named("switches", i, s.name) + ".crashPoint",
                 "lies behind the place where the switch puts the rider (at " + Num(routes.EntryAt(int(i))) + ")");
    }
    // Only the report's error refuses a level; its overlaps, speeds and counts are not looked at
    // here.
    const LevelRoutes::Report report = routes.Explore(startSpeed);
    if (!report.error.empty()) {
        // Splits at the first ": " so that Check can join the halves again: "a: b: c" becomes
        // element "a" and text "b: c". An error without a separator is put under "level".
        const size_t colon = report.error.find(": ");
        if (colon == std::string::npos) Fail("level", report.error);
        Fail(report.error.substr(0, colon), report.error.substr(colon + 2));
    }
}

} // namespace

// The geometry is built only after the element and road checks pass, and routes are explored only
// once every place is known to lie on its road. Only a Problem is caught; any other exception goes
// on to the caller.
std::string LevelRules::Check(const LevelData& level, float startSpeed) {
    try {
        CheckElements(level);
        CheckRoads(level);
        const LevelGeometry geometry(level);
        CheckPlaces(level, geometry);
        CheckRoutes(level, geometry, startSpeed);
    } catch (const Problem& problem) {
        return problem.element + ": " + problem.text;
    }
    return "";
}

} // namespace Brindo
