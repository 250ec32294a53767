/*
 * Plays a level from start to end in 1/60 s frames and reports how the ride went. The constructor
 * turns the level's elements into one flat list of volumes, and Run keeps all changing data in a
 * State handed from phase to phase. In a frame, StepPhysics finds newly touched volumes and Enter
 * applies them, Steer moves the body sideways, Walk moves the root forward, and AdvanceClocks
 * moves time on. Triggers therefore see the pose of the frame before, while a speed or road they
 * change already counts for the same frame's steering and walking.
 */
#include "gameplay/track/LevelRide.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <sstream>

#include "gameplay/rider/RiderRules.h"
#include "gameplay/track/CollectibleManager.h"
#include "gameplay/track/GeneralNumber.h"
#include "platform/math/Ease.h"

namespace Brindo {

// Fixed notation keeps large values out of exponent form: 240 with one digit gives "240.0".
std::string LevelRide::Fixed(float value, int digits) {
    std::ostringstream out;
    out.setf(std::ios::fixed);
    out.precision(digits);
    out << value;
    return out.str();
}

std::string LevelRide::OutcomeName(Outcome outcome) {
    switch (outcome) {
    case Outcome::Won: return "won";
    case Outcome::Crashed: return "crashed";
    case Outcome::Stuck: return "stuck at a road's end";
    case Outcome::Stopped: return "stopped (speed 0 or below)";
    case Outcome::TimedOut: return "timed out";
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // can warn when a new outcome lacks a name.
    return "?";
}

// Keeps references to all three arguments, so they must outlive the ride. The order of the volumes
// matters: those entered in one physics step react in list order, so a gate changes the speed
// before a switch touched in the same step compares it with its required speed.
LevelRide::LevelRide(const LevelData& level, const LevelGeometry& geometry, const LevelRoutes& routes)
    : m_level(level), m_geometry(geometry), m_routes(routes) {
    // The road's index is used unchecked, so each road named by an element must exist in the
    // level.
    auto box = [&](Kind kind, int index, const std::string& road, float at, RoadSide side, float depth) {
        m_volumes.push_back({kind, index, m_geometry.Box(level.RoadIndex(road), at, side, depth), false});
    };
    for (size_t i = 0; i < level.gates.size(); ++i) {
        const GateData& g = level.gates[i];
        box(Kind::Gate, int(i), g.road, g.at, g.side, LevelGeometry::kGateDepth);
    }
    for (size_t i = 0; i < level.switches.size(); ++i) {
        const SwitchData& s = level.switches[i];
        box(Kind::Switch, int(i), s.road, s.at, s.side, LevelGeometry::kSwitchDepth);
        // The crash point is stored under its switch's index, which is how Enter finds the tag
        // that TakeSwitch left for it.
        if (s.crashPoint)
            box(Kind::CrashPoint, int(i), s.crashPoint->road, s.crashPoint->at, RoadSide::Full, LevelGeometry::kTriggerDepth);
    }
    for (size_t i = 0; i < level.aerialTriggers.size(); ++i)
        box(Kind::Aerial, int(i), level.aerialTriggers[i].road, level.aerialTriggers[i].at, RoadSide::Full,
            LevelGeometry::kTriggerDepth);
    for (size_t i = 0; i < level.landingTriggers.size(); ++i)
        box(Kind::Landing, int(i), level.landingTriggers[i].road, level.landingTriggers[i].at, RoadSide::Full,
            LevelGeometry::kTriggerDepth);
    for (size_t i = 0; i < level.events.size(); ++i)
        box(Kind::Event, int(i), level.events[i].road, level.events[i].at, RoadSide::Full, LevelGeometry::kTriggerDepth);
    if (level.finisher)
        box(Kind::Finisher, 0, level.finisher->road, level.finisher->at, RoadSide::Full, LevelGeometry::kTriggerDepth);
    // Coins are numbered through all rows, not per row.
    int coin = 0;
    for (const CoinRowData& row : level.coins) {
        for (const glm::vec3& p : CollectibleManager::RowPositions(m_geometry.RowCurve(row), row.count)) {
            TriggerBox sphere;
            sphere.center = p;
            // The radius goes into all three extents; the sphere test in StepPhysics reads x.
            sphere.halfExtents = glm::vec3(LevelGeometry::kCoinRadius);
            m_volumes.push_back({Kind::Coin, coin++, sphere, true});
        }
    }
    for (size_t i = 0; i < level.keys.size(); ++i) {
        TriggerBox sphere;
        sphere.center = m_geometry.PointAt(level.keys[i].place);
        sphere.halfExtents = glm::vec3(LevelGeometry::kKeyRadius);
        m_volumes.push_back({Kind::Key, int(i), sphere, true});
    }
}

float LevelRide::ChooseLane(Bot bot, const LevelRoutes::Row& row, float width, float current, float speed) const {
    std::array<float, kLaneSamples + 1> value;
    for (int i = 0; i <= kLaneSamples; ++i) {
        const float x = -width + 2.0f * width * float(i) / float(kLaneSamples);
        float s = speed;
        // Where no gate would be taken the speed stays as it is, so a gap in the row competes with
        // the gates, and Best can prefer it to a gate that slows the rider.
        if (const int gate = m_routes.GateTaken(row, x); gate >= 0) {
            const GateData& g = m_level.gates[size_t(gate)];
            s = Portal::CalculateSpeed(g.type, g.gain, s);
        }
        value[size_t(i)] = s;
    }
    const float best = bot == Bot::Best ? *std::max_element(value.begin(), value.end())
                                        : *std::min_element(value.begin(), value.end());
    // The middle of the run of best offsets nearest to where the rider is.
    float choice = current;
    // Larger than any real distance, so the first run found replaces it. The strict comparison
    // below keeps the leftmost run on a tie: from 0, middles at -2 and 2 give -2.
    float distance = 1e9f;
    for (int i = 0; i <= kLaneSamples;) {
        if (std::fabs(value[size_t(i)] - best) > 1e-4f) {
            ++i;
            continue;
        }
        int j = i;
        while (j + 1 <= kLaneSamples && std::fabs(value[size_t(j + 1)] - best) <= 1e-4f) ++j;
        const float middle = -width + 2.0f * width * 0.5f * float(i + j) / float(kLaneSamples);
        if (std::fabs(middle - current) < distance) {
            distance = std::fabs(middle - current);
            choice = middle;
        }
        // Continues after the run just measured, so each run is weighed once.
        i = j + 1;
    }
    return choice;
}

// Finds the nearest decision still ahead on this road, a row of gates or for Best a side switch,
// and the lane it calls for. Best may replace that lane with a pickup's while there is room to
// come back. With nothing ahead the rider holds its current offset.
float LevelRide::TargetLane(Bot bot, int road, float here, float current, float speed) const {
    const float width = m_geometry.width(road);
    const std::string& roadName = m_level.roads[size_t(road)].name;
    // The floor keeps a speed of 0 or below out of the pace calculation.
    const float velocity = RiderRules::WalkerSpeed(std::max(speed, 0.1f));
    // A row counts as passed once the rider's collider has left its volumes.
    constexpr float kPassed = 0.5f * (LevelGeometry::kSwitchDepth + LevelGeometry::kHitboxSize.z) + 0.2f;
    // Distance needed to cross the whole road and still react, plus 3 units. With a width of 3 and
    // a velocity of 10 this is (6 / 6 + 0.3) * 10 + 3 = 16 units.
    const float horizon = (2.0f * width / kSteerSpeed + kReactionSeconds) * velocity + 3.0f;
    float decisionAt = 1e9f;
    float decisionLane = current;
    for (const LevelRoutes::Row& row : m_routes.rows()) {
        if (row.road != road || row.at + kPassed < here || row.at >= decisionAt) continue;
        decisionAt = row.at;
        decisionLane = ChooseLane(bot, row, width, current, speed);
    }
    for (const SwitchData& s : m_level.switches) {
        if (s.side == RoadSide::Full || s.road != roadName) continue;
        // Using >= lets a row of gates win over a switch at the same place. Switches across the
        // whole road were skipped above, since no lane avoids them.
        if (s.at + kPassed < here || s.at >= decisionAt || bot != Bot::Best) continue;
        const bool canTake = !s.crashPoint || RiderRules::FastEnough(speed, s.requiredSpeed);
        // Picks the switch's side if the rider can take it and the other side if not: a left
        // switch that needs more speed sends the rider right, and so does a right switch it is
        // fast enough for.
        const bool left = (s.side == RoadSide::Left) == canTake;
        decisionAt = s.at;
        decisionLane = left ? -0.5f * width : 0.5f * width;
    }
    float target = decisionLane;
    if (bot == Bot::Best && decisionAt - here > horizon) {
        // Time to spare: go for the nearest pickup before the decision.
        float pickAt = decisionAt - horizon;
        for (const CoinRowData& row : m_level.coins)
            if (row.road == roadName && row.to > here && row.from < pickAt) {
                // A row already under way counts as being here, so no key further on can draw the
                // rider off it.
                pickAt = std::max(row.from, here);
                target = row.lane;
            }
        for (const KeyData& key : m_level.keys)
            if (key.place.road == roadName && key.place.at > here && key.place.at < pickAt) {
                pickAt = key.place.at;
                target = key.place.lane;
            }
    }
    // A pickup's lane comes straight from the level data, so the result is held to the road here.
    return std::clamp(target, -width, width);
}

// What a switch's crash point does when the rider reaches it.
enum class LevelRide::CrashPoint : uint8_t { Untagged, Crasher, Jump };

// The ride between frames.
struct LevelRide::State {
    Result result;
    // The road and t place the root; t is the fraction of the road's length, from 0 to 1.
    int road = 0;
    float t = 0.0f;
    float speed = 0.0f;
    glm::vec3 offset{0.0f}; // the rider's place under the walker (local; x is the steering)
    bool inAir = false;
    bool atEnd = false;
    // Real seconds spent at the end of a road without a win, counted by Walk.
    float endWait = 0.0f;
    bool done = false;
    std::vector<bool> used;                // per gate
    std::vector<bool> switched;            // per switch
    std::vector<CrashPoint> crashPoints;   // per switch
    // `inside` holds the overlaps of the last physics step, so that entering can be told from
    // staying; `taken` marks volumes that react once per ride.
    std::vector<bool> inside, taken;       // per volume
    std::vector<size_t> entered;

    // Time: real frames; game time runs at the time scale of the slow motions.
    float real = 0.0f, game = 0.0f, accumulator = 0.0f;
    float timeScale = 1.0f;
    float dt = 0.0f;         // this frame's game time, set at its start
    float slowUntil = -1.0f; // real time the slowed part ends
    // The slowed time scale is 1 / slowFactor. backElapsed is negative while no return to full
    // speed is under way, and both it and backDuration are in game time.
    float slowFactor = 1.0f, backDuration = 0.0f, backElapsed = -1.0f;

    // The real clock moves at the end of a frame, so notes carry the time at which their frame
    // began.
    void Note(const std::string& line) { result.timeline.push_back(Fixed(real) + " s  " + line); }
    void Finish(Outcome outcome, const std::string& detail) {
        result.outcome = outcome;
        result.detail = detail;
        Note(detail);
        done = true;
    }
};

// All changes go into the local State, so one LevelRide can run many rides, and the same arguments
// repeat the same ride.
LevelRide::Result LevelRide::Run(Bot bot, float startSpeed, float fast) const {
    State s;
    s.result.startSpeed = s.result.topSpeed = s.result.endSpeed = startSpeed;
    s.road = m_level.RoadIndex(m_level.firstRoad);
    s.speed = startSpeed;
    s.used.assign(m_level.gates.size(), false);
    s.switched.assign(m_level.switches.size(), false);
    s.crashPoints.assign(m_level.switches.size(), CrashPoint::Untagged);
    s.inside.assign(m_volumes.size(), false);
    s.taken.assign(m_volumes.size(), false);

    for (int frame = 0; !s.done && s.real < kTimeLimit; ++frame) {
        if (frame % kPathFrames == 0) RecordPath(s);
        s.dt = kFrame * s.timeScale;
        StepPhysics(s);
        // A crash ends the ride before this frame's steering, walking and time are added.
        if (s.done) break;
        Steer(s, bot);
        // Tested after the triggers, so a gate passed in this frame counts. A `fast` of 0 turns
        // the test off and leaves fastAt at -1.
        if (fast > 0.0f && s.result.fastAt < 0.0f && s.speed >= fast) s.result.fastAt = s.real;
        if (!Walk(s)) break;
        AdvanceClocks(s);
    }
    if (!s.done) s.Finish(Outcome::TimedOut, "still riding after " + Fixed(kTimeLimit) + " s");
    // Adds the final place, which seldom falls on a multiple of kPathFrames.
    RecordPath(s);
    s.result.seconds = s.real;
    s.result.gameSeconds = s.game;
    s.result.endSpeed = s.speed;
    return s.result;
}

void LevelRide::RecordPath(State& s) const {
    // t is a fraction while PoseAt takes units, hence the length. The offset is local to the road,
    // so it is rotated before it is added.
    const RoadPose pose = m_geometry.PoseAt(s.road, s.t * m_geometry.length(s.road));
    s.result.path.push_back({pose.position + pose.rotation * s.offset, s.speed});
}

void LevelRide::StepPhysics(State& s) const {
    // The physics steps of this frame, at the pose the last frame left.
    s.accumulator += s.dt;
    // Scaling the step along with the frame keeps the rate at five steps per six frames in slow
    // motion too: at a scale of 0.5 a frame adds 0.0083 s and a step takes 0.01 s.
    const float fixedStep = kFixedStep * s.timeScale;
    // The small tolerance stops float rounding from putting a due step off to the next frame.
    while (!s.done && s.accumulator >= fixedStep - 1e-7f) {
        s.accumulator -= fixedStep;
        // Taken anew for each step, because a switch in the step before may have moved the root to
        // another road.
        const RoadPose pose = m_geometry.PoseAt(s.road, s.t * m_geometry.length(s.road));
        const TriggerBox hitbox = LevelGeometry::Hitbox(pose, s.offset);
        s.entered.clear();
        // Overlaps are settled for all volumes before any reaction, so a switch that moves the
        // rider can't change what this step entered.
        for (size_t k = 0; k < m_volumes.size(); ++k) {
            const Volume& v = m_volumes[k];
            const bool touching = v.sphere ? hitbox.TouchesSphere(v.box.center, v.box.halfExtents.x)
                                           : v.box.TouchesBox(hitbox);
            // Fires on the change from outside to inside. A volume left and entered again fires
            // again, so reactions that must happen once keep their own marks.
            if (touching && !s.inside[k]) s.entered.push_back(k);
            s.inside[k] = touching;
        }
        for (size_t k : s.entered) {
            Enter(s, k, pose);
            if (s.done) break;
        }
    }
}

void LevelRide::Enter(State& s, size_t volume, const RoadPose& pose) const {
    const Volume& v = m_volumes[volume];
    switch (v.kind) {
    case Kind::Gate: {
        // The first touch of a row decides it: the gate on the rider's side, and none after.
        const LevelRoutes::Row& row = m_routes.rows()[size_t(m_routes.RowOf(v.index))];
        if (s.used[size_t(v.index)]) break;
        // Spends the whole row before asking which gate applies, so a row passed through a gap
        // can't act later. The gate applied may differ from the one touched first.
        for (int gate : row.gates) s.used[size_t(gate)] = true;
        const int taken = m_routes.GateTaken(row, s.offset.x);
        if (taken < 0) break;
        const GateData& g = m_level.gates[size_t(taken)];
        const float before = s.speed;
        s.speed = Portal::CalculateSpeed(g.type, g.gain, s.speed);
        ++s.result.gates;
        s.Note("gates[" + std::to_string(taken) + "] " + Fixed(before) + " -> " + Fixed(s.speed));
        break;
    }
    case Kind::Switch:
        TakeSwitch(s, v.index, pose);
        break;
    case Kind::CrashPoint: {
        // A crash point stays Untagged, and does nothing, until its switch has been taken.
        const CrashPoint what = s.crashPoints[size_t(v.index)];
        if (what == CrashPoint::Crasher) {
            s.Finish(Outcome::Crashed,
                     "crashed at switches[" + std::to_string(v.index) + "]'s crash point at " + Fixed(s.speed));
        } else if (what == CrashPoint::Jump && !s.inAir) {
            s.inAir = true;
            ++s.result.jumps;
            s.Note("jump");
        }
        break;
    }
    case Kind::Aerial:
        if (!s.inAir) {
            s.inAir = true;
            ++s.result.jumps;
            s.Note("in the air");
        }
        break;
    case Kind::Landing:
        // Until inAir is cleared here, Steer leaves the rider's offset alone.
        if (s.inAir) s.Note("landed");
        s.inAir = false;
        break;
    case Kind::Event:
        if (s.taken[volume]) break;
        s.taken[volume] = true;
        StartEvent(s, m_level.events[size_t(v.index)]);
        break;
    // Reaching the finisher does not end the ride; Walk decides the win at the terminus.
    case Kind::Finisher:
        if (!s.taken[volume]) {
            s.taken[volume] = true;
            s.result.finisher = true;
            s.Note("finisher");
        }
        break;
    case Kind::Coin:
    case Kind::Key:
        if (s.taken[volume]) break;
        s.taken[volume] = true;
        (v.kind == Kind::Coin ? s.result.coins : s.result.keys) += 1;
        if (v.kind == Kind::Key) s.Note("key");
        break;
    }
}

void LevelRide::TakeSwitch(State& s, int index, const RoadPose& pose) const {
    const SwitchData& sw = m_level.switches[size_t(index)];
    const int to = m_level.RoadIndex(sw.to);
    float u = 0.0f;
    // The root jumps to the point of the new road nearest to the switch's own point, not to the
    // rider. On an unrotated road, a jump of 4 along x turns an offset.x of 1 into -3.
    const glm::vec3 p =
        m_geometry.curve(to).FindNearestPointTo(m_geometry.PointAt(sw.point), u, RiderRules::kNearestPointAccuracy);
    // The rider keeps its place: the offset takes up the jump of the root.
    s.offset -= glm::inverse(pose.rotation) * (p - pose.position);
    s.road = to;
    s.t = u;
    // The flag belonged to the old road. Left set, it would keep Walk from noticing the end of the
    // new one, terminus or not.
    s.atEnd = false;
    // Taking the same switch again moves the rider again but is not counted twice.
    if (!s.switched[size_t(index)]) ++s.result.switches;
    s.switched[size_t(index)] = true;
    // The tag is fixed by the speed at the switch; a gate between it and the crash point no longer
    // changes the result.
    if (sw.crashPoint)
        s.crashPoints[size_t(index)] =
            RiderRules::FastEnough(s.speed, sw.requiredSpeed) ? CrashPoint::Jump : CrashPoint::Crasher;
    // x is left out because Steer brings it back, while nothing corrects y and z.
    s.result.maxDrift = std::max(s.result.maxDrift, std::max(std::fabs(s.offset.y), std::fabs(s.offset.z)));
    const bool needs = sw.requiredSpeed != LevelRules::kNoRequiredSpeed;
    s.Note("switches[" + std::to_string(index) + "] to \"" + sw.to + "\" at " + Fixed(s.speed) +
           (needs ? " (needs " + Fixed(sw.requiredSpeed) + ")" : ""));
}

void LevelRide::StartEvent(State& s, const EventData& e) const {
    if (e.action == LevelEventTrigger::Action::StartFinisher) {
        s.result.finisher = true;
        s.Note("finisher");
    } else if (e.action == LevelEventTrigger::Action::SlowMotion && s.timeScale >= 1.0f) {
        // Reached only at full time scale, so a slow motion that starts during another is ignored.
        // The slowness is a divisor and must not be 0: 4 gives a scale of 0.25.
        s.slowFactor = e.slowness;
        s.timeScale = 1.0f / s.slowFactor;
        s.slowUntil = s.real + e.duration;
        // Converts the recovery to game time at the slowed rate: 2 s at a slowness of 4 becomes
        // 0.5 s.
        s.backDuration = e.recovery / s.slowFactor;
        s.backElapsed = -1.0f;
        s.Note("slow motion");
    }
}

void LevelRide::Steer(State& s, Bot bot) const {
    // The bot's drags: toward its chosen offset at a limited rate, clamped to the road.
    if (s.inAir) return;
    const float width = m_geometry.width(s.road);
    const float target = TargetLane(bot, s.road, s.t * m_geometry.length(s.road), s.offset.x, s.speed);
    // Uses the real frame, not s.dt, so slow motion doesn't slow the steering: 0.1 units per
    // frame.
    const float step = kSteerSpeed * kFrame;
    s.offset.x += std::clamp(target - s.offset.x, -step, step);
    // Needed even with a target inside the road, since a switch can leave the offset far outside
    // the new road's width.
    s.offset.x = std::clamp(s.offset.x, -width, width);
}

bool LevelRide::Walk(State& s) const {
    const std::string& roadName = m_level.roads[size_t(s.road)].name;
    // Written as a negation so that a NaN speed also stops the ride.
    if (!(s.speed > 0.0f)) {
        s.Finish(Outcome::Stopped, "speed " + Fixed(s.speed) + " on road \"" + roadName + "\"");
        return false;
    }
    s.result.topSpeed = std::max(s.result.topSpeed, s.speed);
    const float length = m_geometry.length(s.road);
    // A road of length 0 is skipped to avoid dividing by it. At a pace of 12 on a road of 100
    // units, a frame at full time scale adds 0.002.
    if (length > 0.0f) s.t = std::min(1.0f, s.t + RiderRules::WalkerSpeed(s.speed) * s.dt / length);
    if (s.t >= 1.0f && !s.atEnd) {
        s.atEnd = true;
        // The win's frame still runs its clocks.
        if (m_level.roads[size_t(s.road)].terminus) s.Finish(Outcome::Won, "won at " + Fixed(s.speed));
    }
    if (s.atEnd && !s.done) {
        // Physics and steering go on during the wait, so a switch touched meanwhile can still take
        // the rider off this road.
        s.endWait += kFrame;
        if (s.endWait > RiderRules::kEndOfRoadSeconds) {
            s.Finish(Outcome::Stuck, "stuck at the end of road \"" + roadName + "\"");
            return false;
        }
    }
    return true;
}

void LevelRide::AdvanceClocks(State& s) const {
    // Real and game time, and the slow motion's time scale.
    s.real += kFrame;
    // Uses the frame's dt as set at its start, even if a trigger changed the time scale since.
    s.game += s.dt;
    if (s.slowUntil >= 0.0f && s.real >= s.slowUntil) {
        s.slowUntil = -1.0f;
        s.backElapsed = 0.0f;
    }
    if (s.backElapsed >= 0.0f) {
        s.backElapsed += s.dt;
        // A recovery of 0 would divide by zero, so it counts as complete at once.
        const float k = s.backDuration > 0.0f ? std::min(1.0f, s.backElapsed / s.backDuration) : 1.0f;
        // Blends from the slowed scale up to 1: with a slowFactor of 4 and an eased value of 0.5
        // this is 0.25 + 0.75 * 0.5 = 0.625.
        s.timeScale = 1.0f / s.slowFactor +
                      (1.0f - 1.0f / s.slowFactor) * Platform::Ease::Evaluate(Platform::Ease::Default, k);
        if (k >= 1.0f) {
            // Set to exactly 1, because StartEvent accepts a new slow motion only at a scale of 1
            // or more.
            s.timeScale = 1.0f;
            s.backElapsed = -1.0f;
        }
    }
}

} // namespace Brindo
