#pragma once
#include <glm/glm.hpp>

#include "platform/mesh/Mesh.h"

namespace Platform {

// Simple solids, centred on the origin, with outward normals, texture coordinates and the
// winding described in Mesh.h. Round solids stand along +y. Segment counts below their
// minimum are raised to it (3 around, 1 along a hemisphere or latitude half).
class MeshGenerators {
public:
    static MeshPtr Box(const glm::vec3& size = glm::vec3(1.0f));
    static MeshPtr Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
    // A cylinder narrowing from `bottomRadius` to `topRadius` (0: a cone with its point up).
    static MeshPtr Cone(float bottomRadius = 0.5f, float topRadius = 0.0f, float height = 1.0f, int segments = 24);
    static MeshPtr Sphere(float radius = 0.5f, int longitudeSegments = 24, int latitudeSegments = 16);
    // `height` is the whole length, caps included (at least 2 × radius).
    static MeshPtr Capsule(float radius = 0.5f, float height = 2.0f, int segments = 24, int capRings = 8);
    // A ring lying in the xz plane around +y.
    static MeshPtr Torus(float majorRadius = 0.5f, float minorRadius = 0.2f, int majorSegments = 32, int minorSegments = 16);
    // A ramp within a box of `size`: flat bottom, vertical back at +z, a slope rising from
    // the bottom front edge (-z) to the top back edge.
    static MeshPtr Wedge(const glm::vec3& size = glm::vec3(1.0f));
    // How far the middle of a side of the round solids' `segments`-sided circles lies inside
    // the true circle of `radius`: the most a coarser solid departs from the round one.
    static float ChordDepth(float radius, int segments);
};

} // namespace Platform
