/*
 * Turns the JSON text of a level into a LevelData, or into a message saying why it was refused.
 * LoadFile fetches the text and LoadText parses it; Read then walks the root object and hands each
 * element to its own small reader, and LevelRules::Check judges the finished whole. The readers
 * report trouble by throwing ConfigError, which LoadText catches, so callers get it as the error
 * of a Result. Fields a file leaves out keep the values their records start with, unless a reader
 * sets another default first.
 */
#include "gameplay/track/LevelLoader.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "data/ConfigError.h"
#include "data/ConfigReader.h"
#include "gameplay/track/LevelGeometry.h"
#include "gameplay/track/LevelRules.h"
#include "platform/core/Files.h"

namespace Brindo {

namespace {

// Pairs the spelling used in the file with the value it stands for; the enum readers take a table
// of these.
template <class E>
using Name = std::pair<std::string_view, E>;

// The names of the file's enumerations.
constexpr Name<RoadSide> kSides[] = {{"left", RoadSide::Left}, {"right", RoadSide::Right}, {"full", RoadSide::Full}};
// The strings belong to the file format, so Substraction has to stay as it is for the level files
// that use it.
constexpr Name<Portal::Type> kGateTypes[] = {{"Addition", Portal::Type::Addition},
                                             {"Substraction", Portal::Type::Substraction},
                                             {"Multiplication", Portal::Type::Multiplication},
                                             {"Division", Portal::Type::Division}};
constexpr Name<LevelEventTrigger::Action> kActions[] = {{"StartFinisher", LevelEventTrigger::Action::StartFinisher},
                                                        {"CloseUpCam", LevelEventTrigger::Action::CloseUpCam},
                                                        {"SlowMotion", LevelEventTrigger::Action::SlowMotion}};
// None has no spelling: a camera gets it by leaving the key out.
constexpr Name<CameraData::Target> kTargets[] = {{"rider", CameraData::Target::Rider},
                                                 {"riderBody", CameraData::Target::RiderBody},
                                                 {"pelvis", CameraData::Target::Pelvis}};
constexpr Name<CameraData::Space> kSpaces[] = {{"world", CameraData::Space::World},
                                               {"target", CameraData::Space::Target},
                                               {"yaw", CameraData::Space::TargetYaw},
                                               {"heading", CameraData::Space::Heading}};
// Each string maps to itself. The table is there to limit the field to these kinds, as the record
// stores plain text.
constexpr Name<std::string_view> kDisplayKinds[] = {{"trophy", "trophy"}, {"gift", "gift"}};

// Handle length of automatic handles, as a share of the distance to the neighbour.
constexpr float kDefaultSmoothness = 1.0f / 3.0f;

// The fields of a place, in an element that may have others.
void ReadPlaceFields(ConfigReader& r, RoadPlace& place) {
    // Finish is left to the caller, which may have more fields to read, as ReadDisplay has with
    // its kind.
    r.Read("road", place.road);
    r.Read("at", place.at);
    r.Optional("lane", place.lane);
    r.Optional("height", place.height);
}

RoadPlace ReadPlace(ConfigReader r) {
    RoadPlace place;
    ReadPlaceFields(r, place);
    r.Finish();
    return place;
}

// Control points as [x, y, z], with automatic handles, or as {position, handleIn, handleOut}.
std::vector<Platform::BezierPoint> ReadPoints(ConfigReader& road, float smoothness) {
    // The count is checked before any point is read, so the loop below never runs on a list that
    // is too short or too long.
    std::vector<ConfigReader> items = road.Items("points");
    if (items.size() < LevelRules::kMinPoints)
        road.Fail("points", "a road needs at least " + std::to_string(LevelRules::kMinPoints) + " points");
    if (items.size() > LevelRules::kMaxPoints)
        road.Fail("points", "more than " + std::to_string(LevelRules::kMaxPoints) + " points");
    std::vector<Platform::BezierPoint> points;
    // Runs parallel to points and remembers which entries were written as plain arrays.
    std::vector<bool> automatic;
    for (ConfigReader& item : items) {
        Platform::BezierPoint point;
        automatic.push_back(!item.isObject());
        if (item.isObject()) {
            item.Read("position", point.position, LevelRules::kCoordinate);
            item.Optional("handleIn", point.handleIn, LevelRules::kCoordinate);
            item.Optional("handleOut", point.handleOut, LevelRules::kCoordinate);
            item.Finish();
        } else {
            item.ReadValue(point.position, LevelRules::kCoordinate);
        }
        // Only neighbours are compared, so a road may come back to an earlier place. Two points in
        // one spot would leave no direction between them.
        if (!points.empty() && glm::length(point.position - points.back().position) < LevelRules::kMinPointSpacing)
            item.Fail("the same place as the point before it");
        points.push_back(point);
    }
    // Automatic handles depend on the neighbouring points, so they are worked out once all
    // positions are known, on a scratch curve. That curve replaces the handles of every point, and
    // only the plain-array ones are copied back. With an array, an object and another array, the
    // first and third take the computed handles while the second keeps its own, even if it left
    // them at zero.
    Platform::BezierCurve curve(points, false);
    curve.SetAutoHandles(smoothness);
    for (size_t i = 0; i < points.size(); ++i)
        if (automatic[i]) points[i] = curve.point(i);
    return points;
}

RoadData ReadRoad(ConfigReader r) {
    RoadData road;
    r.Read("name", road.name);
    r.Optional("width", road.width, LevelRules::kRoadWidth);
    r.Optional("precision", road.precision, LevelRules::kPrecision);
    r.Optional("terminus", road.terminus);
    r.Optional("surface", road.surface);
    r.Optional("color", road.color);
    // Not stored in the road: it only shapes the handles, and those are kept in the points.
    float smoothness = kDefaultSmoothness;
    r.Optional("smoothness", smoothness, LevelRules::kSmoothness);
    road.points = ReadPoints(r, smoothness);
    r.Finish();
    return road;
}

std::vector<RoadData> ReadRoads(ConfigReader& level) {
    const std::vector<ConfigReader> items = level.ObjectArray("roads");
    // Refused here, before a single road is read.
    if (items.empty()) level.Fail("roads", "a level needs at least one road");
    if (items.size() > LevelRules::kMaxRoads)
        level.Fail("roads", "more than " + std::to_string(LevelRules::kMaxRoads) + " roads");
    std::vector<RoadData> roads;
    for (const ConfigReader& item : items) roads.push_back(ReadRoad(item));
    return roads;
}

GateData ReadGate(ConfigReader r) {
    GateData gate;
    r.Optional("name", gate.name);
    r.Read("road", gate.road);
    r.Read("at", gate.at);
    r.OptionalEnum("side", gate.side, kSides);
    r.ReadEnum("type", gate.type, kGateTypes);
    r.Optional("gain", gate.gain, LevelRules::kGain);
    r.Finish();
    return gate;
}

SwitchData ReadSwitch(ConfigReader r) {
    SwitchData sw;
    r.Optional("name", sw.name);
    r.Read("road", sw.road);
    r.Read("at", sw.at);
    r.OptionalEnum("side", sw.side, kSides);
    r.Read("to", sw.to);
    r.Optional("requiredSpeed", sw.requiredSpeed);
    // Has to follow the reading of road and at, which it copies. A switch at 40 without a point
    // leads from 40 on its own road, with no lane or height. A point object replaces the whole
    // default, so the lane and height it omits are 0, not taken from the switch.
    sw.point = RoadPlace{sw.road, sw.at, 0.0f, 0.0f};
    if (std::optional<ConfigReader> point = r.OptionalObject("point")) sw.point = ReadPlace(*point);
    if (std::optional<ConfigReader> crash = r.OptionalObject("crashPoint")) sw.crashPoint = ReadPlace(*crash);
    r.Finish();
    return sw;
}

TriggerData ReadTrigger(ConfigReader r) {
    TriggerData trigger;
    r.Optional("name", trigger.name);
    r.Read("road", trigger.road);
    r.Read("at", trigger.at);
    r.Finish();
    return trigger;
}

CoinRowData ReadCoinRow(ConfigReader r) {
    CoinRowData row;
    r.Optional("name", row.name);
    r.Read("road", row.road);
    r.Read("from", row.from);
    r.Read("to", row.to);
    // The count must be given, although the record has a default; lane and height may be left out
    // and stay at 0 and 0.8.
    r.Read("count", row.count, LevelRules::kCoinCount);
    r.Optional("lane", row.lane);
    r.Optional("height", row.height);
    r.Finish();
    return row;
}

KeyData ReadKey(ConfigReader r) {
    KeyData key;
    // Set before the fields are read, so a key without a height floats at kKeyHeight rather than
    // at the 0 a RoadPlace starts with.
    key.place.height = LevelGeometry::kKeyHeight;
    r.Optional("name", key.name);
    ReadPlaceFields(r, key.place);
    r.Finish();
    return key;
}

EventData ReadEvent(ConfigReader r) {
    EventData event;
    r.Optional("name", event.name);
    r.Read("road", event.road);
    r.Read("at", event.at);
    r.ReadEnum("action", event.action, kActions);
    // The three timing fields are accepted for every action, though LevelEventTrigger uses them
    // only for SlowMotion.
    r.Optional("slowness", event.slowness, LevelRules::kSlowness);
    r.Optional("duration", event.duration, LevelRules::kEventSeconds);
    r.Optional("recovery", event.recovery, LevelRules::kEventSeconds);
    r.Finish();
    return event;
}

CameraData ReadCamera(ConfigReader r) {
    CameraData c;
    r.OptionalEnum("follow", c.follow, kTargets);
    r.Optional("offset", c.offset, LevelRules::kCoordinate);
    r.OptionalEnum("space", c.space, kSpaces);
    r.Optional("damping", c.damping, LevelRules::kDamping);
    // Place and position are both stored if both are given; nothing is chosen between them here.
    if (std::optional<ConfigReader> place = r.OptionalObject("place")) c.place = ReadPlace(*place);
    r.Optional("position", c.position, LevelRules::kCoordinate);
    r.OptionalEnum("lookAt", c.lookAt, kTargets);
    r.Optional("lookOffset", c.lookOffset, LevelRules::kCoordinate);
    r.Optional("lookDamping", c.lookDamping, LevelRules::kDamping);
    r.Optional("fov", c.fov, LevelRules::kFov);
    r.Finish();
    return c;
}

CameraSetData ReadCameras(ConfigReader r) {
    CameraSetData cameras;
    // These six cameras and the captures list are read as required entries, unlike the optional
    // lists of the level.
    cameras.start = ReadCamera(r.Object("start"));
    cameras.ride = ReadCamera(r.Object("ride"));
    cameras.finisher = ReadCamera(r.Object("finisher"));
    cameras.won = ReadCamera(r.Object("won"));
    cameras.failed = ReadCamera(r.Object("failed"));
    cameras.closeUp = ReadCamera(r.Object("closeUp"));
    for (const ConfigReader& capture : r.ObjectArray("captures")) cameras.captures.push_back(ReadCamera(capture));
    r.Finish();
    return cameras;
}

DisplayData ReadDisplay(ConfigReader r) {
    DisplayData display;
    // Same idea as in ReadKey: the default goes in first and a height in the file overrides it.
    display.place.height = 1.0f;
    ReadPlaceFields(r, display.place);
    r.OptionalEnum("kind", display.kind, kDisplayKinds);
    r.Finish();
    return display;
}

// The entries of an optional list, each read by `read`.
template <class T>
std::vector<T> ReadList(ConfigReader& level, std::string_view name, T (*read)(ConfigReader), size_t most) {
    // A list that is left out gives an empty vector. The size is checked before the entries are
    // read, so an oversized list costs no further work.
    const std::vector<ConfigReader> entries = level.OptionalObjectArray(name);
    if (entries.size() > most) level.Fail(name, "more than " + std::to_string(most) + " entries");
    std::vector<T> items;
    for (const ConfigReader& item : entries) items.push_back(read(item));
    return items;
}

LevelData Read(ConfigReader r, const std::string& file) {
    LevelData level;
    level.file = file;
    level.name = LevelLoader::Stem(file);
    // Read from the file but not kept; the level has no field for it.
    std::string description;
    r.Optional("description", description);
    r.Read("firstRoad", level.firstRoad);
    level.roads = ReadRoads(r);
    // The lists take the reader by reference, so all of them work on this one reader, the same one
    // that Finish is called on below.
    level.gates = ReadList(r, "gates", ReadGate, LevelRules::kMaxGates);
    level.switches = ReadList(r, "switches", ReadSwitch, LevelRules::kMaxSwitches);
    level.aerialTriggers = ReadList(r, "aerialTriggers", ReadTrigger, LevelRules::kMaxTriggers);
    level.landingTriggers = ReadList(r, "landingTriggers", ReadTrigger, LevelRules::kMaxTriggers);
    level.coins = ReadList(r, "coins", ReadCoinRow, LevelRules::kMaxCoinRows);
    level.keys = ReadList(r, "keys", ReadKey, LevelRules::kMaxKeys);
    level.events = ReadList(r, "events", ReadEvent, LevelRules::kMaxEvents);
    if (std::optional<ConfigReader> finisher = r.OptionalObject("finisher")) level.finisher = ReadTrigger(*finisher);
    level.cameras = ReadCameras(r.Object("cameras"));
    if (std::optional<ConfigReader> display = r.OptionalObject("display")) level.display = ReadDisplay(*display);
    // Called after the last field, as in the element readers, so a new field must be read above
    // it.
    r.Finish();
    return level;
}

} // namespace

// Accepts both kinds of slash and cuts only the last extension: levels/a.b.json gives a.b. A dot
// in first place is no extension, so .json stays whole, and a path ending in a slash gives an
// empty name.
std::string LevelLoader::Stem(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0) name.resize(dot);
    return name;
}

LevelLoader::Result LevelLoader::LoadText(const std::string& file, std::string_view text, float startSpeed) {
    const size_t slash = file.find_last_of("/\\");
    // Messages name the file with its extension but without its folders, which is why Stem isn't
    // used.
    const std::string shown = slash == std::string::npos ? file : file.substr(slash + 1);
    Result result;
    try {
        const nlohmann::json root = ConfigReader::ParseText(shown, text);
        ConfigReader reader(shown, root);
        // Set before Read, which takes its own copy of the reader and does all the reading with
        // it.
        reader.numberLimit(LevelRules::kNumberLimit);
        auto level = std::make_shared<LevelData>(Read(reader, file));
        // Runs on the complete level, as rules that tie elements together can't be judged while it
        // is being read. An empty string means no problem.
        const std::string problem = LevelRules::Check(*level, startSpeed);
        if (!problem.empty()) {
            // The text from Check gets the file's name in front; a ConfigError message below is
            // passed on as it is.
            result.error = shown + ": " + problem;
            return result;
        }
        // Handed over only after the check, so a refused level never reaches the caller.
        result.level = std::move(level);
    } catch (const ConfigError& error) {
        result.error = error.what();
    }
    return result;
}

LevelLoader::Result LevelLoader::LoadFile(const std::string& path, float startSpeed) {
    const std::optional<std::string> text = Platform::Files::ReadText(path);
    if (!text) {
        Result result;
        // The message uses the stem plus .json whatever the path's extension, in the same words as
        // LevelChecker::CheckFile, which reads the file itself.
        result.error = Stem(path) + ".json: cannot be read (" + path + ")";
        return result;
    }
    return LoadText(path, *text, startSpeed);
}

} // namespace Brindo
