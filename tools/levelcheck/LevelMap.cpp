/*
 * Paints a level from above, layer by layer, onto one MapPainter and saves it as a PNG. Write
 * measures the roads, derives the scale from them, then calls the Draw functions; later ones cover
 * earlier ones, so their order decides what stays visible. They take places on the roads from
 * LevelGeometry and drop the height with Flat. Road shapes are sized in world units and grow with
 * the scale, while markers and labels are sized in pixels and stay readable at any scale.
 */
#include "LevelMap.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "MapPainter.h"
#include "gameplay/track/CollectibleManager.h"
#include "gameplay/track/GeneralNumber.h"
#include "gameplay/track/LevelGeometry.h"
#include "gameplay/track/LevelRules.h"
#include "gameplay/track/Portal.h"

using namespace Brindo;

namespace {

// Left free on all four sides; labels beside the outermost roads run into it.
constexpr float kMarginPx = 70.0f;
// A strip above the map, on top of the margin, for the two lines of DrawHeader.
constexpr float kHeaderPx = 64.0f;
constexpr float kGrid = 50.0f;        // world units between grid lines
// Also the length of a dash and of a gap in the air paths, as DrawRoads paints every other sample
// there.
constexpr float kRoadStep = 1.5f;     // world units between samples of a road
constexpr float kDash = 1.5f;         // dashes of the air paths
constexpr float kLabelPx = 13.0f;
constexpr float kTitlePx = 17.0f;
constexpr float kMinWidthPx = 820.0f;

constexpr glm::vec4 kBackground{0.11f, 0.13f, 0.17f, 1.0f};
constexpr glm::vec4 kGridColor{1.0f, 1.0f, 1.0f, 0.05f};
constexpr glm::vec4 kRoadEdge{0.62f, 0.65f, 0.71f, 1.0f};
constexpr glm::vec4 kRoadSurface{0.30f, 0.33f, 0.39f, 1.0f};
constexpr glm::vec4 kAirPath{0.85f, 0.9f, 1.0f, 0.75f};
constexpr glm::vec4 kBonus{0.3f, 0.62f, 1.0f, 1.0f};
constexpr glm::vec4 kMalus{1.0f, 0.32f, 0.32f, 1.0f};
constexpr glm::vec4 kJump{1.0f, 0.66f, 0.12f, 1.0f};
constexpr glm::vec4 kPlainSwitch{0.92f, 0.92f, 0.95f, 0.9f};
constexpr glm::vec4 kLanding{0.35f, 0.9f, 0.45f, 1.0f};
constexpr glm::vec4 kCoin{1.0f, 0.82f, 0.2f, 1.0f};
constexpr glm::vec4 kKey{0.45f, 0.95f, 1.0f, 1.0f};
constexpr glm::vec4 kText{0.95f, 0.96f, 0.98f, 1.0f};
constexpr glm::vec4 kDim{0.7f, 0.74f, 0.8f, 1.0f};
constexpr glm::vec4 kWorst{1.0f, 0.3f, 0.3f, 0.85f};

// Drops the height: world x runs across the picture and world z becomes the y that MapPainter
// draws upwards.
glm::vec2 Flat(const glm::vec3& v) { return {v.x, v.z}; }

// Slow blue through green and yellow to fast red.
glm::vec4 SpeedColor(float k) {
    k = std::clamp(k, 0.0f, 1.0f);
    const glm::vec3 stops[] = {{0.3f, 0.55f, 1.0f}, {0.25f, 0.9f, 0.5f}, {1.0f, 0.9f, 0.2f}, {1.0f, 0.3f, 0.25f}};
    // Four stops make three intervals. For k = 0.5, x is 1.5, so the colour is halfway between
    // stops 1 and 2, green and yellow.
    const float x = k * 3.0f;
    // At k = 1, x is 3; the limit of 2 keeps i + 1 inside the array and the mix then gives the
    // last stop in full.
    const int i = std::min(2, int(x));
    return glm::vec4(glm::mix(stops[i], stops[i + 1], x - float(i)), 1.0f);
}

struct Bounds {
    // Starts inside out, so the first Add sets both corners whatever its point is.
    glm::vec2 min{1e9f}, max{-1e9f};
    void Add(glm::vec2 p, float pad) {
        min = glm::min(min, p - glm::vec2(pad));
        max = glm::max(max, p + glm::vec2(pad));
    }
};

Bounds LevelBounds(const LevelData& level, const LevelGeometry& geometry) {
    Bounds b;
    // Sampling goes up to one step past the length so that the road's end is covered: a length of
    // 10 is sampled up to 10.5. The width counts from the middle of the road to its edge, so
    // padding by it covers the whole surface, plus one unit.
    for (int r = 0; r < int(level.roads.size()); ++r)
        for (float at = 0.0f; at <= geometry.length(r) + kRoadStep; at += kRoadStep)
            b.Add(Flat(geometry.PoseAt(r, at).position), geometry.width(r) + 1.0f);
    return b;
}

void DrawGrid(MapPainter& map, const Bounds& b) {
    // Starts on the multiple of 50 at or below the edge, so lines stay at round world coordinates:
    // a minimum of -70 starts at -100. Segment multiplies its half width by the scale, so dividing
    // by it here keeps the lines one pixel wide.
    for (float x = std::floor(b.min.x / kGrid) * kGrid; x <= b.max.x; x += kGrid)
        map.Segment({x, b.min.y}, {x, b.max.y}, 0.5f / map.scale(), kGridColor);
    for (float z = std::floor(b.min.y / kGrid) * kGrid; z <= b.max.y; z += kGrid)
        map.Segment({b.min.x, z}, {b.max.x, z}, 0.5f / map.scale(), kGridColor);
}

void DrawRoads(MapPainter& map, const LevelData& level, const LevelGeometry& geometry) {
    // Surfaces first (edge, then the surface inside it), air paths over them.
    for (int pass = 0; pass < 3; ++pass) {
        // Each pass goes over all the roads before the next begins. Drawing a road's edge and
        // surface together would let the edge of a later road cut across the surface of an earlier
        // one where they meet.
        for (int r = 0; r < int(level.roads.size()); ++r) {
            const RoadData& road = level.roads[size_t(r)];
            const bool air = !road.surface;
            // Air paths are drawn in pass 2 only, surfaces in passes 0 and 1 only.
            if (air != (pass == 2)) continue;
            glm::vec4 surface = kRoadSurface;
            if (road.color) surface = {road.color->r * 0.7f, road.color->g * 0.7f, road.color->b * 0.7f, 1.0f};
            const float length = geometry.length(r);
            glm::vec2 last = Flat(geometry.PoseAt(r, 0.0f).position);
            int dash = 0;
            // Ends by the break below, after the piece that reaches the end. The last sample is
            // held at the length: a road of 4 is sampled at 0, 1.5, 3 and 4, and one shorter than
            // a step still gets one piece.
            for (float at = kRoadStep;; at += kRoadStep) {
                const glm::vec2 p = Flat(geometry.PoseAt(r, std::min(at, length)).position);
                if (air) {
                    if (dash++ % 2 == 0) map.SegmentPx(map.ToPixels(last), map.ToPixels(p), 1.0f, kAirPath);
                } else if (pass == 0) {
                    // Half widths: the edge goes 0.35 beyond the road and the surface stops 0.05
                    // short of it, which leaves a rim of 0.4 on each side.
                    map.Segment(last, p, road.width + 0.35f, kRoadEdge);
                } else {
                    map.Segment(last, p, road.width - 0.05f, surface);
                }
                last = p;
                if (at >= length) break;
            }
            // Waits for pass 1 so that this road's own surface is already under it.
            if (pass == 1 && road.terminus) {
                // A chequered finish line across the end.
                const RoadPose end = geometry.PoseAt(r, length);
                const int squares = 6;
                for (int i = 0; i < squares; ++i) {
                    // From the left edge to the right one: with a width of 3, the six squares run
                    // from -3 to 3, one unit each.
                    const float x0 = -road.width + 2.0f * road.width * float(i) / squares;
                    const float x1 = -road.width + 2.0f * road.width * float(i + 1) / squares;
                    for (int row = 0; row < 2; ++row) {
                        // The rows are centred 0.6 and 1.2 back from the end. With a half width of
                        // 0.3 they cover 0.3 to 0.9 and 0.9 to 1.5, so they touch without
                        // overlapping.
                        const glm::vec3 along = end.forward * (-0.6f * float(row + 1));
                        const glm::vec4 c = (i + row) % 2 ? glm::vec4(1.0f) : glm::vec4(0.05f, 0.05f, 0.05f, 1.0f);
                        map.Segment(Flat(end.position + along + end.right * x0), Flat(end.position + along + end.right * x1),
                                    0.3f, c);
                    }
                }
            }
        }
    }
}

void DrawGates(MapPainter& map, const LevelData& level, const LevelGeometry& geometry) {
    for (const GateData& g : level.gates) {
        const int r = level.RoadIndex(g.road);
        const RoadPose pose = geometry.PoseAt(r, g.at);
        const float w = geometry.width(r);
        // Sideways range of the gate, negative to the left of the road's middle, limited to the
        // road itself.
        const glm::vec2 span = glm::clamp(LevelGeometry::SideSpan(g.side, w), -w, w);
        const glm::vec4 color = Portal::IsBonus(g.type, g.gain) ? kBonus : kMalus;
        const glm::vec2 a = Flat(pose.position + pose.right * (span.x + 0.15f));
        const glm::vec2 b = Flat(pose.position + pose.right * (span.y - 0.15f));
        map.SegmentPx(map.ToPixels(a), map.ToPixels(b), 2.2f, color);
        // Only a gate on the left side is labelled on the left; any other goes to the right. The
        // direction passed to Label points away from the road, so the text runs outwards and not
        // over the surface.
        const bool left = g.side == RoadSide::Left;
        const glm::vec2 edge = Flat(pose.position + pose.right * (left ? -w - 0.4f : w + 0.4f));
        const glm::vec2 out = Flat(left ? -pose.right : pose.right);
        map.Label(Portal::LabelText(g.type, g.gain), edge, out, 4.0f, kLabelPx, color);
    }
}

void DrawSwitches(MapPainter& map, const LevelData& level, const LevelGeometry& geometry) {
    for (const SwitchData& s : level.switches) {
        const int r = level.RoadIndex(s.road);
        const RoadPose pose = geometry.PoseAt(r, s.at);
        const float w = geometry.width(r);
        const glm::vec2 span = glm::clamp(LevelGeometry::SideSpan(s.side, w), -w, w);
        // Centre of the part of the road that the switch covers: a span from 0 to 3 puts the
        // marker 1.5 to the right.
        const glm::vec2 middle = Flat(pose.position + pose.right * (0.5f * (span.x + span.y)));
        // The sentinel tells the two kinds apart: a switch with a required speed is a jump and
        // shows that speed, the others show where they lead.
        if (s.requiredSpeed != LevelRules::kNoRequiredSpeed) {
            map.DiamondPx(middle, 6.0f, kJump);
            map.Label(GeneralNumber::Format(s.requiredSpeed) + " mph", Flat(pose.position + pose.right * (w + 0.4f)),
                      Flat(pose.right), 4.0f, kLabelPx, kJump);
        } else {
            // A fork or a join: a line to where the rider comes onto the road switched to.
            const glm::vec2 to = Flat(geometry.PointAt(s.point));
            map.SegmentPx(map.ToPixels(middle), map.ToPixels(to), 1.0f, kPlainSwitch);
            map.DiscPx(middle, 2.5f, kPlainSwitch);
        }
        if (s.crashPoint) {
            // The crash point names its own road, which can differ from the switch's, so its pose
            // is looked up separately.
            const RoadPose crash = geometry.PoseAt(level.RoadIndex(s.crashPoint->road), s.crashPoint->at);
            const glm::vec2 c = map.ToPixels(Flat(crash.position));
            map.SegmentPx(c + glm::vec2(-4, -4), c + glm::vec2(4, 4), 1.3f, kMalus);
            map.SegmentPx(c + glm::vec2(-4, 4), c + glm::vec2(4, -4), 1.3f, kMalus);
        }
    }
    // A landing is a band across the whole road, 0.5 units deep, as the 0.25 is a half width.
    for (const TriggerData& t : level.landingTriggers) {
        const int r = level.RoadIndex(t.road);
        const RoadPose pose = geometry.PoseAt(r, t.at);
        const float w = geometry.width(r);
        map.Segment(Flat(pose.position - pose.right * w), Flat(pose.position + pose.right * w), 0.25f, kLanding);
    }
    if (level.finisher) {
        const int r = level.RoadIndex(level.finisher->road);
        const RoadPose pose = geometry.PoseAt(r, level.finisher->at);
        const float w = geometry.width(r);
        map.Segment(Flat(pose.position - pose.right * w), Flat(pose.position + pose.right * w), 0.2f, kText);
        map.Label("finisher", Flat(pose.position - pose.right * (w + 0.4f)), Flat(-pose.right), 4.0f, kLabelPx, kDim);
    }
}

void DrawPickups(MapPainter& map, const LevelData& level, const LevelGeometry& geometry) {
    // The coins' places come from CollectibleManager and are not spaced out here, so the map
    // follows its rule for a row.
    for (const CoinRowData& row : level.coins)
        for (const glm::vec3& p : CollectibleManager::RowPositions(geometry.RowCurve(row), row.count))
            map.DiscPx(Flat(p), 2.6f, kCoin);
    for (const KeyData& key : level.keys) map.DiamondPx(Flat(geometry.PointAt(key.place)), 7.0f, kKey);
}

// The best ride is a solid line coloured by speed; the worst is a dashed red one, with its end
// marked unless it won.
void DrawRide(MapPainter& map, const LevelRide::Result& ride, bool best, float topSpeed) {
    const auto& path = ride.path;
    // Starts at the second point because each piece needs the one before it; a path of one point
    // or none draws no line.
    for (size_t i = 1; i < path.size(); ++i) {
        const glm::vec2 a = map.ToPixels(Flat(path[i - 1].position)), b = map.ToPixels(Flat(path[i].position));
        // Speed as a share of the top speed: 40 out of 80 gives 0.5, between green and yellow. The
        // lower limit of 1 avoids a division by zero when the bot never moved.
        if (best) map.SegmentPx(a, b, 1.6f, SpeedColor(path[i].speed / std::max(topSpeed, 1.0f)));
        else if (i % 2) map.SegmentPx(a, b, 1.0f, kWorst);
    }
    // An empty path has no last point to mark, so it is ruled out before back() is called.
    if (!best && !path.empty() && ride.outcome != LevelRide::Outcome::Won) {
        const glm::vec2 c = map.ToPixels(Flat(path.back().position));
        map.DiscPx(Flat(path.back().position), 5.0f, kWorst);
        // Right-aligned, so the text ends 9 px left of the centre, clear of the disc's radius of
        // 5.
        map.TextPx("worst bot: " + LevelRide::OutcomeName(ride.outcome), c - glm::vec2(9, 0), kLabelPx, kWorst, true);
    }
}

void DrawStart(MapPainter& map, const LevelData& level, const LevelGeometry& geometry) {
    const int r = level.RoadIndex(level.firstRoad);
    // Distance 0 on the first road is where the ride begins.
    const RoadPose pose = geometry.PoseAt(r, 0.0f);
    const float w = geometry.width(r);
    map.Label("start", Flat(pose.position - pose.right * (w + 0.4f)), Flat(-pose.right), 4.0f, kLabelPx, kLanding);
}

void DrawHeader(MapPainter& map, const LevelData& level, const LevelChecker::Report& report) {
    const LevelRide::Result& b = report.best;
    const LevelRide::Result& w = report.worst;
    std::string line = level.name + "   best bot: " + LevelRide::OutcomeName(b.outcome) + " in " + LevelRide::Fixed(b.seconds) +
                       " s, top " + GeneralNumber::Format(b.topSpeed) + " mph   worst bot: " +
                       LevelRide::OutcomeName(w.outcome) + " after " + LevelRide::Fixed(w.seconds) + " s";
    // Fixed pixels, not world places: both lines sit within the 64 px strip that the map itself
    // never reaches.
    map.TextPx(line, {14.0f, 20.0f}, kTitlePx, kText);
    std::string legend = "gates: blue helps, red hurts   orange: a jump's speed   X: crash point   green: landing   "
                         "path: slow blue to fast red";
    map.TextPx(legend, {14.0f, 44.0f}, 12.0f, kDim);
}

} // namespace

bool LevelMap::Write(const std::string& path, const LevelData& level, const LevelChecker::Report& report,
                     std::string& error) {
    const LevelGeometry geometry(level);
    Bounds bounds = LevelBounds(level, geometry);
    // At least one unit each way, so the division below can't be by zero.
    const glm::vec2 extent = glm::max(bounds.max - bounds.min, glm::vec2(1.0f));
    // The longer side decides: 500 units give 1100 / 500 = 2.2 pixels per unit, while 100 units
    // would give 11 and are held at 4. The margins and the header come on top of this.
    const float scale = std::min(kMaxScale, kMaxPixels / std::max(extent.x, extent.y));
    // Wide enough for the header's lines.
    const float widen = 0.5f * std::max(0.0f, (kMinWidthPx - 2.0f * kMarginPx) / scale - extent.x);
    bounds.min.x -= widen;
    bounds.max.x += widen;
    // Built from the widened bounds, as the painter's picture size is fixed here.
    MapPainter map(bounds.min, bounds.max, scale, kMarginPx, kHeaderPx);
    map.Background(kBackground);
    DrawGrid(map, bounds);
    DrawRoads(map, level, geometry);
    // The worst ride goes first, so the best one stays visible where both took the same way. Both
    // lie over the roads and under the pickups, switches and gates.
    DrawRide(map, report.worst, false, report.best.topSpeed);
    DrawRide(map, report.best, true, report.best.topSpeed);
    DrawPickups(map, level, geometry);
    DrawSwitches(map, level, geometry);
    DrawGates(map, level, geometry);
    DrawStart(map, level, geometry);
    DrawHeader(map, level, report);
    return map.WritePng(path, error);
}
