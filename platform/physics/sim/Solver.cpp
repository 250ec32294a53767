/*
 * Solves joints and contacts by sequential impulses: each row reads the current relative velocity
 * of its two bodies, works out the impulse that corrects it and applies it at once, so the next
 * row sees the result. An impulse pushes body b along the row's direction and body a against it.
 * PrepareJoints has to run before WarmStart and SolveVelocities, which read the arms, axes and
 * masses it stores. ApplyRestitution builds on the contact impulses that SolveVelocities has
 * summed. IntegratePositions carries speeds into poses, while SolvePositions shifts poses directly
 * and leaves velocities alone, so its corrections add no speed.
 */
#include "platform/physics/sim/Solver.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/physics/sim/Pose.h"

namespace Platform::Sim {

namespace {

glm::mat3 Skew(const glm::vec3& r) {
    // Columns: skew * v == cross(r, v).
    return glm::mat3(0.0f, r.z, -r.y, -r.z, 0.0f, r.x, r.y, -r.x, 0.0f);
}

// Maps an impulse at the joint's point to the change in relative velocity there. A skew matrix's
// transpose is its negative, so subtracting sa * invI * sa adds the turning share. Masses are per
// axis, so a frozen axis adds nothing to the diagonal.
glm::mat3 PointMass(const SolverBody& a, const SolverBody& b, const glm::vec3& rA, const glm::vec3& rB) {
    glm::mat3 K(0.0f);
    K[0][0] = a.invMass.x + b.invMass.x;
    K[1][1] = a.invMass.y + b.invMass.y;
    K[2][2] = a.invMass.z + b.invMass.z;
    glm::mat3 sa = Skew(rA), sb = Skew(rB);
    K -= sa * a.invI * sa;
    K -= sb * b.invI * sb;
    return K;
}

// A singular matrix means some direction can't be moved at all. The zero matrix turns that into no
// impulse instead of infinities that would spread to both bodies.
glm::mat3 SafeInverse(const glm::mat3& K) {
    float det = glm::determinant(K);
    if (std::abs(det) < 1e-12f) return glm::mat3(0.0f);
    return glm::inverse(K);
}

// Zero when neither body can turn about the axis, which makes each impulse computed from it zero
// too.
float AngularMass(const SolverBody& a, const SolverBody& b, const glm::vec3& axis) {
    float k = glm::dot(axis, (a.invI + b.invI) * axis);
    return k > 1e-12f ? 1.0f / k : 0.0f;
}

// Limit of an elliptic cone with half-angles s1 (about y) and s2 (about z), along swing axis u.
float ConeLimit(const glm::vec3& u, float s1, float s2) {
    // With s1 = 0.5 and s2 = 1, an axis along y gives d = 1 and a limit of 0.5, which is s1; an
    // axis along z gives d = 0.5 and a limit of 1, which is s2.
    float a = s2 * u.y, b = s1 * u.z;
    float d = std::sqrt(a * a + b * b);
    return d > 1e-9f ? s1 * s2 / d : glm::min(s1, s2);
}

constexpr float kAngularMargin = 0.1f; // limit rows start this close to their bound (radians)

// The joint frames in world space and the angles between them. The swing axis is in b's frame, so
// it has to be turned by fb before it is used with world inertia.
struct JointState {
    glm::quat fa, fb;
    float twist, swing;
    glm::vec3 swingAxisLocal;
};

// Reads the poses as they are now, so a result is stale as soon as either body is turned.
JointState Measure(const JointRow& j, const SolverBody& A, const SolverBody& B) {
    JointState s;
    s.fa = A.q * j.frameA;
    s.fb = B.q * j.frameB;
    // The joint's own body (a) relative to the body it hangs from (b).
    glm::quat r = glm::conjugate(s.fb) * s.fa;
    SwingTwist(r, s.twist, s.swingAxisLocal, s.swing);
    return s;
}

} // namespace

void SwingTwist(const glm::quat& rIn, float& twist, glm::vec3& swingAxis, float& swing) {
    // q and -q are the same rotation. Keeping w at or above zero bounds the twist to -pi..pi. For
    // a quarter turn about x, w and x are both 0.707, atan2 gives pi/4 and the twist is pi/2.
    glm::quat r = rIn.w < 0.0f ? -rIn : rIn;
    float len = std::sqrt(r.w * r.w + r.x * r.x);
    // After a half turn about an axis in the y-z plane both w and x vanish and the twist has no
    // defined value, so it is taken as none.
    glm::quat t = len > 1e-9f ? glm::quat(r.w / len, r.x / len, 0.0f, 0.0f) : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    twist = 2.0f * std::atan2(t.x, t.w);
    // Taking the twist off on the right leaves a rotation with no x part, so the swing axis lies
    // in the y-z plane, as ConeLimit expects.
    glm::quat s = r * glm::conjugate(t);
    if (s.w < 0.0f) s = -s;
    glm::vec3 v(s.x, s.y, s.z);
    float sl = glm::length(v);
    swing = 2.0f * std::atan2(sl, s.w);
    // Without swing there is no axis to read; y stands in so that callers still get a unit vector.
    swingAxis = sl > 1e-9f ? v / sl : glm::vec3(0.0f, 1.0f, 0.0f);
}

// The arms rA and rB run from each centre of mass to the point, in world axes. The fixed world has
// zero inverse mass and inertia, so its side changes nothing.
void Solver::Apply(int a, int b, const glm::vec3& rA, const glm::vec3& rB, const glm::vec3& P) {
    SolverBody& A = bodies[size_t(a)];
    SolverBody& B = bodies[size_t(b)];
    A.v -= A.invMass * P;
    A.w -= A.invI * glm::cross(rA, P);
    B.v += B.invMass * P;
    B.w += B.invI * glm::cross(rB, P);
}

void Solver::ApplyAngular(int a, int b, const glm::vec3& L) {
    bodies[size_t(a)].w -= bodies[size_t(a)].invI * L;
    bodies[size_t(b)].w += bodies[size_t(b)].invI * L;
}

// Fills the per-step part of each joint row from the current poses. Swing and twist limits get a
// row only when near or past their bound; the row then lasts for all velocity iterations of the
// step.
void Solver::PrepareJoints(float dt) {
    for (JointRow& j : joints) {
        const SolverBody& A = bodies[size_t(j.a)];
        const SolverBody& B = bodies[size_t(j.b)];
        j.rA = A.q * j.localA;
        j.rB = B.q * j.localB;
        j.linearMass = SafeInverse(PointMass(A, B, j.rA, j.rB));

        JointState s = Measure(j, A, B);
        const JointDef& d = *j.def;
        for (int k = 0; k < 4; ++k) j.active[k] = false;
        if (d.type == JointType::Hinge) {
            for (int k = 0; k < 2; ++k) {
                // The two axes across b's hinge axis. Holding the relative turning about both at
                // zero leaves only the turning about x free.
                j.axis[k] = s.fb * (k == 0 ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1));
                j.mass[k] = AngularMass(A, B, j.axis[k]);
                j.target[k] = 0.0f;
                j.active[k] = true;
                j.limit[k] = false;
            }
        } else if (d.swing1 < glm::pi<float>() || d.swing2 < glm::pi<float>()) {
            float lim = ConeLimit(s.swingAxisLocal, d.swing1, d.swing2);
            float C = lim - s.swing;
            if (C < kAngularMargin) {
                j.axis[0] = s.fb * s.swingAxisLocal;
                j.mass[0] = AngularMass(A, B, j.axis[0]);
                // Lets the swing close just the remaining gap within this step: 0.05 rad left at
                // dt = 0.02 gives a target of -2.5 rad/s. Past the limit the target is 0, which
                // stops further opening and leaves the way back to SolvePositions.
                j.target[0] = C > 0.0f ? -C / dt : 0.0f;
                j.active[0] = true;
                j.limit[0] = true;
            }
        }
        if (d.useTwistLimits) {
            glm::vec3 twistAxis = s.fa * glm::vec3(1, 0, 0);
            // Both are the room left before a bound, negative once it is passed. A narrow twist
            // range can have both rows active at once, so each has its own slot and its own
            // impulse.
            float lowC = s.twist - d.lowTwist, highC = d.highTwist - s.twist;
            if (lowC < kAngularMargin) {
                // The low limit uses the reversed axis so that its impulse, like the high one's,
                // is positive when it pushes back into range.
                j.axis[2] = -twistAxis;
                j.mass[2] = AngularMass(A, B, twistAxis);
                j.target[2] = lowC > 0.0f ? -lowC / dt : 0.0f;
                j.active[2] = j.limit[2] = true;
            }
            if (highC < kAngularMargin) {
                j.axis[3] = twistAxis;
                j.mass[3] = AngularMass(A, B, twistAxis);
                j.target[3] = highC > 0.0f ? -highC / dt : 0.0f;
                j.active[3] = j.limit[3] = true;
            }
        }
        // A row that is off forgets its impulse; otherwise a limit met again later would be warm
        // started with a push from an old contact with the bound.
        for (int k = 0; k < 4; ++k)
            if (!j.active[k]) j.impulses->angular[k] = 0.0f;
    }
}

// Starts from last step's joint impulses, which is why SolveVelocities adds to them instead of
// resetting them. The contact rows are not applied here.
void Solver::WarmStart() {
    for (JointRow& j : joints) {
        Apply(j.a, j.b, j.rA, j.rB, j.impulses->linear);
        for (int k = 0; k < 4; ++k)
            if (j.active[k]) ApplyAngular(j.a, j.b, j.axis[k] * j.impulses->angular[k]);
    }
}

// Joints go before contacts in each iteration, so the contacts have the last word on the
// velocities.
void Solver::SolveVelocities() {
    for (int it = 0; it < settings.velocityIterations; ++it) {
        for (JointRow& j : joints) {
            SolverBody& A = bodies[size_t(j.a)];
            SolverBody& B = bodies[size_t(j.b)];
            for (int k = 0; k < 4; ++k) {
                if (!j.active[k]) continue;
                float cdot = glm::dot(B.w - A.w, j.axis[k]);
                float lambda = -(cdot - j.target[k]) * j.mass[k];
                float& acc = j.impulses->angular[k];
                if (j.limit[k]) {
                    // The sum is kept at or above zero, not the single change, so a later
                    // iteration may take back what an earlier one gave too much. With acc = 2 and
                    // lambda = -3 the sum becomes 0 and -2 is applied.
                    float next = glm::max(acc + lambda, 0.0f);
                    lambda = next - acc;
                    acc = next;
                } else {
                    acc += lambda;
                }
                ApplyAngular(j.a, j.b, j.axis[k] * lambda);
            }
            // Read after the angular rows, whose impulses have just changed A.w and B.w. All three
            // directions are solved together through the inverse matrix.
            glm::vec3 cdot = B.v + glm::cross(B.w, j.rB) - A.v - glm::cross(A.w, j.rA);
            glm::vec3 P = -(j.linearMass * cdot);
            j.impulses->linear += P;
            Apply(j.a, j.b, j.rA, j.rB, P);
        }
        for (ContactRow& c : contacts) {
            SolverBody& A = bodies[size_t(c.a)];
            SolverBody& B = bodies[size_t(c.b)];
            glm::vec3 dv = B.v + glm::cross(B.w, c.rB) - A.v - glm::cross(A.w, c.rA);
            float vn = glm::dot(dv, c.n);
            float lambda = -(vn - c.target) * c.normalMass;
            float next = glm::max(c.normalImpulse + lambda, 0.0f);
            lambda = next - c.normalImpulse;
            c.normalImpulse = next;
            Apply(c.a, c.b, c.rA, c.rB, c.n * lambda);

            // The friction bound follows the normal impulse just updated, so the normal part has
            // to be solved first. Each tangent is clamped on its own, from the same velocity
            // reading, and both are applied together.
            float maxF = c.friction * c.normalImpulse;
            dv = B.v + glm::cross(B.w, c.rB) - A.v - glm::cross(A.w, c.rA);
            float l1 = -glm::dot(dv, c.t1) * c.tangentMass1;
            float n1 = glm::clamp(c.tangentImpulse1 + l1, -maxF, maxF);
            l1 = n1 - c.tangentImpulse1;
            c.tangentImpulse1 = n1;
            float l2 = -glm::dot(dv, c.t2) * c.tangentMass2;
            float n2 = glm::clamp(c.tangentImpulse2 + l2, -maxF, maxF);
            l2 = n2 - c.tangentImpulse2;
            c.tangentImpulse2 = n2;
            Apply(c.a, c.b, c.rA, c.rB, c.t1 * l1 + c.t2 * l2);

            // Rolling and spinning resistance, so round limbs come to rest.
            float maxR = settings.rollingResistance * c.normalImpulse;
            if (maxR > 0.0f) {
                glm::vec3 L = -(c.angularMass * (B.w - A.w));
                glm::vec3 next = c.rollingImpulse + L;
                float len = glm::length(next);
                // Clamps the length of the summed impulse and keeps its direction. At 0.02 of a
                // normal impulse of 5 the bound is 0.1, so a sum of length 0.4 is scaled by 0.25.
                if (len > maxR) next *= maxR / len;
                L = next - c.rollingImpulse;
                c.rollingImpulse = next;
                ApplyAngular(c.a, c.b, L);
            }
        }
    }
}

void Solver::ApplyRestitution() {
    for (ContactRow& c : contacts) {
        // Contacts that never pushed are left out too: they had nothing to bounce off.
        if (c.bounce <= 0.0f || c.approach > -settings.restitutionThreshold || c.normalImpulse <= 0.0f) continue;
        SolverBody& A = bodies[size_t(c.a)];
        SolverBody& B = bodies[size_t(c.b)];
        glm::vec3 dv = B.v + glm::cross(B.w, c.rB) - A.v - glm::cross(A.w, c.rA);
        float vn = glm::dot(dv, c.n);
        // Aims for a parting speed of -bounce * approach: closing at -4 with a bounce of 0.5 gives
        // 2. The sum stays at or above zero here as well, so a contact can't pull.
        float lambda = -(vn + c.bounce * c.approach) * c.normalMass;
        float next = glm::max(c.normalImpulse + lambda, 0.0f);
        lambda = next - c.normalImpulse;
        c.normalImpulse = next;
        Apply(c.a, c.b, c.rA, c.rB, c.n * lambda);
    }
}

void Solver::IntegratePositions(float dt) {
    // Starts at 1 because body 0 is the fixed world.
    for (size_t i = 1; i < bodies.size(); ++i) {
        SolverBody& b = bodies[i];
        b.x += b.v * dt;
        b.q = Rotated(b.q, b.w * dt);
    }
}

void Solver::SolvePositions() {
    const SolverSettings& s = settings;
    for (int it = 0; it < s.positionIterations; ++it) {
        for (JointRow& j : joints) {
            SolverBody& A = bodies[size_t(j.a)];
            SolverBody& B = bodies[size_t(j.b)];
            // Angular: bring the hinge axes together, then the limits back in.
            JointState st = Measure(j, A, B);
            const JointDef& d = *j.def;
            if (d.type == JointType::Hinge) {
                // The swing as a world rotation vector. L is chosen so that the two bodies' turns
                // add up to jointBeta of it, shared by how easily each one turns.
                glm::vec3 e = st.fb * (st.swingAxisLocal * st.swing);
                glm::mat3 K = A.invI + B.invI;
                glm::vec3 L = (SafeInverse(K) * e) * s.jointBeta;
                A.q = Rotated(A.q, -(A.invI * L));
                B.q = Rotated(B.q, B.invI * L);
            } else if (d.swing1 < glm::pi<float>() || d.swing2 < glm::pi<float>()) {
                float C = ConeLimit(st.swingAxisLocal, d.swing1, d.swing2) - st.swing;
                if (C < 0.0f) {
                    glm::vec3 axis = st.fb * st.swingAxisLocal;
                    // C is negative past the limit, so lambda is positive: a turns back against
                    // the swing axis and b along it.
                    float lambda = -C * s.jointBeta * AngularMass(A, B, axis);
                    A.q = Rotated(A.q, -(A.invI * axis) * lambda);
                    B.q = Rotated(B.q, (B.invI * axis) * lambda);
                }
            }
            if (d.useTwistLimits) {
                // The swing correction has just turned both bodies, so the twist is measured
                // again.
                st = Measure(j, A, B);
                glm::vec3 axis = -(st.fa * glm::vec3(1, 0, 0));
                // C stays 0 inside the range and is the overshoot, as a negative number, outside
                // it. The axis is flipped for the high bound so that one formula serves both.
                float C = 0.0f;
                if (st.twist < d.lowTwist) C = st.twist - d.lowTwist;
                else if (st.twist > d.highTwist) C = d.highTwist - st.twist, axis = -axis;
                if (C < 0.0f) {
                    float lambda = -C * s.jointBeta * AngularMass(A, B, axis);
                    A.q = Rotated(A.q, -(A.invI * axis) * lambda);
                    B.q = Rotated(B.q, (B.invI * axis) * lambda);
                }
            }
            // Linear: the anchors together.
            glm::vec3 rA = A.q * j.localA, rB = B.q * j.localB;
            // The arms were taken after the angular corrections, so this gap includes the shift
            // those caused. Unlike them it is closed in full, up to maxCorrection per iteration.
            glm::vec3 C = (B.x + rB) - (A.x + rA);
            float len = glm::length(C);
            if (len > s.maxCorrection) C *= s.maxCorrection / len;
            glm::vec3 P = -(SafeInverse(PointMass(A, B, rA, rB)) * C);
            A.x -= A.invMass * P;
            A.q = Rotated(A.q, -(A.invI * glm::cross(rA, P)));
            B.x += B.invMass * P;
            B.q = Rotated(B.q, B.invI * glm::cross(rB, P));
        }
        for (ContactRow& c : contacts) {
            SolverBody& A = bodies[size_t(c.a)];
            SolverBody& B = bodies[size_t(c.b)];
            // The contact points are carried along with the bodies, so the gap reflects earlier
            // corrections, while the normal stays as it was found.
            glm::vec3 pA = A.x + A.q * c.localA, pB = B.x + B.q * c.localB;
            float sep = glm::dot(pB - pA, c.n);
            // Overlap up to linearSlop is left alone, so resting bodies keep touching. With the
            // default settings a gap of -0.025 gives 0.2 * -0.02 = -0.004, and a gap of -0.004
            // clamps to 0 and is skipped.
            float C = glm::clamp(s.contactBeta * (sep + s.linearSlop), -s.maxCorrection, 0.0f);
            if (C >= 0.0f) continue;
            glm::vec3 rA = pA - A.x, rB = pB - B.x;
            glm::vec3 ra = glm::cross(rA, c.n), rb = glm::cross(rB, c.n);
            float k = glm::dot(c.n, A.invMass * c.n) + glm::dot(c.n, B.invMass * c.n) + glm::dot(ra, A.invI * ra) +
                      glm::dot(rb, B.invI * rb);
            // Neither body can give way along the normal, and dividing by k would fail.
            if (k <= 0.0f) continue;
            glm::vec3 P = c.n * (-C / k);
            A.x -= A.invMass * P;
            A.q = Rotated(A.q, -(A.invI * glm::cross(rA, P)));
            B.x += B.invMass * P;
            B.q = Rotated(B.q, B.invI * glm::cross(rB, P));
        }
    }
}

} // namespace Platform::Sim
