/*
 * Finds contact points between pairs of shapes. A contact holds a point on a's surface, a unit
 * normal from a to b and a separation that is negative on overlap, so b's surface lies at pointA +
 * normal * separation. Collide picks a routine by the two types; pairs coded in one order only are
 * run the other way round and flipped. Balls and capsules work from closest points, boxes from
 * separating axes and then clipping, and meshes triangle by triangle into a scratch manifold that
 * is reduced before it is appended.
 */
#include "platform/physics/sim/Narrowphase.h"

#include <cmath>
#include <limits>

#include "platform/physics/sim/Geometry.h"
#include "platform/physics/sim/TriangleMesh.h"

namespace Platform::Sim {

namespace {

// Closer than this, a difference of two points gives no reliable direction, so the normal has to
// come from elsewhere.
constexpr float kLinearEps = 1e-6f;
// Face axes win over edge axes unless the edge separates this much more.
constexpr float kEdgeTolerance = 0.005f;
// Triangle normals win over box faces within this much.
constexpr float kFaceTolerance = 0.005f;
// Clipping a convex polygon by one plane adds at most one corner: a box face cut by four side
// planes ends with up to 8, and one cut by three triangle edges with up to 7.
constexpr int kMaxPolygon = 16;

// Contact whose roles are swapped: what was B's surface becomes A's.
void AddFlipped(Manifold& out, const glm::vec3& pointA, const glm::vec3& normal, float separation) {
    // With pointA (0, 1, 0), normal (0, 1, 0) and separation -0.25, the new point is (0, 0.75, 0)
    // with the normal pointing down.
    out.Add(pointA + normal * separation, -normal, separation);
}

// Appends contacts of b against a into out, swapping them to read from a to b.
template <class F>
void Swapped(Manifold& out, F&& collideBA) {
    // A separate manifold keeps contacts already in out from being flipped along with the new
    // ones.
    Manifold tmp;
    collideBA(tmp);
    for (int i = 0; i < tmp.count; ++i) AddFlipped(out, tmp.points[i].pointA, tmp.points[i].normal, tmp.points[i].separation);
}

// Also serves capsules, which pass the closest points of their segments as centres. Centres 3
// apart with radii 1 and 1.5 give a separation of 0.5; coincident centres use the fallback normal
// and the full -(ra + rb).
void SphereSphere(const glm::vec3& ca, float ra, const glm::vec3& cb, float rb, float margin, Manifold& out,
                  const glm::vec3& fallback = glm::vec3(0, 1, 0)) {
    glm::vec3 d = cb - ca;
    float dist = glm::length(d);
    float s = dist - ra - rb;
    if (s > margin) return;
    glm::vec3 n = dist > kLinearEps ? d / dist : fallback;
    out.Add(ca + n * ra, n, s);
}

void SphereBox(const glm::vec3& c, float r, const Box& box, float margin, Manifold& out) {
    glm::vec3 p = box.ToLocal(c);
    // Clamping leaves a centre inside the box unchanged, so a zero d below means inside or on the
    // surface.
    glm::vec3 q = glm::clamp(p, -box.half, box.half);
    glm::vec3 d = q - p;
    float dist2 = glm::dot(d, d);
    if (dist2 > kLinearEps * kLinearEps) {
        float dist = std::sqrt(dist2);
        float s = dist - r;
        if (s > margin) return;
        glm::vec3 n = box.axes * (d / dist);
        out.Add(c + n * r, n, s);
        return;
    }
    // Centre inside: leave through the nearest face.
    glm::vec3 gap = box.half - glm::abs(p);
    // The smallest gap is the shortest way out, with ties going to the lower axis. For half
    // extents of 1, p = (0.9, 0, 0) and r = 0.5, the gap is 0.1 on +x: the normal is -x, pointing
    // from the ball into the box, and the separation is -0.6.
    int k = (gap.x <= gap.y && gap.x <= gap.z) ? 0 : (gap.y <= gap.z ? 1 : 2);
    glm::vec3 face = box.axes[k] * (p[k] >= 0.0f ? 1.0f : -1.0f);
    glm::vec3 n = -face;
    out.Add(c + n * r, n, -gap[k] - r);
}

void CapsuleBox(const Capsule& cap, const Box& box, float margin, Manifold& out) {
    glm::vec3 onSeg, onBox;
    float d2 = ClosestSegmentBox(cap.a, cap.b, box, onSeg, onBox);
    if (d2 > kLinearEps * kLinearEps) {
        float dist = std::sqrt(d2);
        float s = dist - cap.radius;
        if (s <= margin) {
            glm::vec3 n = (onBox - onSeg) / dist;
            out.Add(onSeg + n * cap.radius, n, s);
        }
    } else {
        // The segment enters the box, so there is no outside direction to use; the point found
        // inside is treated as a ball and pushed out through the nearest face.
        SphereBox(onSeg, cap.radius, box, margin, out);
    }
    // The ends hold a capsule lying along a face.
    for (const glm::vec3& e : {cap.a, cap.b}) {
        glm::vec3 q = ClosestPointOnBox(e, box);
        glm::vec3 d = q - e;
        float dist = glm::length(d);
        // An end inside the box is its own closest point and yields no direction; the contact
        // added above already covers that overlap.
        if (dist <= kLinearEps) continue;
        float s = dist - cap.radius;
        if (s <= margin) out.Add(e + d / dist * cap.radius, d / dist, s);
    }
}

// Sutherland-Hodgman clip of a polygon by the half-space dot(p - origin, n) <= 0.
int ClipPolygon(const glm::vec3* in, int count, const glm::vec3& origin, const glm::vec3& n, glm::vec3* out) {
    int m = 0;
    for (int i = 0; i < count; ++i) {
        const glm::vec3& p = in[i];
        const glm::vec3& q = in[(i + 1) % count];
        float dp = glm::dot(p - origin, n), dq = glm::dot(q - origin, n);
        // Corners exactly on the plane are kept here and excluded from the crossing test below, so
        // they aren't emitted twice.
        if (dp <= 0.0f && m < kMaxPolygon) out[m++] = p;
        if ((dp < 0.0f && dq > 0.0f) || (dp > 0.0f && dq < 0.0f)) {
            // With dp = -1 and dq = 3 the crossing lies at -1 / -4 = 0.25 of the way from p to q.
            if (m < kMaxPolygon) out[m++] = p + (q - p) * (dp / (dp - dq));
        }
    }
    return m;
}

// The face of `box` whose outward normal is closest to `dir`: centre, normal and its four corners.
void SupportFace(const Box& box, const glm::vec3& dir, glm::vec3 corners[4], glm::vec3& normal, int& axis) {
    float best = -1.0f;
    axis = 0;
    for (int k = 0; k < 3; ++k) {
        float d = std::abs(glm::dot(box.axes[k], dir));
        if (d > best) best = d, axis = k;
    }
    float sign = glm::dot(box.axes[axis], dir) >= 0.0f ? 1.0f : -1.0f;
    normal = box.axes[axis] * sign;
    glm::vec3 c = box.center + normal * box.half[axis];
    int u = (axis + 1) % 3, v = (axis + 2) % 3;
    glm::vec3 du = box.axes[u] * box.half[u], dv = box.axes[v] * box.half[v];
    // The corners run round the face in order, since ClipPolygon joins each one to the next.
    corners[0] = c + du + dv;
    corners[1] = c - du + dv;
    corners[2] = c - du - dv;
    corners[3] = c + du - dv;
}

// Contacts of polygon `poly` (on shape I) against face `axis` of reference box R, normal n from R to I.
void ClipAgainstBoxFace(const Box& ref, int axis, const glm::vec3& n, const glm::vec3* poly, int count, float margin,
                        Manifold& out) {
    glm::vec3 faceCenter = ref.center + n * ref.half[axis];
    glm::vec3 bufA[kMaxPolygon], bufB[kMaxPolygon];
    int m = count;
    for (int i = 0; i < count; ++i) bufA[i] = poly[i];
    // ClipPolygon can't write over the polygon it is reading, so two buffers trade places after
    // each cut.
    glm::vec3* cur = bufA;
    glm::vec3* nxt = bufB;
    for (int k = 1; k <= 2 && m > 0; ++k) {
        int e = (axis + k) % 3;
        glm::vec3 u = ref.axes[e];
        // Cuts by the four side planes of the reference face, keeping only the part of the polygon
        // that lies over or under it.
        m = ClipPolygon(cur, m, ref.center + u * ref.half[e], u, nxt);
        std::swap(cur, nxt);
        m = ClipPolygon(cur, m, ref.center - u * ref.half[e], -u, nxt);
        std::swap(cur, nxt);
    }
    for (int i = 0; i < m; ++i) {
        float s = glm::dot(cur[i] - faceCenter, n);
        // Removing the height s puts the point on the reference box's own surface, as a contact's
        // pointA must be. Corners further out than the margin are dropped one by one.
        if (s <= margin) out.Add(cur[i] - n * s, n, s);
    }
}

// The edge of `box` along axis k that lies furthest in direction dir.
void SupportEdge(const Box& box, int k, const glm::vec3& dir, glm::vec3& p, glm::vec3& q) {
    // Each of the two other axes is followed to the side that dir favours, which leaves the centre
    // of the wanted edge.
    glm::vec3 c = box.center;
    for (int j = 0; j < 3; ++j)
        if (j != k) c += box.axes[j] * (box.half[j] * (glm::dot(box.axes[j], dir) >= 0.0f ? 1.0f : -1.0f));
    p = c - box.axes[k] * box.half[k];
    q = c + box.axes[k] * box.half[k];
}

// Half the length of the box's shadow on a unit axis. A cube of half 1 seen along (1, 1, 0) /
// sqrt(2) gives about 1.41.
float BoxRadius(const Box& box, const glm::vec3& axis) {
    return box.half.x * std::abs(glm::dot(box.axes[0], axis)) + box.half.y * std::abs(glm::dot(box.axes[1], axis)) +
           box.half.z * std::abs(glm::dot(box.axes[2], axis));
}

// Separating axis test over three face axes of each box and nine edge pairs. One axis with a gap
// beyond the margin ends it; otherwise the axis with the greatest separation, meaning the least
// overlap, decides between a single edge contact and a clipped face.
void BoxBox(const Box& a, const Box& b, float margin, Manifold& out) {
    glm::vec3 t = b.center - a.center;
    float bestFaceA = -std::numeric_limits<float>::max(), bestFaceB = bestFaceA, bestEdge = bestFaceA;
    int faceA = 0, faceB = 0, edgeI = -1, edgeJ = -1;
    glm::vec3 edgeN(0.0f);
    for (int i = 0; i < 3; ++i) {
        glm::vec3 L = a.axes[i];
        float s = std::abs(glm::dot(t, L)) - a.half[i] - BoxRadius(b, L);
        if (s > margin) return;
        if (s > bestFaceA) bestFaceA = s, faceA = i;
    }
    for (int j = 0; j < 3; ++j) {
        glm::vec3 L = b.axes[j];
        float s = std::abs(glm::dot(t, L)) - BoxRadius(a, L) - b.half[j];
        if (s > margin) return;
        if (s > bestFaceB) bestFaceB = s, faceB = j;
    }
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            glm::vec3 L = glm::cross(a.axes[i], b.axes[j]);
            float len = glm::length(L);
            // Nearly parallel edges have no usable cross product, and the face axes already cover
            // that case.
            if (len < 1e-4f) continue;
            L /= len;
            float s = std::abs(glm::dot(t, L)) - BoxRadius(a, L) - BoxRadius(b, L);
            if (s > margin) return;
            if (s > bestEdge) {
                bestEdge = s, edgeI = i, edgeJ = j;
                // The cross product's sign is arbitrary, so it is turned to point from a to b.
                edgeN = glm::dot(t, L) >= 0.0f ? L : -L;
            }
        }
    float bestFace = glm::max(bestFaceA, bestFaceB);
    // The bias grows with depth: at a best face separation of -0.1, an edge must reach more than
    // -0.1 + 0.005 + 0.005 = -0.09. An edge yields one point where a face can yield several.
    if (edgeI >= 0 && bestEdge > bestFace + kEdgeTolerance + 0.05f * std::abs(bestFace)) {
        glm::vec3 pa, qa, pb, qb, c1, c2;
        float s1, s2;
        SupportEdge(a, edgeI, edgeN, pa, qa);
        SupportEdge(b, edgeJ, -edgeN, pb, qb);
        ClosestSegmentSegment(pa, qa, pb, qb, s1, s2, c1, c2);
        // Measured along the normal rather than as a length, so that overlap comes out negative.
        float s = glm::dot(c2 - c1, edgeN);
        if (s <= margin) out.Add(c1, edgeN, s);
        return;
    }
    glm::vec3 corners[4], incidentNormal;
    int incidentAxis;
    // Near ties stay with a, so the reference face doesn't switch between the boxes over tiny
    // differences.
    if (bestFaceB > bestFaceA + kFaceTolerance) {
        // Reference face on b, normal from b toward a.
        glm::vec3 n = b.axes[faceB] * (glm::dot(t, b.axes[faceB]) >= 0.0f ? -1.0f : 1.0f);
        // The incident face is the one on the other box that looks most directly back at the
        // reference face.
        SupportFace(a, -n, corners, incidentNormal, incidentAxis);
        Swapped(out, [&](Manifold& m) { ClipAgainstBoxFace(b, faceB, n, corners, 4, margin, m); });
    } else {
        glm::vec3 n = a.axes[faceA] * (glm::dot(t, a.axes[faceA]) >= 0.0f ? 1.0f : -1.0f);
        SupportFace(b, -n, corners, incidentNormal, incidentAxis);
        ClipAgainstBoxFace(a, faceA, n, corners, 4, margin, out);
    }
}

// Triangle normal, unit (zero when degenerate).
glm::vec3 TriangleNormal(const Triangle& t) {
    // The direction follows the winding of the corners, so callers must choose the side
    // themselves.
    glm::vec3 n = glm::cross(t.b - t.a, t.c - t.a);
    float len = glm::length(n);
    return len > 1e-12f ? n / len : glm::vec3(0.0f);
}

// triNormal must point to the side the ball belongs on. It matters only when the centre lies on
// the triangle, where the offset to the closest point gives no direction.
void SphereTriangle(const glm::vec3& c, float r, const Triangle& tri, const glm::vec3& triNormal, float margin,
                    Manifold& out) {
    glm::vec3 q = ClosestPointOnTriangle(c, tri);
    glm::vec3 d = q - c;
    float dist = glm::length(d);
    if (dist - r > margin) return;
    glm::vec3 n = dist > kLinearEps ? d / dist : -triNormal;
    out.Add(c + n * r, n, dist - r);
}

void CapsuleTriangle(const Capsule& cap, const Triangle& tri, float margin, Manifold& out) {
    glm::vec3 N = TriangleNormal(tri);
    if (N == glm::vec3(0.0f)) return;
    const float r = cap.radius;
    // Signed heights of both ends over the plane; opposite signs mean that the segment crosses it.
    float ha = glm::dot(cap.a - tri.a, N), hb = glm::dot(cap.b - tri.a, N);
    if ((ha > 0.0f && hb < 0.0f) || (ha < 0.0f && hb > 0.0f)) {
        glm::vec3 x = cap.a + (cap.b - cap.a) * (ha / (ha - hb));
        // The crossing point lies within the triangle just when it is its own closest point. A
        // segment that passes the plane beside the triangle goes on to the general case below.
        if (glm::length(ClosestPointOnTriangle(x, tri) - x) < 1e-5f) {
            // Through the triangle: push back out to the side holding the capsule's middle.
            float side = (ha + hb) >= 0.0f ? 1.0f : -1.0f;
            glm::vec3 n = -N * side;
            // The deep end is the one across the plane from the middle. With ha = 0.3, hb = -0.1
            // and r = 0.2, side is 1, b is deep and the separation is -0.1 - 0.2 = -0.3.
            const glm::vec3& deep = (ha * side < hb * side) ? cap.a : cap.b;
            float depth = glm::min(ha * side, hb * side);
            out.Add(deep + n * r, n, depth - r);
            // deep is a reference to one of the two ends, so comparing addresses tells which one
            // was taken even if both hold equal values.
            const glm::vec3& other = (&deep == &cap.a) ? cap.b : cap.a;
            SphereTriangle(other, r, tri, -n, margin, out);
            return;
        }
    }
    // Ends over the face, then the closest approach to the edges.
    float bestEnd = std::numeric_limits<float>::max();
    for (const glm::vec3& e : {cap.a, cap.b}) {
        glm::vec3 q = ClosestPointOnTriangle(e, tri);
        float dist = glm::length(q - e);
        bestEnd = glm::min(bestEnd, dist);
        float side = glm::dot(e - tri.a, N) >= 0.0f ? 1.0f : -1.0f;
        SphereTriangle(e, r, tri, N * side, margin, out);
    }
    const glm::vec3 verts[3] = {tri.a, tri.b, tri.c};
    float bestEdge = std::numeric_limits<float>::max();
    glm::vec3 e1(0.0f), e2(0.0f);
    for (int k = 0; k < 3; ++k) {
        float s, t;
        glm::vec3 c1, c2;
        ClosestSegmentSegment(cap.a, cap.b, verts[k], verts[(k + 1) % 3], s, t, c1, c2);
        float d = glm::length(c2 - c1);
        if (d < bestEdge) bestEdge = d, e1 = c1, e2 = c2;
    }
    // An edge contact is added only when it is clearly nearer than both ends; otherwise it would
    // repeat one of the contacts just made.
    if (bestEdge < bestEnd - 1e-4f && bestEdge - r <= margin) {
        float side = glm::dot(e1 - tri.a, N) >= 0.0f ? 1.0f : -1.0f;
        glm::vec3 n = bestEdge > kLinearEps ? (e2 - e1) / bestEdge : -N * side;
        out.Add(e1 + n * r, n, bestEdge - r);
    }
}

void BoxTriangle(const Box& box, const Triangle& tri, float margin, Manifold& out) {
    glm::vec3 N = TriangleNormal(tri);
    if (N == glm::vec3(0.0f)) return;
    // Relative to the box centre, the box's projection on any axis is the symmetric range from -r
    // to r.
    const glm::vec3 v[3] = {tri.a - box.center, tri.b - box.center, tri.c - box.center};
    auto project = [&](const glm::vec3& L, float& lo, float& hi) {
        lo = hi = glm::dot(v[0], L);
        for (int k = 1; k < 3; ++k) {
            float p = glm::dot(v[k], L);
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
    };
    // Triangle normal: the box stays on the side its centre is on.
    float d = -glm::dot(v[0], N); // height of the box centre over the plane
    // An undirected triangle serves both sides: the normal is chosen by where the box centre is,
    // whatever the winding.
    glm::vec3 triN = d >= 0.0f ? -N : N; // from box toward triangle
    float triSep = std::abs(d) - BoxRadius(box, N);
    if (triSep > margin) return;

    float boxSep = -std::numeric_limits<float>::max();
    int boxAxis = 0;
    glm::vec3 boxN(0.0f);
    for (int i = 0; i < 3; ++i) {
        float lo, hi;
        project(box.axes[i], lo, hi);
        // plus is the gap when the triangle lies on the positive side, minus when on the negative.
        // With half 1 and a range of 1.2 to 3 they are 0.2 and -4, so the separation is 0.2 along
        // the positive axis.
        float plus = lo - box.half[i], minus = -hi - box.half[i];
        float s = glm::max(plus, minus);
        if (s > margin) return;
        if (s > boxSep) boxSep = s, boxAxis = i, boxN = plus >= minus ? box.axes[i] : -box.axes[i];
    }
    float edgeSep = -std::numeric_limits<float>::max();
    int edgeBox = -1, edgeTri = -1;
    glm::vec3 edgeN(0.0f);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            glm::vec3 L = glm::cross(box.axes[i], v[(j + 1) % 3] - v[j]);
            float len = glm::length(L);
            if (len < 1e-5f) continue;
            L /= len;
            float lo, hi;
            project(L, lo, hi);
            float r = BoxRadius(box, L);
            float plus = lo - r, minus = -hi - r;
            float s = glm::max(plus, minus);
            if (s > margin) return;
            if (s > edgeSep) edgeSep = s, edgeBox = i, edgeTri = j, edgeN = plus >= minus ? L : -L;
        }

    // The triangle wins near ties: -0.012 against a box face at -0.01 still passes, since the
    // limit is -0.015.
    bool useTri = triSep >= boxSep - kFaceTolerance;
    float faceSep = useTri ? triSep : boxSep;
    if (edgeBox >= 0 && edgeSep > faceSep + kEdgeTolerance + 0.05f * std::abs(faceSep)) {
        glm::vec3 p, q, c1, c2;
        float s1, s2;
        SupportEdge(box, edgeBox, edgeN, p, q);
        const glm::vec3 tv[3] = {tri.a, tri.b, tri.c};
        ClosestSegmentSegment(p, q, tv[edgeTri], tv[(edgeTri + 1) % 3], s1, s2, c1, c2);
        float s = glm::dot(c2 - c1, edgeN);
        if (s <= margin) out.Add(c1, edgeN, s);
        return;
    }
    if (useTri) {
        glm::vec3 poly[kMaxPolygon], tmp[kMaxPolygon], faceN;
        int axis;
        // Fills the first four slots with the box face that looks towards the triangle; the rest
        // is room for corners added by clipping.
        SupportFace(box, triN, poly, faceN, axis);
        int m = 4;
        const glm::vec3 tv[3] = {tri.a, tri.b, tri.c};
        glm::vec3 centroid = (tri.a + tri.b + tri.c) / 3.0f;
        for (int k = 0; k < 3 && m > 0; ++k) {
            glm::vec3 edge = tv[(k + 1) % 3] - tv[k];
            glm::vec3 side = glm::cross(edge, N);
            // ClipPolygon keeps what lies behind the normal, so each side must point away from the
            // centroid, whichever way the triangle is wound.
            if (glm::dot(side, centroid - tv[k]) > 0.0f) side = -side;
            m = ClipPolygon(poly, m, tv[k], side, tmp);
            for (int i = 0; i < m; ++i) poly[i] = tmp[i];
        }
        for (int i = 0; i < m; ++i) {
            // The points are already on the box, which is shape a here, so unlike in
            // ClipAgainstBoxFace they need no projection.
            float s = glm::dot(tri.a - poly[i], triN);
            if (s <= margin) out.Add(poly[i], triN, s);
        }
        return;
    }
    const glm::vec3 tv[3] = {tri.a, tri.b, tri.c};
    // The box is the reference and boxN already points from it to the triangle, so nothing needs
    // flipping.
    ClipAgainstBoxFace(box, boxAxis, boxN, tv, 3, margin, out);
}

template <class F>
void ForTriangles(const TriangleMesh& mesh, const Aabb& bounds, float margin, F&& f) {
    Aabb q = bounds;
    // Grown by the margin so that the query also covers triangles the shape is near but doesn't
    // touch yet.
    q.Expand(margin);
    mesh.Query(q, [&](uint32_t i) { f(mesh.triangle(i)); });
}

void CollideWithMesh(const WorldShape& a, const TriangleMesh& mesh, float margin, Manifold& out) {
    // Gathered apart from out so that the reduction weighs this mesh's contacts alone and leaves
    // earlier ones untouched.
    Manifold all;
    switch (a.type) {
    case ShapeType::Sphere:
        ForTriangles(mesh, a.Bounds(), margin, [&](const Triangle& t) {
            glm::vec3 N = TriangleNormal(t);
            // Checked here because SphereTriangle takes the normal as given; the capsule and box
            // routines reject degenerate triangles themselves.
            if (N == glm::vec3(0.0f)) return;
            float side = glm::dot(a.sphere.center - t.a, N) >= 0.0f ? 1.0f : -1.0f;
            SphereTriangle(a.sphere.center, a.sphere.radius, t, N * side, margin, all);
        });
        break;
    case ShapeType::Capsule:
        ForTriangles(mesh, a.Bounds(), margin, [&](const Triangle& t) { CapsuleTriangle(a.capsule, t, margin, all); });
        break;
    case ShapeType::Box:
        ForTriangles(mesh, a.Bounds(), margin, [&](const Triangle& t) { BoxTriangle(a.box, t, margin, all); });
        break;
    case ShapeType::Mesh:
        return;
    }
    all.Reduce(4);
    for (int i = 0; i < all.count; ++i) out.Add(all.points[i].pointA, all.points[i].normal, all.points[i].separation);
}

} // namespace

Aabb WorldShape::Bounds() const {
    switch (type) {
    case ShapeType::Sphere:
        return Aabb::Around(sphere.center, sphere.radius);
    case ShapeType::Capsule: {
        Aabb b = Aabb::Around(capsule.a, capsule.radius);
        b.Add(Aabb::Around(capsule.b, capsule.radius));
        return b;
    }
    case ShapeType::Box: {
        // Each world axis collects the absolute share of all three box axes, which gives the
        // tightest aligned box. A cube of half 1 turned 45 degrees about z reaches about 1.41 in x
        // and y.
        glm::vec3 e = glm::abs(box.axes[0]) * box.half.x + glm::abs(box.axes[1]) * box.half.y +
                      glm::abs(box.axes[2]) * box.half.z;
        return {box.center - e, box.center + e};
    }
    case ShapeType::Mesh:
        return mesh ? mesh->bounds() : Aabb{};
    }
    return {};
}

void Collide(const WorldShape& a, const WorldShape& b, float margin, Manifold& out) {
    using T = ShapeType;
    // Handling a mesh b first means that the switch below sees only a ball, capsule or box as b,
    // which its final else branches rely on.
    if (b.type == T::Mesh) {
        if (a.type != T::Mesh && b.mesh) CollideWithMesh(a, *b.mesh, margin, out);
        return;
    }
    switch (a.type) {
    case T::Sphere:
        if (b.type == T::Sphere) {
            SphereSphere(a.sphere.center, a.sphere.radius, b.sphere.center, b.sphere.radius, margin, out);
        } else if (b.type == T::Capsule) {
            glm::vec3 q = ClosestPointOnSegment(a.sphere.center, b.capsule.a, b.capsule.b);
            SphereSphere(a.sphere.center, a.sphere.radius, q, b.capsule.radius, margin, out);
        } else {
            SphereBox(a.sphere.center, a.sphere.radius, b.box, margin, out);
        }
        return;
    case T::Capsule:
        if (b.type == T::Sphere) {
            Swapped(out, [&](Manifold& m) { Collide(b, a, margin, m); });
        } else if (b.type == T::Capsule) {
            float s, t;
            glm::vec3 c1, c2;
            ClosestSegmentSegment(a.capsule.a, a.capsule.b, b.capsule.a, b.capsule.b, s, t, c1, c2);
            // Capsules meet as two balls at the closest points of their segments. Where the
            // segments touch, the normal falls back to +y.
            SphereSphere(c1, a.capsule.radius, c2, b.capsule.radius, margin, out);
        } else {
            CapsuleBox(a.capsule, b.box, margin, out);
            out.Reduce(4);
        }
        return;
    case T::Box:
        if (b.type == T::Box) {
            BoxBox(a.box, b.box, margin, out);
            out.Reduce(4);
        } else {
            // Here b is a ball or capsule, and the reversed pair is coded directly, so the
            // recursion goes one level deep.
            Swapped(out, [&](Manifold& m) { Collide(b, a, margin, m); });
        }
        return;
    case T::Mesh:
        if (a.mesh) Swapped(out, [&](Manifold& m) { Collide(b, a, margin, m); });
        return;
    }
}

bool Overlap(const WorldShape& a, const WorldShape& b) {
    if (!a.Bounds().Overlaps(b.Bounds())) return false;
    Manifold m;
    Collide(a, b, 0.0f, m);
    // The count is tested first so that an empty manifold is never asked for its minimum. A
    // separation of exactly zero counts as touching.
    return m.count > 0 && m.MinSeparation() <= 0.0f;
}

} // namespace Platform::Sim
