#include "gameplay/track/LevelLoader.h"

#include <cmath>
#include <set>

#include <nlohmann/json.hpp>

#include "gameplay/track/GeneralNumber.h"
#include "gameplay/track/LevelGeometry.h"
#include "gameplay/track/LevelRoutes.h"
#include "platform/core/Files.h"

namespace Brindo {

namespace {

using Json = nlohmann::json;

// A problem with one element of the file.
struct Problem {
    std::string element;
    std::string text;
};

[[noreturn]] void Fail(const std::string& element, const std::string& text) { throw Problem{element, text}; }

// A value in a message, to two decimals at most.
std::string Num(float value) { return GeneralNumber::Format(std::round(value * 100.0f) / 100.0f); }

// The members of one JSON object, read by name; unknown members are refused.
class Fields {
public:
    Fields(const Json& json, std::string path) : m_json(json), m_path(std::move(path)) {
        if (!json.is_object()) Fail(m_path, "expected an object");
    }

    const std::string& path() const { return m_path; }
    std::string Path(std::string_view name) const { return m_path.empty() ? std::string(name) : m_path + "." + std::string(name); }

    bool Has(std::string_view name) {
        m_known.insert(std::string(name));
        return m_json.contains(std::string(name));
    }
    const Json& Get(std::string_view name) {
        if (!Has(name)) Fail(Path(name), "missing");
        return m_json.at(std::string(name));
    }

    float Number(std::string_view name) {
        const Json& value = Get(name);
        if (!value.is_number()) Fail(Path(name), "expected a number");
        const double d = value.get<double>();
        if (!std::isfinite(d) || std::fabs(d) > 1e6) Fail(Path(name), "out of range");
        return float(d);
    }
    float Number(std::string_view name, float fallback) { return Has(name) ? Number(name) : fallback; }
    int32_t Integer(std::string_view name, int32_t fallback) {
        if (!Has(name)) return fallback;
        const Json& value = Get(name);
        if (!value.is_number_integer()) Fail(Path(name), "expected a whole number");
        const int64_t i = value.get<int64_t>();
        if (i < -1000000 || i > 1000000) Fail(Path(name), "out of range");
        return int32_t(i);
    }
    bool Bool(std::string_view name, bool fallback) {
        if (!Has(name)) return fallback;
        const Json& value = Get(name);
        if (!value.is_boolean()) Fail(Path(name), "expected true or false");
        return value.get<bool>();
    }
    std::string String(std::string_view name) {
        const Json& value = Get(name);
        if (!value.is_string()) Fail(Path(name), "expected a text");
        return value.get<std::string>();
    }
    std::string String(std::string_view name, const std::string& fallback) { return Has(name) ? String(name) : fallback; }
    glm::vec3 Vector(std::string_view name) { return ReadVector(Get(name), Path(name)); }
    glm::vec3 Vector(std::string_view name, const glm::vec3& fallback) { return Has(name) ? Vector(name) : fallback; }

    static glm::vec3 ReadVector(const Json& value, const std::string& path) {
        if (!value.is_array() || value.size() != 3) Fail(path, "expected [x, y, z]");
        glm::vec3 v;
        for (int i = 0; i < 3; ++i) {
            if (!value[size_t(i)].is_number()) Fail(path, "expected [x, y, z]");
            const double d = value[size_t(i)].get<double>();
            if (!std::isfinite(d) || std::fabs(d) > 1e5) Fail(path, "coordinate out of range");
            v[i] = float(d);
        }
        return v;
    }

    // Every member must have been asked for.
    void Done() const {
        for (auto it = m_json.begin(); it != m_json.end(); ++it)
            if (!m_known.count(it.key())) Fail(Path(it.key()), "unknown field");
    }

private:
    const Json& m_json;
    std::string m_path;
    std::set<std::string> m_known;
};

const Json& ArrayOf(Fields& fields, std::string_view name, bool required) {
    static const Json empty = Json::array();
    if (!required && !fields.Has(name)) return empty;
    const Json& value = fields.Get(name);
    if (!value.is_array()) Fail(fields.Path(name), "expected a list");
    return value;
}

std::string Indexed(std::string_view list, size_t i) { return std::string(list) + "[" + std::to_string(i) + "]"; }

RoadSide ReadSide(Fields& f) {
    const std::string side = f.String("side", "full");
    if (side == "full") return RoadSide::Full;
    if (side == "left") return RoadSide::Left;
    if (side == "right") return RoadSide::Right;
    Fail(f.Path("side"), "expected \"left\", \"right\" or \"full\", not \"" + side + "\"");
}

RoadPlace ReadPlace(const Json& json, const std::string& path) {
    Fields f(json, path);
    RoadPlace place;
    place.road = f.String("road");
    place.at = f.Number("at");
    place.lane = f.Number("lane", 0.0f);
    place.height = f.Number("height", 0.0f);
    f.Done();
    return place;
}

CameraData::Target ReadTarget(Fields& f, std::string_view name) {
    const std::string target = f.String(name);
    if (target == "rider") return CameraData::Target::Rider;
    if (target == "riderBody") return CameraData::Target::RiderBody;
    if (target == "pelvis") return CameraData::Target::Pelvis;
    Fail(f.Path(name), "expected \"rider\", \"riderBody\" or \"pelvis\", not \"" + target + "\"");
}

CameraData ReadCamera(const Json& json, const std::string& path) {
    Fields f(json, path);
    CameraData c;
    if (f.Has("follow")) c.follow = ReadTarget(f, "follow");
    c.offset = f.Vector("offset", c.offset);
    if (f.Has("space")) {
        const std::string space = f.String("space");
        if (space == "world") c.space = CameraData::Space::World;
        else if (space == "target") c.space = CameraData::Space::Target;
        else if (space == "yaw") c.space = CameraData::Space::TargetYaw;
        else Fail(f.Path("space"), "expected \"world\", \"target\" or \"yaw\", not \"" + space + "\"");
    }
    c.damping = f.Vector("damping", c.damping);
    if (c.damping.x < 0 || c.damping.y < 0 || c.damping.z < 0) Fail(f.Path("damping"), "must not be negative");
    if (f.Has("place")) c.place = ReadPlace(f.Get("place"), f.Path("place"));
    if (f.Has("position")) c.position = f.Vector("position");
    if (f.Has("lookAt")) c.lookAt = ReadTarget(f, "lookAt");
    c.lookOffset = f.Vector("lookOffset", c.lookOffset);
    c.lookDamping = f.Number("lookDamping", c.lookDamping);
    if (c.lookDamping < 0) Fail(f.Path("lookDamping"), "must not be negative");
    c.fov = f.Number("fov", c.fov);
    if (c.fov < 1.0f || c.fov > 179.0f) Fail(f.Path("fov"), "must be between 1 and 179 degrees");
    if (c.follow == CameraData::Target::None && !c.place && !c.position)
        Fail(path, "needs \"follow\", \"place\" or \"position\"");
    f.Done();
    return c;
}

RoadData ReadRoad(const Json& json, const std::string& path) {
    Fields f(json, path);
    RoadData road;
    road.name = f.String("name");
    road.width = f.Number("width", road.width);
    if (!(road.width > 0.0f) || road.width > 20.0f) Fail(f.Path("width"), "must be above 0 and at most 20");
    road.precision = f.Integer("precision", road.precision);
    if (road.precision < 1) Fail(f.Path("precision"), "precision level " + std::to_string(road.precision) + " is below 1");
    if (road.precision > 5000) Fail(f.Path("precision"), "precision level above 5000");
    road.terminus = f.Bool("terminus", false);
    road.surface = f.Bool("surface", true);
    if (f.Has("color")) {
        const std::string text = f.String("color");
        road.color = Platform::Color::FromHex(text);
        if (!road.color) Fail(f.Path("color"), "expected \"#RRGGBB\", not \"" + text + "\"");
    }
    const float smoothness = f.Number("smoothness", 1.0f / 3.0f);
    if (smoothness < 0.0f || smoothness > 1.0f) Fail(f.Path("smoothness"), "must be between 0 and 1");

    const Json& points = ArrayOf(f, "points", true);
    if (points.size() < 2) Fail(f.Path("points"), "a road needs at least 2 points");
    if (points.size() > 512) Fail(f.Path("points"), "more than 512 points");
    std::vector<bool> explicitHandles;
    for (size_t i = 0; i < points.size(); ++i) {
        const std::string at = f.Path(Indexed("points", i));
        if (points[i].is_array()) {
            road.points.push_back({Fields::ReadVector(points[i], at), glm::vec3(0.0f), glm::vec3(0.0f)});
            explicitHandles.push_back(false);
        } else {
            Fields p(points[i], at);
            Platform::BezierPoint point;
            point.position = p.Vector("position");
            point.handleIn = p.Vector("handleIn", glm::vec3(0.0f));
            point.handleOut = p.Vector("handleOut", glm::vec3(0.0f));
            p.Done();
            road.points.push_back(point);
            explicitHandles.push_back(true);
        }
        if (i > 0 && glm::length(road.points[i].position - road.points[i - 1].position) < 0.01f)
            Fail(at, "the same place as the point before it");
    }
    Platform::BezierCurve curve(road.points, false);
    curve.SetAutoHandles(smoothness);
    for (size_t i = 0; i < road.points.size(); ++i)
        if (!explicitHandles[i]) road.points[i] = curve.point(i);
    f.Done();
    return road;
}

LevelData Read(const Json& root, const std::string& file) {
    Fields f(root, "");
    LevelData level;
    level.file = file;
    level.name = LevelLoader::Stem(file);
    f.String("description", "");
    level.firstRoad = f.String("firstRoad");

    const Json& roads = ArrayOf(f, "roads", true);
    if (roads.empty()) Fail("roads", "a level needs at least one road");
    if (roads.size() > 64) Fail("roads", "more than 64 roads");
    for (size_t i = 0; i < roads.size(); ++i) level.roads.push_back(ReadRoad(roads[i], Indexed("roads", i)));

    const Json& gates = ArrayOf(f, "gates", false);
    for (size_t i = 0; i < gates.size(); ++i) {
        Fields g(gates[i], Indexed("gates", i));
        GateData gate;
        gate.name = g.String("name", "");
        gate.road = g.String("road");
        gate.at = g.Number("at");
        gate.side = ReadSide(g);
        const std::string type = g.String("type");
        if (type == "Addition") gate.type = Portal::Type::Addition;
        else if (type == "Substraction") gate.type = Portal::Type::Substraction;
        else if (type == "Multiplication") gate.type = Portal::Type::Multiplication;
        else if (type == "Division") gate.type = Portal::Type::Division;
        else Fail(g.Path("type"), "expected Addition, Substraction, Multiplication or Division, not \"" + type + "\"");
        gate.gain = g.Number("gain", gate.gain);
        if (std::fabs(gate.gain) > 1000.0f) Fail(g.Path("gain"), "gain beyond ±1000");
        if (gate.type == Portal::Type::Division && gate.gain == 0.0f)
            Fail(g.path(), "a division gate with a gain of 0 (the speed would become infinite)");
        g.Done();
        level.gates.push_back(gate);
    }

    const Json& switches = ArrayOf(f, "switches", false);
    for (size_t i = 0; i < switches.size(); ++i) {
        Fields s(switches[i], Indexed("switches", i));
        SwitchData sw;
        sw.name = s.String("name", "");
        sw.road = s.String("road");
        sw.at = s.Number("at");
        sw.side = ReadSide(s);
        sw.to = s.String("to");
        sw.requiredSpeed = s.Number("requiredSpeed", -1.0f);
        if (sw.requiredSpeed < 0.0f && sw.requiredSpeed != -1.0f)
            Fail(s.Path("requiredSpeed"), "must be -1 (none) or at least 0");
        sw.point = s.Has("point") ? ReadPlace(s.Get("point"), s.Path("point")) : RoadPlace{sw.road, sw.at, 0.0f, 0.0f};
        if (s.Has("crashPoint")) sw.crashPoint = ReadPlace(s.Get("crashPoint"), s.Path("crashPoint"));
        if (sw.requiredSpeed != -1.0f && !sw.crashPoint)
            Fail(s.path(), "a required speed needs a crashPoint to act on");
        s.Done();
        level.switches.push_back(sw);
    }

    auto readTriggers = [&](std::string_view list, std::vector<TriggerData>& out) {
        const Json& items = ArrayOf(f, list, false);
        for (size_t i = 0; i < items.size(); ++i) {
            Fields t(items[i], Indexed(list, i));
            out.push_back({t.String("name", ""), t.String("road"), t.Number("at")});
            t.Done();
        }
    };
    readTriggers("aerialTriggers", level.aerialTriggers);
    readTriggers("landingTriggers", level.landingTriggers);

    const Json& coins = ArrayOf(f, "coins", false);
    for (size_t i = 0; i < coins.size(); ++i) {
        Fields c(coins[i], Indexed("coins", i));
        CoinRowData row;
        row.name = c.String("name", "");
        row.road = c.String("road");
        row.from = c.Number("from");
        row.to = c.Number("to");
        row.count = c.Number("count");
        row.lane = c.Number("lane", 0.0f);
        row.height = c.Number("height", row.height);
        if (!(row.count >= 1.0f) || row.count > 100.0f) Fail(c.Path("count"), "must be between 1 and 100");
        if (row.count > 1.0f && !(row.to > row.from)) Fail(c.path(), "\"to\" must lie beyond \"from\"");
        c.Done();
        level.coins.push_back(row);
    }

    const Json& keys = ArrayOf(f, "keys", false);
    for (size_t i = 0; i < keys.size(); ++i) {
        Fields k(keys[i], Indexed("keys", i));
        KeyData key;
        key.name = k.String("name", "");
        key.place.road = k.String("road");
        key.place.at = k.Number("at");
        key.place.lane = k.Number("lane", 0.0f);
        key.place.height = k.Number("height", LevelGeometry::kKeyHeight);
        k.Done();
        level.keys.push_back(key);
    }

    const Json& events = ArrayOf(f, "events", false);
    for (size_t i = 0; i < events.size(); ++i) {
        Fields e(events[i], Indexed("events", i));
        EventData event;
        event.name = e.String("name", "");
        event.road = e.String("road");
        event.at = e.Number("at");
        const std::string action = e.String("action");
        if (action == "StartFinisher") event.action = LevelEventTrigger::Action::StartFinisher;
        else if (action == "CloseUpCam") event.action = LevelEventTrigger::Action::CloseUpCam;
        else if (action == "SlowMotion") event.action = LevelEventTrigger::Action::SlowMotion;
        else Fail(e.Path("action"), "expected StartFinisher, CloseUpCam or SlowMotion, not \"" + action + "\"");
        event.slowness = e.Number("slowness", event.slowness);
        event.duration = e.Number("duration", event.duration);
        event.recovery = e.Number("recovery", event.recovery);
        if (event.slowness < 1.0f || event.slowness > 10.0f) Fail(e.Path("slowness"), "must be between 1 and 10");
        if (event.duration < 0.0f || event.duration > 10.0f) Fail(e.Path("duration"), "must be between 0 and 10 seconds");
        if (event.recovery < 0.0f || event.recovery > 10.0f) Fail(e.Path("recovery"), "must be between 0 and 10 seconds");
        e.Done();
        level.events.push_back(event);
    }

    if (f.Has("finisher")) {
        Fields fin(f.Get("finisher"), "finisher");
        level.finisher = TriggerData{"", fin.String("road"), fin.Number("at")};
        fin.Done();
    }

    {
        Fields c(f.Get("cameras"), "cameras");
        level.cameras.start = ReadCamera(c.Get("start"), "cameras.start");
        level.cameras.ride = ReadCamera(c.Get("ride"), "cameras.ride");
        level.cameras.finisher = ReadCamera(c.Get("finisher"), "cameras.finisher");
        level.cameras.won = ReadCamera(c.Get("won"), "cameras.won");
        level.cameras.failed = ReadCamera(c.Get("failed"), "cameras.failed");
        level.cameras.closeUp = ReadCamera(c.Get("closeUp"), "cameras.closeUp");
        const Json& captures = ArrayOf(c, "captures", true);
        if (captures.size() < 2) Fail("cameras.captures", "at least two extra shots are needed (a crash shows the second)");
        for (size_t i = 0; i < captures.size(); ++i)
            level.cameras.captures.push_back(ReadCamera(captures[i], Indexed("cameras.captures", i)));
        c.Done();
    }

    if (f.Has("display")) {
        Fields d(f.Get("display"), "display");
        DisplayData display;
        display.place.road = d.String("road");
        display.place.at = d.Number("at");
        display.place.lane = d.Number("lane", 0.0f);
        display.place.height = d.Number("height", 1.0f);
        display.kind = d.String("kind", display.kind);
        if (display.kind != "trophy" && display.kind != "gift")
            Fail(d.Path("kind"), "expected \"trophy\" or \"gift\", not \"" + display.kind + "\"");
        d.Done();
        level.display = display;
    }
    f.Done();
    return level;
}

std::string Named(std::string_view list, size_t i, const std::string& name) {
    return Indexed(list, i) + (name.empty() ? "" : " (\"" + name + "\")");
}

// Checks that need the roads' shapes and the level as a whole.
void Check(const LevelData& level, float startSpeed) {
    std::set<std::string> names;
    for (size_t i = 0; i < level.roads.size(); ++i) {
        if (level.roads[i].name.empty()) Fail(Indexed("roads", i), "a road needs a name");
        if (!names.insert(level.roads[i].name).second)
            Fail(Named("roads", i, level.roads[i].name), "two roads have this name");
        if (level.roads[i].precision < 1)
            Fail(Named("roads", i, level.roads[i].name),
                 "precision level " + std::to_string(level.roads[i].precision) + " is below 1");
    }
    if (level.RoadIndex(level.firstRoad) < 0) Fail("firstRoad", "no road named \"" + level.firstRoad + "\"");
    bool terminus = false;
    for (const RoadData& road : level.roads) terminus = terminus || road.terminus;
    if (!terminus) Fail("roads", "no road is marked \"terminus\" (the level could never be won)");

    const LevelGeometry geometry(level);
    auto road = [&](const std::string& element, const std::string& name) {
        const int index = level.RoadIndex(name);
        if (index < 0) Fail(element, "refers to a missing road \"" + name + "\"");
        return index;
    };
    auto along = [&](const std::string& element, int index, float at) {
        const float length = geometry.length(index);
        if (at < 0.0f || at > length + 0.01f)
            Fail(element, "at " + Num(at) + " lies beyond road \"" + level.roads[size_t(index)].name + "\" (length " +
                              Num(length) + ")");
    };
    auto onRoad = [&](const std::string& element, const std::string& name, float at) {
        const int index = road(element, name);
        along(element, index, at);
        return index;
    };
    auto lane = [&](const std::string& element, int index, float value) {
        if (std::fabs(value) > geometry.width(index))
            Fail(element, "lane " + Num(value) + " lies off the road (width ±" + Num(geometry.width(index)) + ")");
    };

    for (size_t i = 0; i < level.roads.size(); ++i)
        if (geometry.length(int(i)) < 1.0f) Fail(Named("roads", i, level.roads[i].name), "shorter than 1 unit");
    for (size_t i = 0; i < level.gates.size(); ++i) {
        const GateData& g = level.gates[i];
        onRoad(Named("gates", i, g.name), g.road, g.at);
        if (g.type == Portal::Type::Division && g.gain == 0.0f)
            Fail(Named("gates", i, g.name), "a division gate with a gain of 0 (the speed would become infinite)");
    }
    for (size_t i = 0; i < level.switches.size(); ++i) {
        const SwitchData& s = level.switches[i];
        const std::string element = Named("switches", i, s.name);
        onRoad(element, s.road, s.at);
        road(element, s.to);
        if (s.to == s.road) Fail(element, "switches to the road it stands on");
        onRoad(element + ".point", s.point.road, s.point.at);
        if (s.crashPoint) {
            onRoad(element + ".crashPoint", s.crashPoint->road, s.crashPoint->at);
            if (s.crashPoint->road != s.to) Fail(element + ".crashPoint", "must lie on the road switched to");
        }
        if (s.requiredSpeed != -1.0f && !s.crashPoint) Fail(element, "a required speed needs a crashPoint to act on");
    }
    for (size_t i = 0; i < level.aerialTriggers.size(); ++i)
        onRoad(Named("aerialTriggers", i, level.aerialTriggers[i].name), level.aerialTriggers[i].road,
               level.aerialTriggers[i].at);
    for (size_t i = 0; i < level.landingTriggers.size(); ++i)
        onRoad(Named("landingTriggers", i, level.landingTriggers[i].name), level.landingTriggers[i].road,
               level.landingTriggers[i].at);
    for (size_t i = 0; i < level.coins.size(); ++i) {
        const CoinRowData& c = level.coins[i];
        const std::string element = Named("coins", i, c.name);
        const int index = onRoad(element, c.road, c.from);
        along(element, index, c.to);
        lane(element, index, c.lane);
    }
    for (size_t i = 0; i < level.keys.size(); ++i) {
        const KeyData& k = level.keys[i];
        const std::string element = Named("keys", i, k.name);
        lane(element, onRoad(element, k.place.road, k.place.at), k.place.lane);
    }
    for (size_t i = 0; i < level.events.size(); ++i)
        onRoad(Named("events", i, level.events[i].name), level.events[i].road, level.events[i].at);
    if (level.finisher) onRoad("finisher", level.finisher->road, level.finisher->at);
    auto camera = [&](const std::string& element, const CameraData& c) {
        if (c.place) onRoad(element + ".place", c.place->road, c.place->at);
    };
    camera("cameras.start", level.cameras.start);
    camera("cameras.ride", level.cameras.ride);
    camera("cameras.finisher", level.cameras.finisher);
    camera("cameras.won", level.cameras.won);
    camera("cameras.failed", level.cameras.failed);
    camera("cameras.closeUp", level.cameras.closeUp);
    if (level.cameras.captures.size() < 2)
        Fail("cameras.captures", "at least two extra shots are needed (a crash shows the second)");
    for (size_t i = 0; i < level.cameras.captures.size(); ++i)
        camera(Indexed("cameras.captures", i), level.cameras.captures[i]);
    if (level.display) onRoad("display", level.display->place.road, level.display->place.at);

    const LevelRoutes routes(level, geometry);
    for (size_t i = 0; i < level.switches.size(); ++i) {
        const SwitchData& s = level.switches[i];
        if (s.crashPoint && s.crashPoint->at + 0.5f * LevelGeometry::kTriggerDepth < routes.EntryAt(int(i)))
            Fail(Named("switches", i, s.name) + ".crashPoint",
                 "lies behind the place where the switch puts the rider (at " + Num(routes.EntryAt(int(i))) + ")");
    }
    const LevelRoutes::Report report = routes.Explore(startSpeed);
    if (!report.error.empty()) {
        const size_t colon = report.error.find(": ");
        if (colon == std::string::npos) Fail("level", report.error);
        Fail(report.error.substr(0, colon), report.error.substr(colon + 2));
    }
}

} // namespace

std::string LevelLoader::Stem(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0) name.resize(dot);
    return name;
}

std::string LevelLoader::Validate(const LevelData& level, float startSpeed) {
    try {
        Check(level, startSpeed);
    } catch (const Problem& problem) {
        return problem.element + ": " + problem.text;
    }
    return "";
}

LevelLoader::Result LevelLoader::LoadText(const std::string& file, std::string_view text, float startSpeed) {
    const size_t slash = file.find_last_of("/\\");
    const std::string shown = slash == std::string::npos ? file : file.substr(slash + 1);
    Result result;
    Json root;
    try {
        root = Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        result.error = shown + ": not valid JSON (" + e.what() + ")";
        return result;
    }
    try {
        auto level = std::make_shared<LevelData>(Read(root, file));
        const std::string problem = Validate(*level, startSpeed);
        if (!problem.empty()) {
            result.error = shown + ": " + problem;
            return result;
        }
        result.level = std::move(level);
    } catch (const Problem& problem) {
        result.error = shown + ": " + (problem.element.empty() ? "" : problem.element + ": ") + problem.text;
    } catch (const Json::exception& e) {
        result.error = shown + ": " + e.what();
    }
    return result;
}

LevelLoader::Result LevelLoader::LoadFile(const std::string& path, float startSpeed) {
    const std::optional<std::string> text = Platform::Files::ReadText(path);
    if (!text) {
        Result result;
        result.error = Stem(path) + ".json: cannot be read (" + path + ")";
        return result;
    }
    return LoadText(path, *text, startSpeed);
}

} // namespace Brindo
