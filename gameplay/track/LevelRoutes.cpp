#include "gameplay/track/LevelRoutes.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "gameplay/rider/RiderRules.h"
#include "gameplay/track/GeneralNumber.h"
#include "gameplay/track/LevelRules.h"

namespace Brindo {

namespace {
constexpr float kRowSpan = 0.5f;      // gates this close along a road form one row
constexpr int kMaxSteps = 200000;     // exploration budget

std::string GateName(const LevelData& level, int gate) {
    const GateData& g = level.gates[size_t(gate)];
    return "gates[" + std::to_string(gate) + "]" + (g.name.empty() ? "" : " (\"" + g.name + "\")");
}
std::string SwitchName(const LevelData& level, int index) {
    const SwitchData& s = level.switches[size_t(index)];
    return "switches[" + std::to_string(index) + "]" + (s.name.empty() ? "" : " (\"" + s.name + "\")");
}
} // namespace

struct LevelRoutes::State {
    Report report;
    std::vector<float> leftAt; // per road: where the route last left it (-inf: not on it)
    int steps = 0;
};

LevelRoutes::LevelRoutes(const LevelData& level, const LevelGeometry& geometry)
    : m_level(level), m_geometry(geometry), m_events(level.roads.size()) {
    // Gate rows: gates of a road closer than kRowSpan along it.
    std::vector<int> order(level.gates.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = int(i);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const GateData& ga = level.gates[size_t(a)];
        const GateData& gb = level.gates[size_t(b)];
        return ga.road != gb.road ? ga.road < gb.road : ga.at < gb.at;
    });
    for (int gate : order) {
        const GateData& g = level.gates[size_t(gate)];
        const int road = level.RoadIndex(g.road);
        if (!m_rows.empty() && m_rows.back().road == road && g.at - m_rows.back().at < kRowSpan) {
            m_rows.back().gates.push_back(gate);
        } else {
            m_rows.push_back({road, g.at, {gate}, {}});
        }
    }
    // The groups a rider touches together, found by sweeping its offset across the road.
    for (Row& row : m_rows) {
        const float width = m_geometry.width(row.road);
        std::vector<std::vector<int>> groups;
        const int samples = 400;
        for (int i = 0; i <= samples; ++i) {
            const float x = -width + 2.0f * width * float(i) / float(samples);
            std::vector<int> group;
            for (int gate : row.gates) {
                const glm::vec2 span = LevelGeometry::SideSpan(m_level.gates[size_t(gate)].side, width);
                if (x + kRiderRadius > span.x && x - kRiderRadius < span.y) group.push_back(gate);
            }
            if (std::find(groups.begin(), groups.end(), group) == groups.end()) groups.push_back(group);
        }
        for (std::vector<int>& group : groups) {
            std::sort(group.begin(), group.end());
            do {
                row.choices.push_back(group);
            } while (std::next_permutation(group.begin(), group.end()));
        }
    }
    for (size_t i = 0; i < m_rows.size(); ++i)
        m_events[size_t(m_rows[i].road)].push_back({m_rows[i].at, false, int(i)});

    // Switches and where each one lands on its new road.
    m_entry.resize(level.switches.size(), 0.0f);
    for (size_t i = 0; i < level.switches.size(); ++i) {
        const SwitchData& s = level.switches[i];
        const int to = level.RoadIndex(s.to);
        float t = 0.0f;
        m_geometry.curve(to).FindNearestPointTo(m_geometry.PointAt(s.point), t, RiderRules::kNearestPointAccuracy);
        m_entry[i] = t * m_geometry.length(to);
        m_events[size_t(level.RoadIndex(s.road))].push_back({s.at, true, int(i)});
    }
    for (auto& events : m_events)
        std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) { return a.at < b.at; });
}

LevelRoutes::Report LevelRoutes::Explore(float startSpeed) const {
    State state;
    state.report.minSpeed = state.report.maxSpeed = startSpeed;
    state.leftAt.assign(m_level.roads.size(), -std::numeric_limits<float>::infinity());
    const int first = m_level.RoadIndex(m_level.firstRoad);
    if (first < 0) {
        state.report.error = "firstRoad: no road named \"" + m_level.firstRoad + "\"";
        return state.report;
    }
    Walk(state, first, 0.0f, startSpeed, startSpeed);
    for (size_t g = 0; g < m_level.gates.size(); ++g) {
        const int own = m_level.RoadIndex(m_level.gates[g].road);
        for (int road = 0; road < int(m_level.roads.size()); ++road)
            if (road != own && Reaches(road, int(g)))
                state.report.overlaps.push_back(GateName(m_level, int(g)) + " (on road \"" + m_level.gates[g].road +
                                                "\") can also be touched from road \"" + m_level.roads[size_t(road)].name + "\"");
    }
    return state.report;
}

bool LevelRoutes::Reaches(int road, int gate) const {
    const GateData& g = m_level.gates[size_t(gate)];
    const int own = m_level.RoadIndex(g.road);
    const TriggerBox box = m_geometry.Box(own, g.at, g.side, LevelGeometry::kGateDepth);
    float t = 0.0f;
    m_geometry.curve(road).FindNearestPointTo(box.center, t, RiderRules::kNearestPointAccuracy);
    const float near = t * m_geometry.length(road);
    const float width = m_geometry.width(road);
    for (float d = near - 3.0f; d <= near + 3.0f; d += 0.25f) {
        if (d < 0.0f || d > m_geometry.length(road)) continue;
        const RoadPose pose = m_geometry.PoseAt(road, d);
        for (float x = -width; x <= width + 1e-3f; x += 0.25f)
            if (box.TouchesBox(LevelGeometry::Hitbox(pose, glm::vec3(x, 0.0f, 0.0f)))) return true;
    }
    return false;
}

void LevelRoutes::Walk(State& state, int road, float from, float lo, float hi) const {
    Report& report = state.report;
    if (!report.error.empty()) return;
    if (++state.steps > kMaxSteps) {
        report.error = "too many ways through the level to check";
        return;
    }
    const RoadData& data = m_level.roads[size_t(road)];
    // Elements the rider already overlaps when it arrives still fire.
    const float reach = 0.5f * LevelGeometry::kSwitchDepth + kRiderHalfDepth;

    for (const Event& event : m_events[size_t(road)]) {
        if (event.at + reach < from) continue;
        if (!event.isSwitch) {
            const Row& row = m_rows[size_t(event.index)];
            float newLo = std::numeric_limits<float>::infinity();
            float newHi = -newLo;
            for (const std::vector<int>& choice : row.choices) {
                for (float start : {lo, hi}) {
                    float speed = start;
                    for (int gate : choice) {
                        const GateData& g = m_level.gates[size_t(gate)];
                        speed = Portal::CalculateSpeed(g.type, g.gain, speed);
                        if (!(speed > 0.0f)) {
                            report.error = GateName(m_level, gate) + ": can bring the speed to " +
                                           GeneralNumber::Format(speed) + " (0 or below stops the rider)";
                            return;
                        }
                    }
                    newLo = std::min(newLo, speed);
                    newHi = std::max(newHi, speed);
                }
            }
            lo = newLo;
            hi = newHi;
            report.minSpeed = std::min(report.minSpeed, lo);
            report.maxSpeed = std::max(report.maxSpeed, hi);
            ++report.rows;
            continue;
        }

        const SwitchData& s = m_level.switches[size_t(event.index)];
        const int to = m_level.RoadIndex(s.to);
        const float entry = m_entry[size_t(event.index)];
        const bool optional = s.side != RoadSide::Full;
        float goLo = lo;
        bool goes = true;
        if (s.crashPoint && s.requiredSpeed != LevelRules::kNoRequiredSpeed) {
            if (!RiderRules::FastEnough(hi, s.requiredSpeed)) goes = false;
            else goLo = std::max(lo, s.requiredSpeed);
        }
        if (goes) {
            if (entry <= state.leftAt[size_t(to)]) {
                report.error = SwitchName(m_level, event.index) + ": leads back to road \"" + s.to +
                               "\" before the point where the ride left it (the ride would never end)";
                return;
            }
            const float saved = state.leftAt[size_t(road)];
            state.leftAt[size_t(road)] = event.at;
            Walk(state, to, entry, goLo, hi);
            state.leftAt[size_t(road)] = saved;
            if (!report.error.empty()) return;
        } else {
            ++report.crashes;
        }
        // A switch across the whole road always takes the rider; one on a side can be avoided.
        if (!optional) return;
    }

    if (data.terminus) {
        ++report.wins;
        return;
    }
    report.error = "roads[" + std::to_string(road) + "] (\"" + data.name +
                   "\"): the ride can reach its end, but it is not the terminus and no switch takes the rider on";
}

} // namespace Brindo
