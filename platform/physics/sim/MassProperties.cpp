/*
 * Turns a body's solid shapes into its centre of mass, inverse inertia and bounding radius. Each
 * shape is reduced to a Part at unit density in the body frame. The first pass sums volumes and
 * weighted centres, which fixes the common centre and the density; the second scales each tensor
 * by that density and shifts it to the common centre. The body's position is then moved onto that
 * centre.
 */
#include "platform/physics/sim/MassProperties.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

namespace Platform::Sim {

namespace {

// A default Part has zero volume, which is how ShapePart reports a mesh and how both passes know
// to skip it.
struct Part {
    float volume = 0.0f;
    glm::vec3 center{0.0f};   // body frame
    glm::mat3 inertia{0.0f};  // per unit density, about `center`, body axes
    float reach = 0.0f;       // distance from `center` to the farthest surface point
};

glm::mat3 Diagonal(float x, float y, float z) {
    glm::mat3 m(0.0f);
    m[0][0] = x, m[1][1] = y, m[2][2] = z;
    return m;
}

// Inertia about the segment's own axis (x) and across it, for a capsule of unit density.
Part CapsulePart(float halfLength, float r) {
    const float pi = glm::pi<float>();
    float L = 2.0f * halfLength;
    float mc = pi * r * r * L;
    float ms = 4.0f / 3.0f * pi * r * r * r;
    float axial = mc * r * r * 0.5f + ms * 0.4f * r * r;
    // The ball term is the two half-ball caps moved out to the ends. With halfLength 1 and r 1, L
    // is 2, mc is 2 pi and ms is 4/3 pi, giving about 1.53 pi axially and 4.03 pi across. At zero
    // length both reduce to a plain ball's 0.4 m r^2.
    float across = mc * (L * L / 12.0f + r * r / 4.0f) + ms * (0.4f * r * r + L * L / 4.0f + 3.0f * L * r / 8.0f);
    Part p;
    p.volume = mc + ms;
    p.inertia = Diagonal(axial, across, across);
    p.reach = halfLength + r;
    return p;
}

Part ShapePart(const WorldShape& s, const Pose& toBody) {
    Part p;
    const glm::mat3 R = glm::mat3_cast(toBody.rotation);
    switch (s.type) {
    case ShapeType::Sphere: {
        float r = s.sphere.radius;
        p.volume = 4.0f / 3.0f * glm::pi<float>() * r * r * r;
        float i = 0.4f * p.volume * r * r;
        p.inertia = Diagonal(i, i, i);
        p.center = toBody * s.sphere.center;
        p.reach = r;
        break;
    }
    case ShapeType::Capsule: {
        glm::vec3 a = toBody * s.capsule.a, b = toBody * s.capsule.b;
        glm::vec3 axis = b - a;
        float len = glm::length(axis);
        p = CapsulePart(0.5f * len, s.capsule.radius);
        p.center = 0.5f * (a + b);
        // Turn the x-aligned tensor onto the capsule's axis.
        glm::vec3 x = len > 1e-6f ? axis / len : glm::vec3(1, 0, 0);
        // A capsule is symmetric about its axis, so any perpendicular y will do. Near world y the
        // cross product would shrink towards zero, hence the other seed, which the next step makes
        // perpendicular.
        glm::vec3 y = std::abs(x.y) < 0.9f ? glm::normalize(glm::cross(glm::vec3(0, 1, 0), x)) : glm::vec3(1, 0, 0);
        y = glm::normalize(y - x * glm::dot(x, y));
        glm::mat3 Q(x, y, glm::cross(x, y));
        p.inertia = Q * p.inertia * glm::transpose(Q);
        break;
    }
    case ShapeType::Box: {
        glm::vec3 h = s.box.half;
        p.volume = 8.0f * h.x * h.y * h.z;
        // Half extents turn the usual m/12 of full sides into m/3: a cube of half 0.5 has volume 1
        // and inertia 1/6 about each axis.
        glm::mat3 I = Diagonal(h.y * h.y + h.z * h.z, h.x * h.x + h.z * h.z, h.x * h.x + h.y * h.y) * (p.volume / 3.0f);
        glm::mat3 Q = R * s.box.axes;
        p.inertia = Q * I * glm::transpose(Q);
        p.center = toBody * s.box.center;
        p.reach = glm::length(h);
        break;
    }
    case ShapeType::Mesh:
        break;
    }
    return p;
}

} // namespace

void ComputeMassProperties(Body& body, const std::vector<const WorldShape*>& shapes) {
    const Pose origin = body.origin();
    const Pose toBody = origin.Inverse();
    // Two passes over the shapes (the centre first), so nothing is stored between them.
    float volume = 0.0f;
    glm::vec3 weighted(0.0f);
    for (const WorldShape* s : shapes) {
        const Part p = ShapePart(*s, toBody);
        // Written as a negated test so that a NaN volume is skipped as well.
        if (!(p.volume > 0.0f)) continue;
        volume += p.volume;
        weighted += p.center * p.volume;
    }
    const float mass = body.mass > 0.0f ? body.mass : 1.0f;
    glm::mat3 inertia(0.0f);
    glm::vec3 com(0.0f);
    float radius = 0.0f;
    if (!(volume > 0.0f)) {
        float i = 0.1f * mass; // ball of radius 0.5
        inertia = Diagonal(i, i, i);
        radius = 0.5f;
    } else {
        com = weighted / volume;
        const float density = mass / volume;
        for (const WorldShape* s : shapes) {
            const Part p = ShapePart(*s, toBody);
            if (!(p.volume > 0.0f)) continue;
            glm::vec3 d = p.center - com;
            float m = p.volume * density;
            // Parallel axis shift: for d = (2, 0, 0) this is the diagonal (0, 4, 4), as moving
            // along x adds nothing about x.
            glm::mat3 shift = glm::mat3(glm::dot(d, d)) - glm::outerProduct(d, d);
            inertia += p.inertia * density + shift * m;
            radius = glm::max(radius, glm::length(d) + p.reach);
        }
    }
    // Keep the origin where it is while the centre moves.
    body.position = origin.position + origin.rotation * com;
    body.localCom = com;
    body.invInertiaLocal = glm::inverse(inertia);
    body.radius = radius;
}

} // namespace Platform::Sim
