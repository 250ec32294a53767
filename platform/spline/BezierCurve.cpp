/*
 * Evaluates a smooth curve through control points and converts between distance along it and the
 * raw parameter of its segments. Edits change the points and raise a version number; the next
 * query that needs the tables sees the difference and rebuilds the cubic coefficients, bounding
 * boxes and cumulative lengths in EnsureCache. Position queries wrap or clamp t, turn it into a
 * segment and u through LocationAt, then evaluate the cubic there. The nearest-point search goes
 * the other way, finding a segment and u first and turning them back into t.
 */
#include "platform/spline/BezierCurve.h"

#include "platform/math/Mathf.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Platform {

namespace {

// Five-point Gauss-Legendre rule on [0, 1].
constexpr float kGaussX[5] = {0.0469100770f, 0.2307653449f, 0.5f, 0.7692346551f, 0.9530899230f};
// The weights add up to 1, so the weighted sum of speeds is the mean speed over an interval, and
// multiplying by the interval's width gives its length.
constexpr float kGaussW[5] = {0.1184634425f, 0.2393143352f, 0.2844444444f, 0.2393143352f, 0.1184634425f};

// Table entries per segment: about two per unit of control-polygon length.
constexpr float kEntriesPerUnit = 2.0f;
// Even a very short segment gets this many steps, since it may still bend sharply or vary in
// speed.
constexpr uint32_t kMinEntries = 8;
constexpr uint32_t kMaxEntries = 512;

// NaN and infinities become the start of the curve, since clamping would let a NaN through.
float SanitizeT(float t) { return std::isfinite(t) ? t : 0.0f; }

// The cubic in Horner form, with the coefficients in the order of Segment: a for u cubed, down to
// d.
glm::vec3 Position(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d, float u) {
    return ((a * u + b) * u + c) * u + d;
}

// On each axis, one of the two differences is positive only when p is outside that side, so a
// point inside the box gets 0.
float DistanceSquaredToBox(const glm::vec3& p, const glm::vec3& lo, const glm::vec3& hi) {
    const glm::vec3 d = glm::max(glm::max(lo - p, p - hi), glm::vec3(0.0f));
    return glm::dot(d, d);
}

} // namespace

BezierCurve::BezierCurve(std::vector<BezierPoint> points, bool loop) : m_points(std::move(points)), m_loop(loop) {}

// Every change to the points or the loop flag must end here, or queries go on using the old
// tables.
void BezierCurve::Touch() { ++m_version; }

void BezierCurve::SetPoints(std::vector<BezierPoint> points) {
    m_points = std::move(points);
    Touch();
}

void BezierCurve::SetPoint(size_t index, const BezierPoint& point) {
    // An index past the end changes nothing and leaves the tables valid, whereas InsertPoint turns
    // such an index into an append.
    if (index >= m_points.size()) return;
    m_points[index] = point;
    Touch();
}

void BezierCurve::AddPoint(const BezierPoint& point) {
    m_points.push_back(point);
    Touch();
}

void BezierCurve::InsertPoint(size_t index, const BezierPoint& point) {
    index = std::min(index, m_points.size());
    m_points.insert(m_points.begin() + static_cast<std::ptrdiff_t>(index), point);
    Touch();
}

void BezierCurve::RemovePoint(size_t index) {
    if (index >= m_points.size()) return;
    m_points.erase(m_points.begin() + static_cast<std::ptrdiff_t>(index));
    Touch();
}

void BezierCurve::Clear() {
    m_points.clear();
    Touch();
}

void BezierCurve::loop(bool value) {
    // Setting the same value again keeps the tables.
    if (m_loop == value) return;
    m_loop = value;
    Touch();
}

// Reads only positions and writes only handles, so points already handled don't affect later ones.
void BezierCurve::SetAutoHandles(float smoothness) {
    const size_t n = m_points.size();
    for (size_t i = 0; i < n; ++i) {
        BezierPoint& p = m_points[i];
        const bool hasPrev = i > 0 || (m_loop && n > 1);
        const bool hasNext = i + 1 < n || (m_loop && n > 1);
        // At the ends of an open curve the wrapped neighbour is read too, but the branches below
        // then ignore it.
        const glm::vec3 prev = m_points[i > 0 ? i - 1 : n - 1].position;
        const glm::vec3 next = m_points[i + 1 < n ? i + 1 : 0].position;
        // Both handles lie along the line from prev to next, each scaled by the distance to its
        // own neighbour. With points at x = 0, 3 and 9 and smoothness 1/3, the middle one gets
        // handleOut 2 and handleIn -1.
        if (hasPrev && hasNext) {
            glm::vec3 dir = next - prev;
            const float len = glm::length(dir);
            // The neighbours may coincide, as they do on a loop of two points; the handles are
            // then zero rather than NaN.
            dir = len > 0.0f ? dir / len : glm::vec3(0.0f);
            p.handleOut = dir * glm::length(next - p.position) * smoothness;
            p.handleIn = -dir * glm::length(p.position - prev) * smoothness;
        } else if (hasNext) {
            // An end point aims straight at its only neighbour and mirrors that handle on the
            // unused side.
            p.handleOut = (next - p.position) * smoothness;
            p.handleIn = -p.handleOut;
        } else if (hasPrev) {
            p.handleIn = (prev - p.position) * smoothness;
            p.handleOut = -p.handleIn;
        } else {
            p.handleIn = p.handleOut = glm::vec3(0.0f);
        }
    }
    Touch();
}

void BezierCurve::AssignTransformed(const BezierCurve& source, const glm::mat4& matrix) {
    // Handles are offsets, so they take the rotation, scale and shear but not the translation.
    const glm::mat3 linear(matrix);
    m_points.resize(source.m_points.size());
    for (size_t i = 0; i < m_points.size(); ++i) {
        const BezierPoint& s = source.m_points[i];
        m_points[i].position = glm::vec3(matrix * glm::vec4(s.position, 1.0f));
        m_points[i].handleIn = linear * s.handleIn;
        m_points[i].handleOut = linear * s.handleOut;
    }
    m_loop = source.m_loop;
    Touch();
}

size_t BezierCurve::segmentCount() const {
    const size_t n = m_points.size();
    if (n < 2) return 0;
    // A loop has one more segment, from the last point back to the first.
    return m_loop ? n : n - 1;
}

// The versions start at 1 and 0, so the first query builds the tables. This writes mutable members
// from const queries: the first query after an edit must not run at the same time as another.
void BezierCurve::EnsureCache() const {
    if (m_cacheVersion == m_version) return;
    m_cacheVersion = m_version;

    const size_t count = segmentCount();
    m_segments.resize(count);
    m_segFirst.resize(count + 1);
    uint32_t entries = 0;
    for (size_t s = 0; s < count; ++s) {
        const BezierPoint& from = m_points[s];
        // The remainder takes the closing segment of a loop back to point 0.
        const BezierPoint& to = m_points[(s + 1) % m_points.size()];
        const glm::vec3 p0 = from.position;
        const glm::vec3 p1 = from.position + from.handleOut;
        const glm::vec3 p2 = to.position + to.handleIn;
        const glm::vec3 p3 = to.position;
        Segment& seg = m_segments[s];
        // Bezier points to power form. In one dimension, points 0, 1, 2, 3 give d = 0, c = 3, b =
        // 0 and a = 0, which is 3u.
        seg.d = p0;
        seg.c = 3.0f * (p1 - p0);
        seg.b = 3.0f * (p2 - 2.0f * p1 + p0);
        seg.a = p3 - p0 + 3.0f * (p1 - p2);
        seg.boundsMin = glm::min(glm::min(p0, p1), glm::min(p2, p3));
        seg.boundsMax = glm::max(glm::max(p0, p1), glm::max(p2, p3));

        const float polygon = glm::length(p1 - p0) + glm::length(p2 - p1) + glm::length(p3 - p2);
        const float wanted = std::ceil(polygon * kEntriesPerUnit);
        // The limit is applied while the value is still a float, because converting an
        // out-of-range or non-finite float to an integer is undefined. A polygon length of 10
        // gives 20 steps, 2 gives 4 raised to 8, and 1000 gives 2000 cut to 512.
        const uint32_t n = std::isfinite(wanted)
                               ? std::clamp(static_cast<uint32_t>(std::min(wanted, float(kMaxEntries))), kMinEntries, kMaxEntries)
                               : kMinEntries;
        m_segFirst[s] = entries;
        entries += n;
    }
    m_segFirst[count] = entries;
    // Rounded up so that a last, partly filled group is kept: 17 segments make 2 groups.
    m_groups.resize((count + kGroupSize - 1) / kGroupSize);
    for (size_t g = 0; g < m_groups.size(); ++g) {
        Group& group = m_groups[g];
        group = {m_segments[g * kGroupSize].boundsMin, m_segments[g * kGroupSize].boundsMax};
        for (size_t s = g * kGroupSize; s < std::min(count, (g + 1) * kGroupSize); ++s) {
            group.boundsMin = glm::min(group.boundsMin, m_segments[s].boundsMin);
            group.boundsMax = glm::max(group.boundsMax, m_segments[s].boundsMax);
        }
    }

    // One entry more than there are steps, because neighbouring segments share the entry at their
    // joint. Segments of 8 and 20 steps give m_segFirst 0, 8, 28 and 29 entries, where entry 8
    // both ends the first and starts the second.
    m_cumulative.resize(count > 0 ? entries + 1 : 1);
    m_cumulative[0] = 0.0f;
    for (size_t s = 0; s < count; ++s) {
        const uint32_t first = m_segFirst[s];
        const uint32_t n = m_segFirst[s + 1] - first;
        for (uint32_t j = 1; j <= n; ++j) {
            const float u0 = float(j - 1) / float(n);
            const float u1 = float(j) / float(n);
            m_cumulative[first + j] = m_cumulative[first + j - 1] + SegmentArc(s, u0, u1);
        }
    }
    m_length = m_cumulative.back();
}

// The segment index is limited to the last one, but u is used as given. Without segments, a single
// point is its own curve.
glm::vec3 BezierCurve::Evaluate(size_t segment, float u) const {
    EnsureCache();
    if (m_segments.empty()) return m_points.empty() ? glm::vec3(0.0f) : m_points.front().position;
    const Segment& s = m_segments[std::min(segment, m_segments.size() - 1)];
    return Position(s.a, s.b, s.c, s.d, u);
}

// The derivative is by u, so its length is the speed in distance per unit of u, not a unit vector.
glm::vec3 BezierCurve::Derivative(size_t segment, float u) const {
    EnsureCache();
    if (m_segments.empty()) return glm::vec3(0.0f);
    const Segment& s = m_segments[std::min(segment, m_segments.size() - 1)];
    return (3.0f * s.a * u + 2.0f * s.b) * u + s.c;
}

// Integrates the speed over [u0, u1]. EnsureCache calls this while filling the length table, so it
// needs only the coefficients to be ready and doesn't check the cache itself.
float BezierCurve::SegmentArc(size_t segment, float u0, float u1) const {
    const Segment& s = m_segments[segment];
    const float h = u1 - u0;
    float sum = 0.0f;
    for (int i = 0; i < 5; ++i) {
        const float u = u0 + h * kGaussX[i];
        sum += kGaussW[i] * glm::length((3.0f * s.a * u + 2.0f * s.b) * u + s.c);
    }
    return sum * h;
}

float BezierCurve::length() const {
    EnsureCache();
    return m_length;
}

float BezierCurve::Wrap(float normalizedT) const {
    const float t = SanitizeT(normalizedT);
    if (!m_loop) return std::clamp(t, 0.0f, 1.0f);
    // On a loop -0.25 becomes 0.75, and 1 becomes 0.
    const float w = t - std::floor(t);
    // A tiny negative t can round to exactly 1 when 1 is added, so that case is folded to 0.
    return w >= 1.0f ? 0.0f : w;
}

// Turns a share of the total length into a segment and u: a binary search finds the table step
// holding that distance, a second one finds the segment owning the step, and the position inside
// the step is then solved for.
BezierCurve::Location BezierCurve::LocationAt(float t) const {
    EnsureCache();
    const size_t count = m_segments.size();
    if (count == 0 || m_length <= 0.0f) return {0, 0.0f};
    const float d = std::clamp(t, 0.0f, 1.0f) * m_length;

    // The step begins at the last entry not beyond d. At the very end of the curve that is the
    // final entry, which begins no step, hence the cap at size minus 2.
    const auto entry = std::upper_bound(m_cumulative.begin(), m_cumulative.end(), d);
    const size_t k = std::min<size_t>(static_cast<size_t>(std::max<std::ptrdiff_t>(entry - m_cumulative.begin() - 1, 0)),
                                      m_cumulative.size() - 2);
    // With m_segFirst 0, 8, 28, step 8 belongs to segment 1, since a segment owns its first entry
    // but not its last.
    const auto segIt = std::upper_bound(m_segFirst.begin(), m_segFirst.end(), static_cast<uint32_t>(k));
    const size_t s = std::min<size_t>(static_cast<size_t>(segIt - m_segFirst.begin() - 1), count - 1);

    const uint32_t first = m_segFirst[s];
    const float n = float(m_segFirst[s + 1] - first);
    const float u0 = float(k - first) / n;
    const float u1 = float(k + 1 - first) / n;
    const float span = m_cumulative[k + 1] - m_cumulative[k];
    const float r = d - m_cumulative[k];
    // A step without length has nothing to divide by; its start is as good as any other place in
    // it.
    if (span <= 0.0f) return {s, u0};

    // Linear guess inside the table step, then Newton on the arc length.
    float u = std::clamp(u0 + (r / span) * (u1 - u0), u0, u1);
    for (int i = 0; i < 3; ++i) {
        // f is how far the guess overshoots. The slope of arc length is the speed, so f / speed is
        // the correction in u, and the clamp keeps it inside this table step.
        const float f = SegmentArc(s, u0, u) - r;
        if (std::abs(f) <= 1e-6f * std::max(1.0f, span)) break;
        const float speed = glm::length(Derivative(s, u));
        // Where the curve stalls the correction would blow up, so the current guess is kept.
        if (speed <= 1e-12f) break;
        u = std::clamp(u - f / speed, u0, u1);
    }
    return {s, u};
}

// The inverse of LocationAt: the table gives the length up to the step's start and only the rest
// is integrated. With 8 steps and u = 0.3, j is 2, so the arc from 0.25 to 0.3 is added.
float BezierCurve::DistanceAt(size_t segment, float u) const {
    EnsureCache();
    if (m_segments.empty()) return 0.0f;
    segment = std::min(segment, m_segments.size() - 1);
    u = std::clamp(u, 0.0f, 1.0f);
    const uint32_t first = m_segFirst[segment];
    const uint32_t n = m_segFirst[segment + 1] - first;
    // At u = 1 the product is n, which belongs to the next segment, so the last step is used
    // instead.
    const uint32_t j = std::min(static_cast<uint32_t>(u * float(n)), n - 1);
    return m_cumulative[first + j] + SegmentArc(segment, float(j) / float(n), u);
}

float BezierCurve::NormalizedAt(size_t segment, float u) const {
    EnsureCache();
    if (m_length <= 0.0f) return 0.0f;
    return std::clamp(DistanceAt(segment, u) / m_length, 0.0f, 1.0f);
}

// Integrates afresh with the requested number of steps; the table serves only to locate the two
// ends.
float BezierCurve::GetLengthApproximately(float from, float to, int accuracy) const {
    EnsureCache();
    if (m_segments.empty()) return 0.0f;
    from = std::clamp(SanitizeT(from), 0.0f, 1.0f);
    to = std::clamp(SanitizeT(to), 0.0f, 1.0f);
    if (from > to) std::swap(from, to);
    // The exact ends are set directly, so a full-range request covers every segment completely,
    // including zero-length ones at either end.
    const Location a = from <= 0.0f ? Location{0, 0.0f} : LocationAt(from);
    const Location b = to >= 1.0f ? Location{m_segments.size() - 1, 1.0f} : LocationAt(to);
    const int steps = std::max(accuracy, 1);

    float total = 0.0f;
    for (size_t s = a.segment; s <= b.segment; ++s) {
        const float u0 = s == a.segment ? a.u : 0.0f;
        const float u1 = s == b.segment ? b.u : 1.0f;
        if (u1 <= u0) continue;
        // Steps are given in proportion to the part covered: with an accuracy of 50, half a
        // segment gets 25.
        const int n = std::max(1, static_cast<int>(std::ceil(float(steps) * (u1 - u0))));
        const float h = (u1 - u0) / float(n);
        for (int i = 0; i < n; ++i) total += SegmentArc(s, u0 + h * float(i), u0 + h * float(i + 1));
    }
    return total;
}

glm::vec3 BezierCurve::GetPoint(float normalizedT) const {
    if (m_points.empty()) return glm::vec3(0.0f);
    const Location loc = LocationAt(Wrap(normalizedT));
    return Evaluate(loc.segment, loc.u);
}

glm::vec3 BezierCurve::GetTangent(float normalizedT) const {
    EnsureCache();
    if (m_segments.empty()) return {0.0f, 0.0f, 1.0f};
    const Location loc = LocationAt(Wrap(normalizedT));
    glm::vec3 d = Derivative(loc.segment, loc.u);
    // Squared length is tested because normalising a zero vector would give NaN.
    if (glm::dot(d, d) > 1e-14f) return glm::normalize(d);
    // A zero-length handle stalls the derivative at an end: look at the nearby positions.
    const float h = 1e-3f;
    d = Evaluate(loc.segment, std::min(loc.u + h, 1.0f)) - Evaluate(loc.segment, std::max(loc.u - h, 0.0f));
    if (glm::dot(d, d) > 1e-14f) return glm::normalize(d);
    // If the neighbourhood is flat too, the chord of the whole segment gives the direction; +z
    // remains when that also has no length.
    d = Evaluate(loc.segment, 1.0f) - Evaluate(loc.segment, 0.0f);
    if (glm::dot(d, d) > 1e-14f) return glm::normalize(d);
    return {0.0f, 0.0f, 1.0f};
}

// Returns the squared distance so callers can compare it with the scan's values; the parameter
// comes back in bestU.
float BezierCurve::RefineNearest(size_t segment, float lo, float hi, const glm::vec3& position, float& bestU) const {
    const Segment& s = m_segments[segment];
    const auto dist2 = [&](float u) {
        const glm::vec3 d = Position(s.a, s.b, s.c, s.d, u) - position;
        return glm::dot(d, d);
    };
    // The bracket around the best sample holds a single minimum.
    bestU = Mathf::MinimizeGoldenSection(dist2, lo, hi);
    return dist2(bestU);
}

glm::vec3 BezierCurve::FindNearestPointTo(const glm::vec3& position, float& normalizedT, int accuracy) const {
    EnsureCache();
    // Set before the early returns, so the output is defined for an empty curve or a single point.
    normalizedT = 0.0f;
    if (m_points.empty()) return glm::vec3(0.0f);
    const size_t count = m_segments.size();
    if (count == 0) return m_points.front().position;
    const int samples = std::max(accuracy, 2);
    const float step = 1.0f / float(samples);

    float best = std::numeric_limits<float>::infinity();
    size_t bestSeg = 0;
    float bestU = 0.0f;
    // Samples both ends of the segment as well. best is shared by all scans and only falls, so
    // each scan can make the tests below reject more.
    const auto scan = [&](size_t s) {
        const Segment& seg = m_segments[s];
        for (int j = 0; j <= samples; ++j) {
            const float u = float(j) * step;
            const glm::vec3 d = Position(seg.a, seg.b, seg.c, seg.d, u) - position;
            const float d2 = glm::dot(d, d);
            if (d2 < best) {
                best = d2;
                bestSeg = s;
                bestU = u;
            }
        }
    };

    // Scan the segment whose hull is closest first; then skip every segment whose hull
    // can't hold anything nearer. A group's box holds its segments' boxes, so it is never
    // further than any of them: a group no nearer than the bound has nothing for either pass.
    const auto groupBound = [&](size_t g) {
        return DistanceSquaredToBox(position, m_groups[g].boundsMin, m_groups[g].boundsMax);
    };
    const auto segmentBound = [&](size_t s) {
        return DistanceSquaredToBox(position, m_segments[s].boundsMin, m_segments[s].boundsMax);
    };
    // First pass: only boxes are compared, to find a segment likely to give a small best early.
    size_t first = 0;
    float firstBound = std::numeric_limits<float>::infinity();
    for (size_t g = 0; g < m_groups.size(); ++g) {
        if (groupBound(g) >= firstBound) continue;
        for (size_t s = g * kGroupSize; s < std::min(count, (g + 1) * kGroupSize); ++s)
            if (const float bound = segmentBound(s); bound < firstBound) {
                firstBound = bound;
                first = s;
            }
    }
    scan(first);
    for (size_t g = 0; g < m_groups.size(); ++g) {
        // best is a distance really reached on the curve, while a box distance is a lower limit,
        // so skipping on equality loses nothing nearer.
        if (groupBound(g) >= best) continue;
        for (size_t s = g * kGroupSize; s < std::min(count, (g + 1) * kGroupSize); ++s)
            if (s != first && segmentBound(s) < best) scan(s);
    }

    // Refine around the best sample; at a segment joint the minimum may lie in either segment.
    float refinedU = bestU;
    // The bracket is one sample spacing to either side, cut to the segment, because u has no
    // meaning beyond 0 and 1.
    float refined = RefineNearest(bestSeg, std::max(0.0f, bestU - step), std::min(1.0f, bestU + step), position, refinedU);
    size_t refinedSeg = bestSeg;
    const bool hasPrev = bestSeg > 0 || m_loop;
    const bool hasNext = bestSeg + 1 < count || m_loop;
    // The best sample is on a joint, so the last spacing of the previous segment is tried too; on
    // a loop, segment 0 is preceded by the last one.
    if (bestU <= 0.0f && hasPrev) {
        const size_t prev = bestSeg > 0 ? bestSeg - 1 : count - 1;
        float u;
        const float d2 = RefineNearest(prev, 1.0f - step, 1.0f, position, u);
        if (d2 < refined) refined = d2, refinedSeg = prev, refinedU = u;
    } else if (bestU >= 1.0f && hasNext) {
        const size_t next = bestSeg + 1 < count ? bestSeg + 1 : 0;
        float u;
        const float d2 = RefineNearest(next, 0.0f, step, position, u);
        if (d2 < refined) refined = d2, refinedSeg = next, refinedU = u;
    }
    // If refinement ended farther away than the sample it started from, the sample is kept, so the
    // result is no worse than the scan.
    if (refined > best) {
        refinedSeg = bestSeg;
        refinedU = bestU;
    }
    normalizedT = NormalizedAt(refinedSeg, refinedU);
    return Evaluate(refinedSeg, refinedU);
}

glm::vec3 BezierCurve::FindNearestPointTo(const glm::vec3& position, int accuracy) const {
    float t;
    return FindNearestPointTo(position, t, accuracy);
}

glm::vec3 BezierCurve::MoveAlongSpline(float& normalizedT, float distance) const {
    const float total = length();
    float t = SanitizeT(normalizedT);
    // t is proportional to length, so a distance converts by simple division. On a curve of length
    // 20, moving 4 from t = 0.9 gives 1.1, which becomes 0.1 on a loop and 1 on an open curve.
    // With no length or a non-finite distance, t is only brought into range.
    if (total > 0.0f && std::isfinite(distance)) t += distance / total;
    normalizedT = Wrap(t);
    return GetPoint(normalizedT);
}

} // namespace Platform
