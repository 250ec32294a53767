/*
 * Works out the ways a ride can go through a level and the range of speeds it can have on them,
 * without simulating time. The constructor groups gates into rows, finds where switches land, and
 * sorts both into one list of events per road. Explore then follows those lists depth first
 * through Walk, carrying a speed range and the body's lead over the root; all branches share one
 * State, and its first error ends the search. GateTaken is also what LevelRide asks, so the search
 * and the ride agree on the gate taken.
 */
#include "gameplay/track/LevelRoutes.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "gameplay/rider/RiderRules.h"
#include "gameplay/track/GeneralNumber.h"
#include "gameplay/track/LevelRules.h"

namespace Brindo {

namespace {
// Counts roads entered by Walk. Each side switch that can be taken adds a branch, so the ways can
// multiply quickly.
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
    // The rows must exist before the events, which refer to them by index. A row's place is that
    // of its first gate.
    for (std::vector<int>& gates : GateRows(level)) {
        const GateData& g = level.gates[size_t(gates.front())];
        m_rows.push_back({level.RoadIndex(g.road), g.at, std::move(gates), {}});
    }
    // The gate a rider takes at each offset across the road.
    m_rowOf.assign(level.gates.size(), -1);
    for (size_t r = 0; r < m_rows.size(); ++r) {
        Row& row = m_rows[r];
        for (int gate : row.gates) m_rowOf[size_t(gate)] = int(r);
        const float width = m_geometry.width(row.road);
        // Reduces 401 offsets to the distinct outcomes, so Walk tries each outcome once. Two gates
        // side by side give two choices; a gap wide enough for the rider adds an empty one.
        const int samples = 400;
        for (int i = 0; i <= samples; ++i) {
            const int gate = GateTaken(row, -width + 2.0f * width * float(i) / float(samples));
            std::vector<int> choice;
            if (gate >= 0) choice.push_back(gate);
            if (std::find(row.choices.begin(), row.choices.end(), choice) == row.choices.end()) row.choices.push_back(choice);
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
        // The same search as in LevelRide::TakeSwitch, so both enter the new road at the same
        // point. The result is a fraction, turned into units below.
        m_geometry.curve(to).FindNearestPointTo(m_geometry.PointAt(s.point), t, RiderRules::kNearestPointAccuracy);
        m_entry[i] = t * m_geometry.length(to);
        m_events[size_t(level.RoadIndex(s.road))].push_back({s.at, true, int(i)});
    }
    // Rows were added before switches and the sort is stable, so at an equal place the gates
    // change the speed before the switch is judged.
    for (auto& events : m_events)
        std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) { return a.at < b.at; });
}

// Sorts gate indices by road and place, then cuts the sequence wherever the road changes or the
// span is used up. Gates at the same place keep their order in the level.
std::vector<std::vector<int>> LevelRoutes::GateRows(const LevelData& level) {
    std::vector<int> order(level.gates.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = int(i);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const GateData& ga = level.gates[size_t(a)];
        const GateData& gb = level.gates[size_t(b)];
        return ga.road != gb.road ? ga.road < gb.road : ga.at < gb.at;
    });
    std::vector<std::vector<int>> rows;
    float rowAt = 0.0f;
    for (int gate : order) {
        const GateData& g = level.gates[size_t(gate)];
        // Measured from the row's first gate, not the previous one, so a chain of close gates
        // can't grow without limit. With a span of 1, gates at 10, 10.6 and 11.2 make the rows
        // {10, 10.6} and {11.2}.
        const bool sameRow = !rows.empty() && level.gates[size_t(rows.back().front())].road == g.road && g.at - rowAt < kRowSpan;
        if (sameRow) {
            rows.back().push_back(gate);
        } else {
            rows.push_back({gate});
            rowAt = g.at;
        }
    }
    return rows;
}

// Answers two questions in one pass: whether the body overlaps any gate of the row, and which
// gate's middle is nearest. Without an overlap the result is -1. For spans of -4 to 0 and 0 to 4,
// an offset of 0.5 lies 2.5 from the first middle and 1.5 from the second.
int LevelRoutes::GateTaken(const Row& row, float offset) const {
    const float width = m_geometry.width(row.road);
    bool touches = false;
    int taken = -1;
    float best = 0.0f;
    for (int gate : row.gates) {
        const glm::vec2 span = LevelGeometry::SideSpan(m_level.gates[size_t(gate)].side, width);
        // The comparisons are strict, so a body that just meets a gate's edge does not touch it.
        touches = touches || (offset + kRiderRadius > span.x && offset - kRiderRadius < span.y);
        const float distance = std::fabs(offset - 0.5f * (span.x + span.y));
        if (taken < 0 || RiderRules::NearerGate(distance, best)) {
            taken = gate;
            best = distance;
        }
    }
    return touches ? taken : -1;
}

LevelRoutes::Report LevelRoutes::Explore(float startSpeed) const {
    State state;
    state.report.minSpeed = state.report.maxSpeed = startSpeed;
    state.leftAt.assign(m_level.roads.size(), -std::numeric_limits<float>::infinity());
    const int first = m_level.RoadIndex(m_level.firstRoad);
    // Checked here because Walk uses its road index directly.
    if (first < 0) {
        state.report.error = "firstRoad: no road named \"" + m_level.firstRoad + "\"";
        return state.report;
    }
    Walk(state, first, 0.0f, startSpeed, startSpeed, 0.0f);
    // Runs even when Walk found an error. Overlaps go into their own list and do not set the
    // error.
    for (size_t g = 0; g < m_level.gates.size(); ++g) {
        const int own = m_level.RoadIndex(m_level.gates[g].road);
        for (int road = 0; road < int(m_level.roads.size()); ++road)
            if (road != own && Reaches(road, int(g)))
                state.report.overlaps.push_back(GateName(m_level, int(g)) + " (on road \"" + m_level.gates[g].road +
                                                "\") can also be touched from road \"" + m_level.roads[size_t(road)].name + "\"");
    }
    return state.report;
}

// Tries hitboxes on the other road near its closest point to the gate: up to 3 units each way, in
// steps of 0.25 both along and across. It samples places, so it stops at the first hit.
bool LevelRoutes::Reaches(int road, int gate) const {
    const GateData& g = m_level.gates[size_t(gate)];
    const int own = m_level.RoadIndex(g.road);
    const TriggerBox box = m_geometry.Box(own, g.at, g.side, LevelGeometry::kGateDepth);
    float t = 0.0f;
    m_geometry.curve(road).FindNearestPointTo(box.center, t, RiderRules::kNearestPointAccuracy);
    const float near = t * m_geometry.length(road);
    const float width = m_geometry.width(road);
    for (float d = near - 3.0f; d <= near + 3.0f; d += 0.25f) {
        // Places beyond the road's ends are skipped, since the root can't be there.
        if (d < 0.0f || d > m_geometry.length(road)) continue;
        const RoadPose pose = m_geometry.PoseAt(road, d);
        // The small margin keeps the far edge in the test despite rounding.
        for (float x = -width; x <= width + 1e-3f; x += 0.25f)
            if (box.TouchesBox(LevelGeometry::Hitbox(pose, glm::vec3(x, 0.0f, 0.0f)))) return true;
    }
    return false;
}

// Follows the ride from `from` to the road's end, calling itself for each switch that can be
// taken. `lo` and `hi` bound the speed on arrival; `drift` is how far the body is ahead of the
// root, negative when behind.
void LevelRoutes::Walk(State& state, int road, float from, float lo, float hi, float drift) const {
    Report& report = state.report;
    if (!report.error.empty()) return;
    if (++state.steps > kMaxSteps) {
        report.error = "too many ways through the level to check";
        return;
    }
    const RoadData& data = m_level.roads[size_t(road)];
    // Elements the rider already overlaps when it arrives still fire.
    const float reach = 0.5f * LevelGeometry::kSwitchDepth + kRiderHalfDepth;

    const float length = m_geometry.length(road);

    for (const Event& event : m_events[size_t(road)]) {
        // Compares with the body's place, not the root's. From 10 with a drift of -2 the body is
        // at 8, so an event at 7.5 with a reach of 1 still fires.
        if (event.at + reach < from + drift) continue;
        // The root stops at the road's end and the body with it.
        if (event.at - reach > length + drift) break;
        if (!event.isSwitch) {
            const Row& row = m_rows[size_t(event.index)];
            float newLo = std::numeric_limits<float>::infinity();
            float newHi = -newLo;
            for (const std::vector<int>& choice : row.choices) {
                // Trying the two ends bounds the speeds between them as long as a gate's result
                // only rises or only falls with speed. From 10 to 20, a choice of adding 5 or
                // halving gives 5 to 25.
                for (float start : {lo, hi}) {
                    float speed = start;
                    for (int gate : choice) {
                        const GateData& g = m_level.gates[size_t(gate)];
                        speed = Portal::CalculateSpeed(g.type, g.gain, speed);
                        // The negated test also rejects NaN.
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
            // Counts rows met on all ways, so a row reached by two ways counts twice.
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
            // If even the highest speed is too low, the switch leads nowhere but a crash.
            // Otherwise the slower part of the range is dropped: 10 to 20 with 12 required goes on
            // as 12 to 20.
            if (!RiderRules::FastEnough(hi, s.requiredSpeed)) goes = false;
            else goLo = std::max(lo, s.requiredSpeed);
        }
        if (goes) {
            // A road not on the current way holds minus infinity and never trips this. After
            // leaving a road at 40, coming back at 55 is progress, but at 30 the same stretch
            // would repeat.
            if (entry <= state.leftAt[size_t(to)]) {
                report.error = SwitchName(m_level, event.index) + ": leads back to road \"" + s.to +
                               "\" before the point where the ride left it (the ride would never end)";
                return;
            }
            // Where the root is when the body first touches the switch, and the body's place
            // on the new road once the root has jumped to it.
            const float touchAt = std::clamp(event.at - reach - drift, from, length);
            const RoadPose pose = m_geometry.PoseAt(road, touchAt);
            const glm::vec3 joined = m_geometry.PoseAt(to, entry).position;
            // The body stays put while the root jumps, so the part of the jump along the road
            // comes off the lead: a jump 2 units ahead turns 0 into -2.
            const float newDrift = drift - glm::dot(joined - pose.position, pose.forward);
            const float saved = state.leftAt[size_t(road)];
            state.leftAt[size_t(road)] = event.at;
            Walk(state, to, entry, goLo, hi, newDrift);
            // Restored so that leftAt describes the current way alone, not branches already
            // explored.
            state.leftAt[size_t(road)] = saved;
            if (!report.error.empty()) return;
        } else {
            ++report.crashes;
        }
        // A switch across the whole road always takes the rider; one on a side can be avoided.
        if (!optional) return;
    }

    // Reached when no switch across the whole road took the rider off before the end.
    if (data.terminus) {
        ++report.wins;
        return;
    }
    report.error = "roads[" + std::to_string(road) + "] (\"" + data.name +
                   "\"): the ride can reach its end, but it is not the terminus and no switch takes the rider on";
}

} // namespace Brindo
