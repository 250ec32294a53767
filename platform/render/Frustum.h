/*
 * Takes six planes from a matrix once, then tests boxes against them by the sign of a distance, so
 * the planes need no normalizing.
 */
#pragma once
#include <glm/glm.hpp>

#include "platform/mesh/Bounds.h"

namespace Platform {

// The six planes of a view-projection matrix's clip volume, for culling boxes.
struct Frustum {
    glm::vec4 planes[6];

    explicit Frustum(const glm::mat4& m) {
        // glm stores columns, so these are the matrix's rows; r3 + r0 >= 0 is the clip test x >=
        // -w.
        const glm::vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
        const glm::vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
        const glm::vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
        const glm::vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
        planes[0] = r3 + r0;
        planes[1] = r3 - r0;
        planes[2] = r3 + r1;
        planes[3] = r3 - r1;
        planes[4] = r3 + r2;
        planes[5] = r3 - r2;
    }

    // A box just outside a corner of the volume can still pass, as no single plane rejects it.
    // With n = (1, 0, 0), p.w = 1, centre x = -3 and extent 1, the sum is -3 + 1 + 1 = -1: culled.
    bool Visible(const Bounds& b) const {
        for (const glm::vec4& p : planes) {
            const glm::vec3 n(p);
            if (glm::dot(n, b.center) + p.w + glm::dot(b.extents, glm::abs(n)) < 0.0f) return false;
        }
        return true;
    }
    // Whether the box is wholly inside.
    bool Contains(const Bounds& b) const {
        for (const glm::vec4& p : planes) {
            const glm::vec3 n(p);
            if (glm::dot(n, b.center) + p.w - glm::dot(b.extents, glm::abs(n)) < 0.0f) return false;
        }
        return true;
    }
};

} // namespace Platform
