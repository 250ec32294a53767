#include <gtest/gtest.h>

#include <cmath>

#include "platform/spline/BezierCurve.h"

using namespace Platform;

namespace {

// A straight run of length 20 along +z whose handles bunch the raw parameter near the ends,
// so raw parameter and distance disagree everywhere but the middle.
BezierCurve Straight20() {
    return BezierCurve({{{0, 0, 0}, {0, 0, 0}, {0, 0, 1}}, {{0, 0, 20}, {0, 0, -1}, {0, 0, 0}}});
}

// A winding 3D road with three segments.
BezierCurve Winding() {
    BezierCurve c({{{0, 0, 0}, {}, {}},
                   {{8, 1, 10}, {}, {}},
                   {{-4, 3, 22}, {}, {}},
                   {{6, 0, 34}, {}, {}}});
    c.SetAutoHandles(0.5f);
    return c;
}

// A circle of radius r in the xz plane from four cubic arcs.
BezierCurve Circle(float r) {
    const float k = 0.5522847f * r;
    return BezierCurve({BezierPoint::Smooth({r, 0, 0}, {0, 0, k}), BezierPoint::Smooth({0, 0, r}, {-k, 0, 0}),
                        BezierPoint::Smooth({-r, 0, 0}, {0, 0, -k}), BezierPoint::Smooth({0, 0, -r}, {k, 0, 0})},
                       true);
}

// Nearest sample of a dense walk by distance: the reference for the nearest-point search.
float BruteForceDistance(const BezierCurve& c, const glm::vec3& p, float* at = nullptr) {
    float best = INFINITY;
    const int n = 200000;
    for (int i = 0; i <= n; ++i) {
        const float t = float(i) / float(n);
        const float d = glm::distance(c.GetPoint(t), p);
        if (d < best) {
            best = d;
            if (at) *at = t;
        }
    }
    return best;
}

} // namespace

TEST(BezierCurve, NormalizedPositionFollowsDistanceNotRawParameter) {
    const BezierCurve c = Straight20();
    EXPECT_NEAR(c.length(), 20.0f, 1e-3f);
    for (float t : {0.0f, 0.1f, 0.25f, 0.5f, 0.8f, 1.0f}) {
        const glm::vec3 p = c.GetPoint(t);
        EXPECT_NEAR(glm::distance(p, glm::vec3(0)), 20.0f * t, 1e-3f) << "t=" << t;
        EXPECT_NEAR(glm::length(p - glm::vec3(0, 0, p.z)), 0.0f, 1e-5f);
    }
    // The raw curve at u = 0.25 is far from the quarter point: the mapping is doing work.
    EXPECT_GT(std::abs(c.Evaluate(0, 0.25f).z - 5.0f), 1.0f);
}

TEST(BezierCurve, LengthIntegratesTheCurveAndImprovesWithAccuracy) {
    const BezierCurve c = Circle(10.0f);
    const float circumference = 2.0f * 3.14159265f * 10.0f;
    // Four-arc circles run 0.027% long.
    EXPECT_NEAR(c.length(), circumference, circumference * 5e-4f);
    EXPECT_NEAR(c.GetLengthApproximately(0.0f, 1.0f, 50), c.length(), 1e-3f);
    EXPECT_NEAR(c.GetLengthApproximately(0.25f, 0.75f, 50), c.length() * 0.5f, 1e-3f);
    EXPECT_NEAR(c.GetLengthApproximately(0.75f, 0.25f, 50), c.length() * 0.5f, 1e-3f) << "ends in either order";
    const float coarse = std::abs(Winding().GetLengthApproximately(0, 1, 1) - Winding().length());
    const float fine = std::abs(Winding().GetLengthApproximately(0, 1, 20) - Winding().length());
    EXPECT_LE(fine, coarse);
    EXPECT_LT(fine, 1e-3f);
}

TEST(BezierCurve, TangentIsTheUnitDirectionOfTravelEvenWithZeroHandles) {
    const BezierCurve straight = Straight20();
    // Zero-length handle at the start: the derivative vanishes there.
    const BezierCurve stalled({{{0, 0, 0}, {}, {}}, {{0, 0, 20}, {}, {}}});
    for (const BezierCurve* c : {&straight, &stalled})
        for (float t : {0.0f, 0.5f, 1.0f}) {
            const glm::vec3 tangent = c->GetTangent(t);
            EXPECT_NEAR(tangent.z, 1.0f, 1e-4f) << "t=" << t;
        }
    const BezierCurve circle = Circle(5.0f);
    const glm::vec3 atStart = circle.GetTangent(0.0f);
    EXPECT_NEAR(atStart.z, 1.0f, 1e-4f); // from +x toward +z
}

TEST(BezierCurve, NearestPointMatchesBruteForceWithinTheAccuracy) {
    const BezierCurve c = Winding();
    const glm::vec3 queries[] = {{3, 1, 12}, {-10, 5, 20}, {0, 0, -5}, {20, -3, 40}, {2, 2, 5}, {6, 0, 34}};
    for (const glm::vec3& q : queries) {
        float t = -1.0f;
        const glm::vec3 p = c.FindNearestPointTo(q, t, 100);
        float bruteT = 0.0f;
        const float brute = BruteForceDistance(c, q, &bruteT);
        EXPECT_NEAR(glm::distance(p, q), brute, 1e-3f) << q.x << "," << q.y << "," << q.z;
        EXPECT_LE(glm::distance(p, q), brute + 1e-4f);
        // The reported position is where the point lies.
        EXPECT_NEAR(glm::distance(c.GetPoint(t), p), 0.0f, 2e-3f);
        EXPECT_NEAR(t, bruteT, 2e-3f);
    }
}

// A long road that winds out and comes back alongside itself: the nearest point may lie on a
// segment far along the road from those near in order, and queries start far from it.
TEST(BezierCurve, NearestPointOnALongRoadThatComesBack) {
    std::vector<BezierPoint> points;
    for (int i = 0; i < 40; ++i) points.push_back({{8.0f * std::sin(0.7f * float(i)), 0.5f * float(i % 3), 12.0f * float(i)}, {}, {}});
    for (int i = 39; i >= 0; --i) points.push_back({{30.0f + 5.0f * std::cos(0.9f * float(i)), 1.0f, 12.0f * float(i) + 6.0f}, {}, {}});
    BezierCurve c(points);
    c.SetAutoHandles(0.4f);
    const glm::vec3 queries[] = {{0, 0, 0}, {15, 0, 240}, {19, 2, 250}, {31, 1, 6}, {500, 40, -300}, {-200, 0, 900}, {30, 1, 470}};
    for (const glm::vec3& q : queries) {
        float t = -1.0f;
        const glm::vec3 p = c.FindNearestPointTo(q, t, 20);
        float bruteT = 0.0f;
        const float brute = BruteForceDistance(c, q, &bruteT);
        EXPECT_NEAR(glm::distance(p, q), brute, 2e-3f) << q.x << "," << q.y << "," << q.z;
        EXPECT_NEAR(t, bruteT, 1e-3f) << q.x << "," << q.y << "," << q.z;
    }
}

TEST(BezierCurve, NearestPointOnLoopCrossesTheSeam) {
    const BezierCurve c = Circle(10.0f);
    float t = 0.5f;
    // Just before the seam at +x, from outside the circle.
    const glm::vec3 p = c.FindNearestPointTo({20.0f, 0.0f, -0.5f}, t);
    EXPECT_NEAR(glm::length(p), 10.0f, 0.01f);
    EXPECT_GT(t, 0.99f);
    EXPECT_LT(p.z, 0.0f);
}

TEST(BezierCurve, MoveAlongCoversTheDistanceByArcLength) {
    const BezierCurve c = Winding();
    struct Case {
        float from, distance;
    };
    for (const Case& k : {Case{0.2f, 7.0f}, Case{0.7f, -11.5f}, Case{0.0f, 0.5f}}) {
        float t = k.from;
        const glm::vec3 p = c.MoveAlongSpline(t, k.distance);
        EXPECT_NEAR(c.GetLengthApproximately(k.from, t, 100), std::abs(k.distance), 2e-3f);
        EXPECT_EQ(p, c.GetPoint(t));
    }
    // Open curves stop at their ends; loops wrap.
    float t = 0.9f;
    c.MoveAlongSpline(t, 1000.0f);
    EXPECT_EQ(t, 1.0f);
    const BezierCurve loop = Circle(10.0f);
    t = 0.9f;
    loop.MoveAlongSpline(t, loop.length() * 0.25f);
    EXPECT_NEAR(t, 0.15f, 1e-4f);
}

TEST(BezierCurve, AffineCopyIsTheSameCurveCarriedAlong) {
    const BezierCurve c = Winding();
    glm::mat4 m(1.0f);
    m[0][0] = 2.0f, m[1][1] = 2.0f, m[2][2] = 2.0f; // uniform scale 2
    m[3] = glm::vec4(5, 0, -3, 1);
    BezierCurve moved;
    moved.AssignTransformed(c, m);
    EXPECT_NEAR(moved.length(), 2.0f * c.length(), 1e-3f);
    for (float t : {0.0f, 0.3f, 0.77f, 1.0f})
        EXPECT_NEAR(glm::distance(moved.GetPoint(t), glm::vec3(m * glm::vec4(c.GetPoint(t), 1))), 0.0f, 2e-3f);
}

TEST(BezierCurve, DegenerateCurvesAnswerWithoutFailing) {
    BezierCurve empty;
    float t = 0.5f;
    EXPECT_EQ(empty.length(), 0.0f);
    EXPECT_EQ(empty.GetPoint(0.5f), glm::vec3(0));
    EXPECT_EQ(empty.FindNearestPointTo({1, 2, 3}, t), glm::vec3(0));
    BezierCurve single({{{1, 2, 3}, {}, {}}});
    EXPECT_EQ(single.GetPoint(0.7f), glm::vec3(1, 2, 3));
    EXPECT_EQ(single.MoveAlongSpline(t, 4.0f), glm::vec3(1, 2, 3));
    BezierCurve same({{{1, 1, 1}, {}, {}}, {{1, 1, 1}, {}, {}}});
    EXPECT_EQ(same.length(), 0.0f);
    EXPECT_EQ(same.GetTangent(0.5f), glm::vec3(0, 0, 1));
    EXPECT_EQ(Straight20().GetPoint(NAN), glm::vec3(0)) << "a bad position reads as the start";
}

TEST(BezierCurve, EditsRebuildTheTables) {
    BezierCurve c = Straight20();
    EXPECT_NEAR(c.length(), 20.0f, 1e-3f);
    c.AddPoint({{0, 0, 30}, {}, {}});
    EXPECT_NEAR(c.length(), 30.0f, 1e-3f);
    c.SetPoint(2, {{0, 0, 40}, {}, {}});
    EXPECT_NEAR(c.length(), 40.0f, 1e-3f);
    EXPECT_NEAR(c.GetPoint(0.5f).z, 20.0f, 1e-3f);
}
