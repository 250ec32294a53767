#include "gameplay/track/LevelRide.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "gameplay/track/CollectibleManager.h"
#include "gameplay/track/GeneralNumber.h"
#include "platform/math/Ease.h"

namespace Brindo {

namespace {
std::string Fixed(float value, int digits = 1) {
    std::ostringstream out;
    out.setf(std::ios::fixed);
    out.precision(digits);
    out << value;
    return out.str();
}
} // namespace

std::string LevelRide::OutcomeName(Outcome outcome) {
    switch (outcome) {
    case Outcome::Won: return "won";
    case Outcome::Crashed: return "crashed";
    case Outcome::Stuck: return "stuck at a road's end";
    case Outcome::Stopped: return "stopped (speed 0 or below)";
    case Outcome::TimedOut: return "timed out";
    }
    return "?";
}

LevelRide::LevelRide(const LevelData& level, const LevelGeometry& geometry, const LevelRoutes& routes)
    : m_level(level), m_geometry(geometry), m_routes(routes) {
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
    int coin = 0;
    for (const CoinRowData& row : level.coins) {
        for (const glm::vec3& p : CollectibleManager::RowPositions(m_geometry.RowCurve(row), row.count)) {
            TriggerBox sphere;
            sphere.center = p;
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
    const int samples = 80;
    std::vector<float> value(samples + 1);
    for (int i = 0; i <= samples; ++i) {
        const float x = -width + 2.0f * width * float(i) / float(samples);
        float s = speed;
        for (int gate : row.gates) {
            const GateData& g = m_level.gates[size_t(gate)];
            const glm::vec2 span = LevelGeometry::SideSpan(g.side, width);
            if (x + LevelRoutes::kRiderRadius > span.x && x - LevelRoutes::kRiderRadius < span.y)
                s = Portal::CalculateSpeed(g.type, g.gain, s);
        }
        value[size_t(i)] = s;
    }
    const float best = bot == Bot::Best ? *std::max_element(value.begin(), value.end())
                                        : *std::min_element(value.begin(), value.end());
    // The middle of the run of best offsets nearest to where the rider is.
    float choice = current;
    float distance = 1e9f;
    for (int i = 0; i <= samples;) {
        if (std::fabs(value[size_t(i)] - best) > 1e-4f) {
            ++i;
            continue;
        }
        int j = i;
        while (j + 1 <= samples && std::fabs(value[size_t(j + 1)] - best) <= 1e-4f) ++j;
        const float middle = -width + 2.0f * width * 0.5f * float(i + j) / float(samples);
        if (std::fabs(middle - current) < distance) {
            distance = std::fabs(middle - current);
            choice = middle;
        }
        i = j + 1;
    }
    return choice;
}

float LevelRide::TargetLane(Bot bot, int road, float here, float current, float speed) const {
    const float width = m_geometry.width(road);
    const std::string& roadName = m_level.roads[size_t(road)].name;
    const float velocity = 0.15f * std::max(speed, 0.1f);
    // A row counts as passed once the rider's collider has left its volumes.
    constexpr float kPassed = 0.5f * (LevelGeometry::kSwitchDepth + LevelGeometry::kHitboxSize.z) + 0.2f;
    const float horizon = (2.0f * width / kSteerSpeed) * velocity + 3.0f;
    float decisionAt = 1e9f;
    float decisionLane = current;
    for (const LevelRoutes::Row& row : m_routes.rows()) {
        if (row.road != road || row.at + kPassed < here || row.at >= decisionAt) continue;
        decisionAt = row.at;
        decisionLane = ChooseLane(bot, row, width, current, speed);
    }
    for (const SwitchData& s : m_level.switches) {
        if (s.side == RoadSide::Full || s.road != roadName) continue;
        if (s.at + kPassed < here || s.at >= decisionAt || bot != Bot::Best) continue;
        const bool canTake = !s.crashPoint || s.requiredSpeed == -1.0f || speed >= s.requiredSpeed;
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
                pickAt = std::max(row.from, here);
                target = row.lane;
            }
        for (const KeyData& key : m_level.keys)
            if (key.place.road == roadName && key.place.at > here && key.place.at < pickAt) {
                pickAt = key.place.at;
                target = key.place.lane;
            }
    }
    return std::clamp(target, -width, width);
}

LevelRide::Result LevelRide::Run(Bot bot, float startSpeed) const {
    Result result;
    result.startSpeed = result.topSpeed = result.endSpeed = startSpeed;
    int road = m_level.RoadIndex(m_level.firstRoad);
    float t = 0.0f;
    float speed = startSpeed;
    glm::vec3 offset(0.0f); // the rider's place under the walker (local; x is the steering)
    bool inAir = false;
    bool atEnd = false;
    float endWait = 0.0f;
    std::vector<bool> used(m_level.gates.size(), false);
    std::vector<bool> switched(m_level.switches.size(), false);
    std::vector<std::string> crashTags(m_level.switches.size(), "Untagged");
    std::vector<bool> inside(m_volumes.size(), false);
    std::vector<bool> taken(m_volumes.size(), false);
    std::vector<size_t> entered;

    // Time: real frames; game time runs at the time scale of the slow motions.
    float real = 0.0f, game = 0.0f, accumulator = 0.0f;
    float timeScale = 1.0f;
    float slowUntil = -1.0f;        // real time the slowed part ends
    float slowFactor = 1.0f, backDuration = 0.0f, backElapsed = -1.0f;

    auto note = [&](const std::string& line) { result.timeline.push_back(Fixed(real) + " s  " + line); };
    auto finish = [&](Outcome outcome, const std::string& detail) {
        result.outcome = outcome;
        result.detail = detail;
        note(detail);
    };
    auto rootPose = [&]() { return m_geometry.PoseAt(road, t * m_geometry.length(road)); };

    bool done = false;
    while (!done && real < kTimeLimit) {
        const float dt = kFrame * timeScale;
        // Physics steps of this frame, at the pose the last frame left.
        accumulator += dt;
        const float fixedStep = kFixedStep * timeScale;
        while (!done && accumulator >= fixedStep - 1e-7f) {
            accumulator -= fixedStep;
            const RoadPose pose = rootPose();
            const TriggerBox hitbox = LevelGeometry::Hitbox(pose, offset);
            entered.clear();
            for (size_t k = 0; k < m_volumes.size(); ++k) {
                const Volume& v = m_volumes[k];
                const bool touching = v.sphere ? hitbox.TouchesSphere(v.box.center, v.box.halfExtents.x)
                                               : v.box.TouchesBox(hitbox);
                if (touching && !inside[k]) entered.push_back(k);
                inside[k] = touching;
            }
            for (size_t k : entered) {
                const Volume& v = m_volumes[k];
                switch (v.kind) {
                case Kind::Gate: {
                    if (used[size_t(v.index)]) break;
                    used[size_t(v.index)] = true;
                    const GateData& g = m_level.gates[size_t(v.index)];
                    const float before = speed;
                    speed = Portal::CalculateSpeed(g.type, g.gain, speed);
                    ++result.gates;
                    note("gates[" + std::to_string(v.index) + "] " + Fixed(before) + " -> " + Fixed(speed));
                    break;
                }
                case Kind::Switch: {
                    const SwitchData& s = m_level.switches[size_t(v.index)];
                    const int to = m_level.RoadIndex(s.to);
                    float u = 0.0f;
                    const glm::vec3 p = m_geometry.curve(to).FindNearestPointTo(m_geometry.PointAt(s.point), u, 100);
                    // The rider keeps its place: the offset takes up the jump of the root.
                    offset -= glm::inverse(pose.rotation) * (p - pose.position);
                    road = to;
                    t = u;
                    atEnd = false;
                    if (!switched[size_t(v.index)]) ++result.switches;
                    switched[size_t(v.index)] = true;
                    if (s.crashPoint)
                        crashTags[size_t(v.index)] =
                            s.requiredSpeed != -1.0f && speed < s.requiredSpeed ? "Crasher" : "AerialTrigger";
                    result.maxDrift = std::max(result.maxDrift, std::max(std::fabs(offset.y), std::fabs(offset.z)));
                    note("switches[" + std::to_string(v.index) + "] to \"" + s.to + "\" at " + Fixed(speed) +
                         (s.requiredSpeed != -1.0f ? " (needs " + Fixed(s.requiredSpeed) + ")" : ""));
                    break;
                }
                case Kind::CrashPoint: {
                    const std::string& tag = crashTags[size_t(v.index)];
                    if (tag == "Crasher") {
                        finish(Outcome::Crashed, "crashed at switches[" + std::to_string(v.index) + "]'s crash point at " +
                                                     Fixed(speed));
                        done = true;
                    } else if (tag == "AerialTrigger" && !inAir) {
                        inAir = true;
                        ++result.jumps;
                        note("jump");
                    }
                    break;
                }
                case Kind::Aerial:
                    if (!inAir) {
                        inAir = true;
                        ++result.jumps;
                        note("in the air");
                    }
                    break;
                case Kind::Landing:
                    if (inAir) note("landed");
                    inAir = false;
                    break;
                case Kind::Event: {
                    if (taken[k]) break;
                    taken[k] = true;
                    const EventData& e = m_level.events[size_t(v.index)];
                    if (e.action == LevelEventTrigger::Action::StartFinisher) {
                        result.finisher = true;
                        note("finisher");
                    } else if (e.action == LevelEventTrigger::Action::SlowMotion && timeScale >= 1.0f) {
                        slowFactor = e.slowness;
                        timeScale = 1.0f / slowFactor;
                        slowUntil = real + e.duration;
                        backDuration = e.recovery / slowFactor;
                        backElapsed = -1.0f;
                        note("slow motion");
                    }
                    break;
                }
                case Kind::Finisher:
                    if (!taken[k]) {
                        taken[k] = true;
                        result.finisher = true;
                        note("finisher");
                    }
                    break;
                case Kind::Coin:
                case Kind::Key:
                    if (taken[k]) break;
                    taken[k] = true;
                    (v.kind == Kind::Coin ? result.coins : result.keys) += 1;
                    if (v.kind == Kind::Key) note("key");
                    break;
                }
                if (done) break;
            }
        }
        if (done) break;

        // Steering (the bot's drags): toward its chosen offset, clamped to the road.
        const float width = m_geometry.width(road);
        const float length = m_geometry.length(road);
        const float here = t * length;
        if (!inAir) {
            const float target = TargetLane(bot, road, here, offset.x, speed);
            const float step = kSteerSpeed * kFrame;
            offset.x += std::clamp(target - offset.x, -step, step);
            offset.x = std::clamp(offset.x, -width, width);
        }

        // The walker.
        if (!(speed > 0.0f)) {
            finish(Outcome::Stopped, "speed " + Fixed(speed) + " on road \"" + m_level.roads[size_t(road)].name + "\"");
            break;
        }
        result.topSpeed = std::max(result.topSpeed, speed);
        if (length > 0.0f) t = std::min(1.0f, t + 0.15f * speed * dt / length);
        if (t >= 1.0f && !atEnd) {
            atEnd = true;
            if (m_level.roads[size_t(road)].terminus) {
                finish(Outcome::Won, "won at " + Fixed(speed));
                done = true;
            }
        }
        if (atEnd && !done) {
            endWait += kFrame;
            if (endWait > 1.0f) {
                finish(Outcome::Stuck, "stuck at the end of road \"" + m_level.roads[size_t(road)].name + "\"");
                break;
            }
        }

        // Clocks and the slow motion's time scale.
        real += kFrame;
        game += dt;
        if (slowUntil >= 0.0f && real >= slowUntil) {
            slowUntil = -1.0f;
            backElapsed = 0.0f;
        }
        if (backElapsed >= 0.0f) {
            backElapsed += dt;
            const float k = backDuration > 0.0f ? std::min(1.0f, backElapsed / backDuration) : 1.0f;
            timeScale = 1.0f / slowFactor + (1.0f - 1.0f / slowFactor) * Platform::Ease::Evaluate(Platform::Ease::Default, k);
            if (k >= 1.0f) {
                timeScale = 1.0f;
                backElapsed = -1.0f;
            }
        }
    }
    if (!done && result.detail.empty()) finish(Outcome::TimedOut, "still riding after " + Fixed(kTimeLimit) + " s");
    result.seconds = real;
    result.gameSeconds = game;
    result.endSpeed = speed;
    return result;
}

} // namespace Brindo
