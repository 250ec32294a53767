/*
 * Assembles rideable vehicles from generated meshes and materials under a given transform. Each
 * builder picks its colours with MakePaint, gets the shared node tree from MakeRig, directly or
 * through Bicycle, and then hangs parts on it: whatever steers goes below the fork, the frame and
 * seat below the whip, and wheel and pedal parts below their own nodes. Helpers for wheels, bars,
 * saddles and frames cover the common shapes, and the builders add what is special. A table ties
 * names to builders; Build looks a name up there, and Register turns every entry into a template.
 * Nodes must exist before parts can be attached, so the rig comes first in each builder.
 */
#include "scenes/items/Vehicles.h"

#include <array>
#include <functional>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/math/Color.h"
#include "scenes/items/RiderRig.h"

namespace Brindo::Vehicles {
namespace {

using Platform::Color;
using Platform::MaterialPtr;
using Platform::MeshGenerators;
using Platform::Transform;
using namespace RiderRig;

// One set of materials per vehicle, shared by its parts. Roles are loose: `seat` also covers the
// pedals and the fat bike's tread, and `rim` the spokes.
struct Paint {
    MaterialPtr frame, accent, chrome, tyre, rim, seat, grip;
};

// Fixes the name and the fourth argument of Build::Lit for all vehicles, so callers choose just
// colour, gloss and rim.
MaterialPtr Lit(const Color& color, float gloss, float rim = 0.35f) { return Build::Lit("Vehicle", color, gloss, 0.5f, rim); }

// Uses the same colour for the surface and the emission, on top of a glossier, stronger-rimmed
// Lit. Used for lamps, flames and hover rings.
MaterialPtr Glow(const Color& color) {
    MaterialPtr m = Lit(color, 0.9f, 0.6f);
    m->SetColor("_EmissionColor", color);
    return m;
}

// Frame and accent are chosen per vehicle, grip and tyre have defaults, and chrome, rim and seat
// are the same for every vehicle. Gloss separates the materials: 0.9 for chrome down to 0.1 for
// rubber.
Paint MakePaint(const Color& frame, const Color& accent, const Color& grip = {1.0f, 0.3f, 0.45f},
                const Color& tyre = {0.12f, 0.12f, 0.14f}) {
    Paint p;
    p.frame = Lit(frame, 0.7f);
    p.accent = Lit(accent, 0.6f);
    p.chrome = Lit({0.85f, 0.88f, 0.92f}, 0.9f);
    p.tyre = Lit(tyre, 0.1f, 0.1f);
    p.rim = Lit({0.96f, 0.96f, 0.98f}, 0.8f);
    p.seat = Lit({0.15f, 0.15f, 0.2f}, 0.2f);
    p.grip = Lit(grip, 0.3f);
    return p;
}

// The nodes the ride animation turns; every vehicle has them, with or without parts.
struct Rig {
    // Held by value, copied from the local in MakeRig, so it stays usable after that call returns.
    Builder b;
    Transform* root;
    Transform* headTube;
    // Carries the blades, the bars and the front wheel, so they turn as one when this node turns.
    Transform* fork;
    // Sibling of the fork that carries the frame, seat, rear wheel and crank. A part put here does
    // not follow the steering.
    Transform* whip;
    Transform* frontWheel;
    Transform* rearWheel;
    Transform* crank;
};

// The head tube is pitched along the line from kHeadBottom to kHeadTop, and the fork and whip both
// sit at its centre below it, so they share that tilt and pivot. Vehicles with other proportions
// pass their own hubs. The nodes are made even where no part will hang on them, such as the front
// wheel of the unicycle.
Rig MakeRig(Transform* root, const glm::vec3& frontHub = kFrontHub, const glm::vec3& rearHub = kRearHub,
            const glm::vec3& crankAt = kBottomBracket) {
    Builder b(root);
    Rig r{b, root, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    // Parents come before children: the head tube is needed by the fork and whip, and these by the
    // wheels and crank. The names matter too, as MountainBike and RocketBike find nodes again by
    // path.
    r.headTube = b.Node(root, "HeadTube", kHeadCentre, {PitchOf(kHeadBottom, kHeadTop), 0.0f, 0.0f});
    r.fork = b.Node(r.headTube, "Fork", kHeadCentre);
    r.whip = b.Node(r.headTube, "Whip", kHeadCentre);
    r.frontWheel = b.Level(r.fork, "FrontWheel", frontHub);
    r.rearWheel = b.Level(r.whip, "RearWheel", rearHub);
    r.crank = b.Level(r.whip, "Crank", crankAt);
    return r;
}

// A wheel standing in the yz plane: tyre, rim, hub and `spokes` spokes across.
void Wheel(Transform* wheel, float radius, float tyre, const Paint& p, int spokes = 3, float x = 0.0f) {
    // `x` shifts the whole wheel sideways along its axle while it still belongs to the same node,
    // which lets Quad and Tricycle put two wheels on one.
    const glm::vec3 at(x, 0.0f, 0.0f);
    // The torus and cylinder have their axis along y; a quarter turn about z lays it along x, the
    // axle's direction.
    const glm::vec3 upright(0.0f, 0.0f, 90.0f);
    Build::Part(wheel, "Tyre", MeshGenerators::Torus(radius, tyre, 28, 10), p.tyre, at, upright);
    // Sits just inside the tyre: with a radius of 0.5 and a tyre of 0.03, the rim's ring has a
    // radius of 0.46.
    Build::Part(wheel, "Rim", MeshGenerators::Torus(radius - tyre - 0.01f, 0.018f, 28, 6), p.rim, at, upright);
    Build::Part(wheel, "Hub", MeshGenerators::Cylinder(0.045f, 0.12f, 12), p.chrome, at, upright);
    // Each box spans the full diameter, so half a turn is enough to spread them: 3 spokes stand at
    // 0, 60 and 120 degrees and look like six. With 0 spokes the loop is skipped and nothing is
    // divided.
    for (int i = 0; i < spokes; ++i)
        Build::Part(wheel, "Spoke", MeshGenerators::Box({0.015f, 2.0f * (radius - tyre), 0.02f}), p.rim, at,
                    {float(i) * 180.0f / float(spokes), 0.0f, 0.0f});
}

// A solid disc wheel (wood, scooters).
void DiscWheel(Transform* wheel, float radius, float width, const MaterialPtr& disc, const Paint& p, float x = 0.0f) {
    Build::Part(wheel, "Disc", MeshGenerators::Cylinder(radius, width, 24), disc, {x, 0.0f, 0.0f}, {0.0f, 0.0f, 90.0f});
    Build::Part(wheel, "Tyre", MeshGenerators::Torus(radius, 0.03f, 28, 8), p.tyre, {x, 0.0f, 0.0f}, {0.0f, 0.0f, 90.0f});
    // The hub is 0.04 longer than the disc is wide, so it shows by 0.02 on either side.
    Build::Part(wheel, "Hub", MeshGenerators::Cylinder(0.04f, width + 0.04f, 12), p.chrome, {x, 0.0f, 0.0f},
                {0.0f, 0.0f, 90.0f});
}

// Everything hangs on the crank node around its centre, so turning that node carries the pedals
// round. The sprocket is on the +x side alone.
void Pedals(Rig& r, const Paint& p) {
    Build::Part(r.crank, "Sprocket", MeshGenerators::Cylinder(0.09f, 0.02f, 18), p.chrome, {0.06f, 0, 0}, {0, 0, 90.0f});
    for (float side : {-1.0f, 1.0f}) {
        // Since `side` sets both x and z, the pedals are half a turn apart: the one at +x points
        // forward (+z), the one at -x back.
        const float z = kPedalReach * side;  // one pedal forward, one back
        // The arm's centre is halfway to the pedal. Its length of 0.17 is fixed and does not
        // follow kPedalReach, so a change there needs one here.
        Build::Part(r.crank, "Arm", MeshGenerators::Box({0.02f, 0.03f, 0.17f}), p.chrome, {0.08f * side, 0.0f, z * 0.5f});
        Build::Part(r.crank, "Pedal", MeshGenerators::Box({0.09f, 0.025f, 0.07f}), p.seat, {0.13f * side, 0.0f, z});
    }
}

// Foot pegs for the vehicles without pedals, where the rider's feet rest.
void FootPegs(Rig& r, const Paint& p) {
    // kBottomBracket is given in the root's frame, but a part is placed in its parent's, and the
    // whip is tilted. The point therefore goes from root to world and from there into the whip.
    // The tilt is about x, so the pegs still lie straight across.
    for (float side : {-1.0f, 1.0f})
        Build::Part(r.whip, "Peg", MeshGenerators::Cylinder(0.025f, 0.12f, 10), p.chrome,
                    r.whip->InverseTransformPoint(r.root->TransformPoint(kBottomBracket + glm::vec3(0.1f * side, 0, 0))),
                    {0.0f, 0.0f, 90.0f});
}

// The bar stays at kBarCentre whatever the rise, because that is where the rider's hands are.
// `rise` lowers the top of the stem instead, and two slanted risers bridge the gap.
void Handlebar(Rig& r, const Paint& p, float rise = 0.0f, float halfWidth = kBarHalfWidth) {
    // With a rise of 0.25, as on the chopper, the stem ends 0.25 below the bar; with 0 it reaches
    // the bar itself and no risers are made.
    r.b.Tube(r.fork, "Stem", kHeadTop, kBarCentre + glm::vec3(0.0f, -rise, 0.0f), 0.045f, p.chrome);
    if (rise != 0.0f)
        for (float side : {-1.0f, 1.0f})
            r.b.Tube(r.fork, "Riser", kBarCentre + glm::vec3(0.12f * side, -rise, 0.0f), kBarCentre + glm::vec3(0.2f * side, 0, 0),
                     0.03f, p.chrome);
    Transform* bar = r.b.Level(r.fork, "Handlebar", kBarCentre);
    Build::Part(bar, "Bar", MeshGenerators::Cylinder(0.02f, halfWidth * 2.0f, 10), p.chrome, {}, {0.0f, 0.0f, 90.0f});
    // Grips follow the bar's width. Each is 0.12 long and centred 0.05 inside the end, so it
    // covers the last 0.11 of the bar and stands 0.01 over.
    for (float side : {-1.0f, 1.0f})
        Build::Part(bar, "Grip", MeshGenerators::Cylinder(0.032f, 0.12f, 10), p.grip, {side * (halfWidth - 0.05f), 0, 0},
                    {0.0f, 0.0f, 90.0f});
}

// `at` is the middle of the cushion in the root's frame. The post always starts at kSeatCluster
// and stops 0.01 below that middle, inside the cushion, so a moved saddle keeps its support.
void Saddle(Rig& r, const Paint& p, const glm::vec3& at = kSeat, const glm::vec3& size = {0.13f, 0.05f, 0.26f}) {
    r.b.Tube(r.whip, "SeatPost", kSeatCluster, at - glm::vec3(0.0f, 0.01f, 0.0f), 0.03f, p.chrome);
    Transform* seat = r.b.Level(r.whip, "Seat", at);
    Build::Part(seat, "Cushion", MeshGenerators::Box(size), p.seat);
}

// The lower end comes from the `hub` argument and not from the rig. Scooter and Chopper, which
// move the front wheel, therefore pass the same point here and to MakeRig.
void ForkBlades(Rig& r, const glm::vec3& hub, float thickness, const MaterialPtr& material) {
    for (float side : {-1.0f, 1.0f})
        r.b.Tube(r.fork, "Blade", kHeadBottom + glm::vec3(0.045f * side, 0, 0), hub + glm::vec3(0.045f * side, 0, 0), thickness,
                 material);
}

// The diamond frame of a bicycle between the head tube, the seat and the rear hub.
void DiamondFrame(Rig& r, const Paint& p, float thickness = 0.06f, const glm::vec3& rearHub = kRearHub) {
    // Needs no position or rotation: it stands at the head tube node's centre and takes the node's
    // pitch.
    Build::Part(r.headTube, "Tube", MeshGenerators::Cylinder(0.035f, 0.22f, 12), p.frame);
    r.b.Tube(r.whip, "TopTube", kSeatCluster, kHeadTop, thickness, p.frame);
    // The down tube is a little thicker than the others: 0.069 for a thickness of 0.06.
    r.b.Tube(r.whip, "DownTube", kHeadBottom, kBottomBracket, thickness * 1.15f, p.frame);
    r.b.Tube(r.whip, "SeatTube", kBottomBracket, kSeatCluster + glm::vec3(0, 0.03f, 0), thickness, p.frame);
    for (float side : {-1.0f, 1.0f}) {
        const glm::vec3 offset(0.05f * side, 0.0f, 0.0f);
        r.b.Tube(r.whip, "ChainStay", kBottomBracket + offset, rearHub + offset, 0.035f, p.frame);
        // The stays spread towards the wheel: 0.03 from the middle at the seat, 0.05 at the hub.
        r.b.Tube(r.whip, "SeatStay", kSeatCluster + offset * 0.6f, rearHub + offset, 0.03f, p.frame);
    }
}

// A bicycle: diamond frame, fork, bars, saddle, pedals and two wheels.
void Bicycle(Transform* root, const Paint& p, float tyre = 0.045f, int spokes = 3, float frameThickness = 0.06f,
             float forkThickness = 0.035f) {
    // The rig is local and not returned. A caller that wants to add parts afterwards has to look
    // the nodes up below `root`.
    Rig r = MakeRig(root);
    DiamondFrame(r, p, frameThickness);
    ForkBlades(r, kFrontHub, forkThickness, p.chrome);
    Handlebar(r, p);
    Saddle(r, p);
    Pedals(r, p);
    Wheel(r.frontWheel, kWheelRadius, tyre, p, spokes);
    Wheel(r.rearWheel, kWheelRadius, tyre, p, spokes);
}

// Also the fallback of Build for unknown names.
void Bmx(Transform* root) { Bicycle(root, MakePaint({1.0f, 0.82f, 0.05f}, {1.0f, 0.3f, 0.45f})); }

void MountainBike(Transform* root) {
    const Paint p = MakePaint({0.25f, 0.72f, 0.3f}, {0.1f, 0.1f, 0.12f}, {0.1f, 0.1f, 0.12f});
    Bicycle(root, p, 0.07f, 4, 0.07f, 0.05f);
    // Suspension: fat fork legs and a shock under the saddle.
    Builder b(root);
    // Works only after Bicycle has made the nodes, and the path has to match the names in MakeRig.
    Transform* fork = root->Find("HeadTube/Fork");
    // Thicker sleeves around the blades: 0.07 against 0.05, from the bottom of the head tube
    // halfway down to the front hub.
    for (float side : {-1.0f, 1.0f})
        b.Tube(fork, "Stanchion", kHeadBottom + glm::vec3(0.05f * side, 0, 0),
                 glm::mix(kHeadBottom, kFrontHub, 0.5f) + glm::vec3(0.05f * side, 0, 0), 0.07f, p.accent);
    Transform* whip = root->Find("HeadTube/Whip");
    b.Tube(whip, "Shock", kSeatCluster + glm::vec3(0, -0.05f, 0.08f), kBottomBracket + glm::vec3(0, 0.12f, -0.2f), 0.06f,
             p.accent);
}

// Builds on the rig directly instead of calling Bicycle, which would add ordinary bars, chrome
// blades and plain wheels.
void RoadRacer(Transform* root) {
    const Paint p = MakePaint({0.1f, 0.1f, 0.12f}, {0.95f, 0.15f, 0.2f}, {0.95f, 0.15f, 0.2f});
    Rig r = MakeRig(root);
    DiamondFrame(r, p, 0.045f);
    ForkBlades(r, kFrontHub, 0.03f, p.accent);
    // Drop bars: the ends curl down and back.
    r.b.Tube(r.fork, "Stem", kHeadTop, kBarCentre, 0.04f, p.frame);
    Transform* bar = r.b.Level(r.fork, "Handlebar", kBarCentre);
    Build::Part(bar, "Bar", MeshGenerators::Cylinder(0.02f, 2.0f * kBarHalfWidth, 10), p.chrome, {}, {0.0f, 0.0f, 90.0f});
    for (float side : {-1.0f, 1.0f}) {
        // A whole ring of radius 0.08, hung 0.08 below the bar, so its top is level with the bar's
        // end.
        Build::Part(bar, "Drop", MeshGenerators::Torus(0.08f, 0.02f, 16, 6), p.grip, {side * kBarHalfWidth, -0.08f, 0.04f},
                    {0.0f, 0.0f, 90.0f});
    }
    Saddle(r, p, kSeat, {0.09f, 0.04f, 0.28f});
    Pedals(r, p);
    for (Transform* wheel : {r.frontWheel, r.rearWheel}) {
        Wheel(wheel, kWheelRadius, 0.025f, p, 2);
        // Lies further in than the wheel's own rim, at 0.06 inside the wheel radius against 0.035,
        // and is thicker, which makes the rim look deep.
        Build::Part(wheel, "DeepRim", MeshGenerators::Torus(kWheelRadius - 0.06f, 0.035f, 28, 6), p.accent, {},
                    {0.0f, 0.0f, 90.0f});
    }
}

void FatBike(Transform* root) {
    const Paint p = MakePaint({1.0f, 0.5f, 0.1f}, {0.1f, 0.1f, 0.12f}, {0.1f, 0.1f, 0.12f});
    // Both hubs are raised by 0.02 to go with the much thicker tyre, 0.1 against the usual 0.045.
    Rig r = MakeRig(root, kFrontHub + glm::vec3(0, 0.02f, 0), kRearHub + glm::vec3(0, 0.02f, 0));
    DiamondFrame(r, p, 0.08f);
    ForkBlades(r, kFrontHub, 0.05f, p.frame);
    Handlebar(r, p);
    Saddle(r, p);
    Pedals(r, p);
    for (Transform* wheel : {r.frontWheel, r.rearWheel}) {
        Wheel(wheel, kWheelRadius, 0.1f, p, 4);
        // A slightly fatter ring than the tyre, 0.103 against 0.1, so it can show through the
        // surface. Scaling its axis by 0.25 squeezes it into a narrow band along the middle, and
        // its 14 segments against the tyre's 28 leave it coarse.
        Build::Part(wheel, "Tread", MeshGenerators::Torus(kWheelRadius, 0.103f, 14, 4), p.seat, {}, {0.0f, 0.0f, 90.0f},
                    {1.0f, 0.25f, 1.0f});
    }
}

// A curved step-through frame made of short tubes along an arc, balloon tyres and a basket.
void Cruiser(Transform* root) {
    // The grip colour is brown here.
    const Paint p = MakePaint({0.35f, 0.82f, 0.78f}, {0.98f, 0.93f, 0.8f}, {0.55f, 0.35f, 0.2f});
    Rig r = MakeRig(root);
    Build::Part(r.headTube, "Tube", MeshGenerators::Cylinder(0.035f, 0.22f, 12), p.frame);
    constexpr int kPieces = 6;
    glm::vec3 previous = kHeadBottom;
    // Walks from the head tube to the seat cluster in six tubes, each starting where the last one
    // ended, so the curve has no gaps.
    for (int i = 1; i <= kPieces; ++i) {
        const float t = float(i) / float(kPieces);
        const glm::vec3 straight = glm::mix(kHeadBottom, kSeatCluster, t);
        // The sine is 0 at both ends and 1 in the middle, so the arc leaves and meets its end
        // points and sags most between them: 0.175 below the straight line at the first step, 0.35
        // at the third.
        const glm::vec3 point = straight - glm::vec3(0.0f, 0.35f * std::sin(t * 3.14159f), 0.0f);
        r.b.Tube(r.whip, "Sweep", previous, point, 0.065f, p.frame);
        previous = point;
    }
    for (float side : {-1.0f, 1.0f}) {
        const glm::vec3 offset(0.05f * side, 0.0f, 0.0f);
        r.b.Tube(r.whip, "ChainStay", kBottomBracket + offset, kRearHub + offset, 0.035f, p.frame);
        r.b.Tube(r.whip, "SeatStay", kSeatCluster + offset * 0.6f, kRearHub + offset, 0.03f, p.frame);
    }
    r.b.Tube(r.whip, "SeatTube", kBottomBracket, kSeatCluster, 0.05f, p.frame);
    ForkBlades(r, kFrontHub, 0.035f, p.chrome);
    // Half a bar wider by 0.05, which puts the middle of each grip at kBarHalfWidth, and a rise of
    // 0.1 for the swept-up look.
    Handlebar(r, p, 0.1f, kBarHalfWidth + 0.05f);
    Saddle(r, p, kSeat, {0.2f, 0.07f, 0.22f});
    Pedals(r, p);
    Wheel(r.frontWheel, kWheelRadius, 0.065f, p, 4);
    Wheel(r.rearWheel, kWheelRadius, 0.065f, p, 4);
    // A wicker basket ahead of the bars and a mudguard over the back.
    Transform* basket = r.b.Level(r.fork, "Basket", kBarCentre + glm::vec3(0.0f, -0.08f, 0.2f));
    Build::Part(basket, "Box", MeshGenerators::Box({0.3f, 0.18f, 0.2f}), Lit({0.76f, 0.56f, 0.3f}, 0.2f));
    // Belongs to the whip and not to the rear wheel node, so it stays still while the wheel spins.
    r.b.Tube(r.whip, "Guard", kRearHub + glm::vec3(0, 0.33f, 0.15f), kRearHub + glm::vec3(0, 0.2f, -0.3f), 0.08f, p.accent);
}

// A low moped with small wheels, a body panel, a leg shield and a headlight.
void Scooter(Transform* root) {
    const Paint p = MakePaint({0.62f, 0.9f, 0.78f}, {0.98f, 0.96f, 0.9f}, {0.2f, 0.2f, 0.25f});
    const float radius = 0.2f;
    // The hubs stand at 0.23: the disc's radius of 0.2 plus the 0.03 of the tyre ring that
    // DiscWheel puts around it, so the wheels touch the ground at y = 0.
    const glm::vec3 front(0.0f, radius + 0.03f, 0.55f), rear(0.0f, radius + 0.03f, -0.5f);
    // The crank node stays without parts here, as a moped has no pedals.
    Rig r = MakeRig(root, front, rear);
    Build::Part(r.headTube, "Tube", MeshGenerators::Cylinder(0.045f, 0.3f, 12), p.frame);
    r.b.Tube(r.fork, "Stem", kHeadTop, kBarCentre, 0.05f, p.frame);
    Transform* bar = r.b.Level(r.fork, "Handlebar", kBarCentre);
    Build::Part(bar, "Bar", MeshGenerators::Cylinder(0.022f, 2.0f * kBarHalfWidth, 10), p.chrome, {}, {0.0f, 0.0f, 90.0f});
    for (float side : {-1.0f, 1.0f})
        Build::Part(bar, "Grip", MeshGenerators::Cylinder(0.034f, 0.12f, 10), p.grip, {side * (kBarHalfWidth - 0.05f), 0, 0},
                    {0.0f, 0.0f, 90.0f});
    // Placed on the bar's node, so the lamp and the cowl turn with the steering.
    Build::Part(bar, "Headlight", MeshGenerators::Sphere(0.07f, 12, 8), Glow({1.0f, 0.95f, 0.7f}), {0.0f, 0.02f, 0.08f});
    Build::Part(bar, "Cowl", MeshGenerators::Box({0.3f, 0.12f, 0.14f}), p.frame, {0.0f, -0.02f, 0.0f});
    ForkBlades(r, front, 0.04f, p.chrome);
    r.b.Tube(r.whip, "Shield", kHeadBottom + glm::vec3(0, 0.05f, -0.04f), glm::vec3(0.0f, 0.3f, 0.32f), 0.32f, p.frame);
    Transform* body = r.b.Level(r.whip, "Body", {0.0f, 0.5f, -0.38f});
    // A capsule stands along y; the quarter turn about x lays it along the vehicle. The scale
    // applies before that turn, so its x widens the body and its y would lengthen it.
    Build::Part(body, "Panel", MeshGenerators::Capsule(0.2f, 0.7f, 16, 4), p.frame, {}, {90.0f, 0.0f, 0.0f},
                {1.2f, 1.0f, 1.0f});
    Transform* floor = r.b.Level(r.whip, "Floorboard", {0.0f, 0.27f, 0.02f});
    Build::Part(floor, "Board", MeshGenerators::Box({0.3f, 0.05f, 0.5f}), p.accent);
    Transform* seat = r.b.Level(r.whip, "Seat", kSeat + glm::vec3(0.0f, -0.02f, -0.08f));
    // Scaled before it is laid down, so the z factor becomes the height: the cushion is about
    // 0.117 to each side and 0.054 up and down.
    Build::Part(seat, "Cushion", MeshGenerators::Capsule(0.09f, 0.48f, 12, 3), p.seat, {}, {90.0f, 0.0f, 0.0f},
                {1.3f, 1.0f, 0.6f});
    Build::Part(r.rearWheel, "Taillight", MeshGenerators::Box({0.1f, 0.05f, 0.03f}), Glow({1.0f, 0.2f, 0.2f}),
                {0.0f, 0.3f, -0.2f});
    DiscWheel(r.frontWheel, radius, 0.09f, p.accent, p);
    DiscWheel(r.rearWheel, radius, 0.09f, p.accent, p);
}

void Unicycle(Transform* root) {
    const Paint p = MakePaint({0.62f, 0.36f, 0.96f}, {1.0f, 0.82f, 0.2f});
    // One point serves as both the wheel's hub and the crank's centre, so the pedals turn about
    // the axle.
    const glm::vec3 hub = kBottomBracket + glm::vec3(0.0f, 0.03f, 0.0f);
    Rig r = MakeRig(root, kFrontHub, hub, hub);
    for (float side : {-1.0f, 1.0f})
        r.b.Tube(r.whip, "Fork", hub + glm::vec3(0.06f * side, 0.0f, 0.0f), kSeatCluster + glm::vec3(0.03f * side, -0.1f, 0.0f),
                 0.04f, p.frame);
    // Starts 0.02 below the upper ends of the two fork legs, which close in from 0.06 to 0.03 off
    // the middle, so the post overlaps them.
    r.b.Tube(r.whip, "Post", kSeatCluster - glm::vec3(0.0f, 0.12f, 0.0f), kSeat, 0.045f, p.frame);
    Transform* seat = r.b.Level(r.whip, "Seat", kSeat);
    Build::Part(seat, "Cushion", MeshGenerators::Capsule(0.08f, 0.32f, 12, 3), p.seat, {}, {90.0f, 0.0f, 0.0f},
                {1.2f, 1.0f, 0.6f});
    // A T-handle from the saddle's nose, where the rider's hands are.
    r.b.Tube(r.fork, "Handle", kSeat + glm::vec3(0.0f, 0.0f, 0.12f), kBarCentre, 0.035f, p.accent);
    Transform* bar = r.b.Level(r.fork, "Handlebar", kBarCentre);
    Build::Part(bar, "Bar", MeshGenerators::Cylinder(0.02f, 2.0f * kBarHalfWidth, 10), p.accent, {}, {0.0f, 0.0f, 90.0f});
    Pedals(r, p);
    // The radius grows by the same 0.03 that raises the hub.
    Wheel(r.rearWheel, kHubHeight + 0.03f, 0.05f, p, 4);
}

// A long raked fork, tall bars, a fat back tyre and a teardrop tank.
void Chopper(Transform* root) {
    const Paint p = MakePaint({0.88f, 0.12f, 0.12f}, {1.0f, 0.62f, 0.1f}, {0.1f, 0.1f, 0.1f});
    // Only the hub moves, 0.34 ahead and 0.02 down; the head tube stays where it is for the rider,
    // so the blades become longer and flatter.
    const glm::vec3 front = kFrontHub + glm::vec3(0.0f, -0.02f, 0.34f);
    Rig r = MakeRig(root, front);
    DiamondFrame(r, p, 0.07f);
    ForkBlades(r, front, 0.04f, p.chrome);
    Handlebar(r, p, 0.25f, kBarHalfWidth + 0.04f);
    Saddle(r, p, kSeat + glm::vec3(0.0f, -0.04f, 0.0f), {0.22f, 0.06f, 0.3f});
    // The ring's axis lies across the bike, so the loop is seen from the side as a full circle
    // behind the saddle.
    Build::Part(r.b.Level(r.whip, "SissyBar", kSeat + glm::vec3(0, 0.18f, -0.18f)), "Loop",
                MeshGenerators::Torus(0.13f, 0.02f, 16, 6), p.chrome, {}, {0.0f, 0.0f, 90.0f});
    // A little past halfway from the seat cluster to the head tube, raised by 0.05 so that it
    // rides on the top tube.
    Transform* tank = r.b.Level(r.whip, "Tank", glm::mix(kSeatCluster, kHeadTop, 0.55f) + glm::vec3(0.0f, 0.05f, 0.0f));
    // A sphere stretched along the bike: about 0.224 to the front and back, 0.126 to the sides and
    // 0.112 up and down.
    Build::Part(tank, "Tank", MeshGenerators::Sphere(0.14f, 16, 10), p.accent, {}, {}, {0.9f, 0.8f, 1.6f});
    Pedals(r, p);
    Wheel(r.frontWheel, kWheelRadius, 0.035f, p, 6);
    Wheel(r.rearWheel, kWheelRadius, 0.09f, p, 6);
}

// Four wheels: two at each end, turning together.
void Quad(Transform* root) {
    const Paint p = MakePaint({0.2f, 0.3f, 0.4f}, {1.0f, 0.75f, 0.1f}, {0.1f, 0.1f, 0.12f});
    const float radius = 0.22f;
    const glm::vec3 front(0.0f, radius + 0.02f, 0.55f), rear(0.0f, radius + 0.02f, -0.5f);
    Rig r = MakeRig(root, front, rear);
    for (Transform* wheel : {r.frontWheel, r.rearWheel})
        for (float side : {-1.0f, 1.0f}) {
            // Both wheels of an end are parts of one node, 0.34 to either side, so they roll
            // together, and the front pair steers as one about the head tube.
            Wheel(wheel, radius, 0.08f, p, 4, 0.34f * side);
            Build::Part(wheel, "Axle", MeshGenerators::Cylinder(0.025f, 0.68f, 8), p.chrome, {}, {0.0f, 0.0f, 90.0f});
        }
    Transform* chassis = r.b.Level(r.whip, "Chassis", {0.0f, 0.35f, 0.0f});
    Build::Part(chassis, "Frame", MeshGenerators::Box({0.34f, 0.08f, 1.1f}), p.frame);
    Build::Part(chassis, "Nose", MeshGenerators::Box({0.62f, 0.12f, 0.3f}), p.accent, {0.0f, 0.12f, 0.52f});
    Build::Part(chassis, "Tail", MeshGenerators::Box({0.62f, 0.12f, 0.3f}), p.accent, {0.0f, 0.12f, -0.48f});
    // There is no diamond frame, so two posts rise from the chassis to hold up the saddle and the
    // head tube at the rider's usual points.
    r.b.Tube(r.whip, "SeatTube", {0.0f, 0.39f, -0.2f}, kSeatCluster, 0.06f, p.frame);
    r.b.Tube(r.whip, "BarPost", {0.0f, 0.39f, 0.35f}, kHeadBottom, 0.06f, p.frame);
    Build::Part(r.headTube, "Tube", MeshGenerators::Cylinder(0.035f, 0.22f, 12), p.frame);
    Handlebar(r, p);
    Saddle(r, p, kSeat, {0.2f, 0.07f, 0.3f});
    Pedals(r, p);
}

// Two saddles and two sets of bars on one long frame; the second seat rides empty.
void Tandem(Transform* root) {
    const Paint p = MakePaint({0.2f, 0.45f, 0.95f}, {1.0f, 1.0f, 1.0f});
    // The rear wheel moves back by 0.62 and the second seat and bracket by 0.6, which keeps the
    // back of the frame close to a normal bicycle's shape.
    const glm::vec3 rear = kRearHub + glm::vec3(0.0f, 0.0f, -0.62f);
    const glm::vec3 backSeat = kSeatCluster + glm::vec3(0.0f, 0.0f, -0.6f);
    const glm::vec3 backBracket = kBottomBracket + glm::vec3(0.0f, 0.0f, -0.6f);
    Rig r = MakeRig(root, kFrontHub, rear);
    Build::Part(r.headTube, "Tube", MeshGenerators::Cylinder(0.035f, 0.22f, 12), p.frame);
    // The tubes are laid one by one because DiamondFrame runs its stays from the front bracket and
    // seat; here they must start from the back ones.
    r.b.Tube(r.whip, "TopTube", kSeatCluster, kHeadTop, 0.06f, p.frame);
    r.b.Tube(r.whip, "DownTube", kHeadBottom, kBottomBracket, 0.07f, p.frame);
    r.b.Tube(r.whip, "SeatTube", kBottomBracket, kSeatCluster, 0.06f, p.frame);
    r.b.Tube(r.whip, "MidTop", backSeat, kSeatCluster, 0.06f, p.frame);
    r.b.Tube(r.whip, "MidBottom", backBracket, kBottomBracket, 0.06f, p.frame);
    r.b.Tube(r.whip, "BackSeatTube", backBracket, backSeat, 0.06f, p.frame);
    for (float side : {-1.0f, 1.0f}) {
        const glm::vec3 offset(0.05f * side, 0.0f, 0.0f);
        r.b.Tube(r.whip, "ChainStay", backBracket + offset, rear + offset, 0.035f, p.frame);
        r.b.Tube(r.whip, "SeatStay", backSeat + offset * 0.6f, rear + offset, 0.03f, p.frame);
    }
    ForkBlades(r, kFrontHub, 0.035f, p.chrome);
    Handlebar(r, p);
    Saddle(r, p);
    Transform* seat = r.b.Level(r.whip, "BackSeat", backSeat + glm::vec3(0.0f, 0.1f, 0.0f));
    Build::Part(seat, "Cushion", MeshGenerators::Box({0.13f, 0.05f, 0.26f}), p.seat);
    // Fixed to the frame behind the front saddle, so unlike the front bars it does not turn with
    // the fork.
    Transform* backBar = r.b.Level(r.whip, "BackBar", kSeatCluster + glm::vec3(0.0f, 0.14f, -0.08f));
    Build::Part(backBar, "Bar", MeshGenerators::Cylinder(0.02f, 0.4f, 10), p.chrome, {}, {0.0f, 0.0f, 90.0f});
    Pedals(r, p);
    // An extra node outside the Rig, with a sprocket but no arms or pedals.
    Transform* backCrank = r.b.Level(r.whip, "BackCrank", backBracket);
    Build::Part(backCrank, "Sprocket", MeshGenerators::Cylinder(0.09f, 0.02f, 18), p.chrome, {0.06f, 0, 0}, {0, 0, 90.0f});
    Wheel(r.frontWheel, kWheelRadius, 0.045f, p, 3);
    Wheel(r.rearWheel, kWheelRadius, 0.045f, p, 3);
}

// No wheels: glowing rings spin at the ends of a floating body.
void HoverBike(Transform* root) {
    const Paint p = MakePaint({0.95f, 0.95f, 0.98f}, {0.3f, 0.9f, 1.0f}, {0.3f, 0.9f, 1.0f});
    // One material shared by both rings and the stripe, so changing it changes all of them.
    const MaterialPtr glow = Glow({0.3f, 0.9f, 1.0f});
    Rig r = MakeRig(root, kFrontHub + glm::vec3(0.0f, 0.0f, 0.05f), kRearHub + glm::vec3(0.0f, 0.0f, -0.05f));
    for (Transform* ring : {r.frontWheel, r.rearWheel}) {
        // Unlike a wheel, the pod and ring get no quarter turn: their axis stays upright and they
        // lie flat below the body. The vanes are spread at 0, 60 and 120 degrees about x.
        Build::Part(ring, "Pod", MeshGenerators::Cylinder(0.24f, 0.2f, 24), p.frame, {}, {0.0f, 0.0f, 0.0f}, {1.0f, 0.6f, 1.0f});
        Build::Part(ring, "Ring", MeshGenerators::Torus(0.24f, 0.04f, 24, 8), glow, {0.0f, -0.05f, 0.0f});
        for (int i = 0; i < 3; ++i)
            Build::Part(ring, "Vane", MeshGenerators::Box({0.02f, 0.3f, 0.06f}), p.accent, {}, {float(i) * 60.0f, 0.0f, 0.0f});
    }
    Transform* body = r.b.Level(r.whip, "Body", {0.0f, 0.5f, 0.0f});
    Build::Part(body, "Hull", MeshGenerators::Capsule(0.16f, 1.1f, 16, 4), p.frame, {}, {90.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.8f});
    Build::Part(body, "Stripe", MeshGenerators::Box({0.34f, 0.03f, 0.9f}), glow, {0.0f, -0.08f, 0.0f});
    Build::Part(r.headTube, "Tube", MeshGenerators::Cylinder(0.05f, 0.24f, 12), p.frame);
    Handlebar(r, p);
    Transform* seat = r.b.Level(r.whip, "Seat", kSeat);
    Build::Part(seat, "Cushion", MeshGenerators::Box({0.16f, 0.06f, 0.3f}), p.seat);
    // Rises from the hull and not from kSeatCluster, which is why Saddle is not used here.
    r.b.Tube(r.whip, "SeatPost", {0.0f, 0.55f, -0.2f}, kSeat, 0.06f, p.frame);
    FootPegs(r, p);
}

// The high-wheeler: a big front wheel with the bars over it, a small wheel trailing behind.
void PennyFarthing(Transform* root) {
    const Paint p = MakePaint({0.12f, 0.12f, 0.14f}, {0.85f, 0.65f, 0.25f}, {0.55f, 0.35f, 0.2f});
    const float big = 0.5f, small = 0.15f;
    // Each hub is its wheel's radius plus 0.01 above the ground, 0.51 in front and 0.16 behind, so
    // changing a radius moves the hub, the blades and the backbone's end with it.
    const glm::vec3 front(0.0f, big + 0.01f, 0.62f), rear(0.0f, small + 0.01f, -0.62f);
    Rig r = MakeRig(root, front, rear);
    for (float side : {-1.0f, 1.0f})
        r.b.Tube(r.fork, "Blade", kBarCentre + glm::vec3(0.06f * side, -0.05f, 0.05f), front + glm::vec3(0.07f * side, 0, 0),
                 0.035f, p.frame);
    Transform* bar = r.b.Level(r.fork, "Handlebar", kBarCentre);
    Build::Part(bar, "Bar", MeshGenerators::Cylinder(0.02f, 2.0f * kBarHalfWidth, 10), p.accent, {}, {0.0f, 0.0f, 90.0f});
    for (float side : {-1.0f, 1.0f})
        Build::Part(bar, "Grip", MeshGenerators::Cylinder(0.032f, 0.12f, 10), p.grip, {side * (kBarHalfWidth - 0.05f), 0, 0},
                    {0.0f, 0.0f, 90.0f});
    // The backbone curves from the top of the big wheel down to the little one.
    glm::vec3 previous = kBarCentre + glm::vec3(0.0f, -0.06f, 0.0f);
    for (int i = 1; i <= 6; ++i) {
        const float t = float(i) / 6.0f;
        // Depth runs evenly while height falls with the square of t, so the tube stays high at
        // first and then drops: halfway it is at y 0.785 and z -0.185, at the end at y 0.26 and z
        // -0.62, 0.1 above the rear hub.
        const glm::vec3 point(0.0f, glm::mix(0.96f, rear.y + 0.1f, t * t), glm::mix(0.25f, rear.z, t));
        r.b.Tube(r.whip, "Backbone", previous, point, 0.045f, p.frame);
        previous = point;
    }
    Transform* seat = r.b.Level(r.whip, "Seat", kSeat);
    Build::Part(seat, "Cushion", MeshGenerators::Box({0.13f, 0.05f, 0.24f}), Lit({0.45f, 0.25f, 0.12f}, 0.3f));
    // The pegs are on the whip, so the feet stay still while the big wheel turns.
    FootPegs(r, p);
    Wheel(r.frontWheel, big, 0.03f, p, 8);
    Wheel(r.rearWheel, small, 0.025f, p, 3);
}

// A kid's trike: a big wheel ahead, two little ones behind, streamers on the grips.
void Tricycle(Transform* root) {
    const Paint p = MakePaint({0.95f, 0.2f, 0.25f}, {1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f});
    const glm::vec3 rear(0.0f, 0.2f, -0.48f);
    Rig r = MakeRig(root, kFrontHub, rear);
    Build::Part(r.headTube, "Tube", MeshGenerators::Cylinder(0.04f, 0.22f, 12), p.frame);
    // A single thick spine replaces the diamond frame and ends above the rear axle; the seat tube
    // branches off it near that end.
    r.b.Tube(r.whip, "Spine", kHeadBottom, glm::vec3(0.0f, 0.42f, -0.42f), 0.08f, p.frame);
    r.b.Tube(r.whip, "SeatTube", glm::vec3(0.0f, 0.42f, -0.3f), kSeatCluster, 0.06f, p.frame);
    ForkBlades(r, kFrontHub, 0.04f, p.frame);
    Handlebar(r, p);
    for (float side : {-1.0f, 1.0f}) {
        // On the fork at the ends of the bar, so the ribbons move with the steering.
        Transform* streamer = r.b.Level(r.fork, "Streamer", kBarCentre + glm::vec3(side * kBarHalfWidth, 0.0f, 0.0f));
        Build::Part(streamer, "Ribbon", MeshGenerators::Box({0.01f, 0.03f, 0.2f}), Lit({0.3f, 0.8f, 1.0f}, 0.3f),
                    {side * 0.04f, -0.02f, -0.1f}, {20.0f, 0.0f, 0.0f});
    }
    Saddle(r, p, kSeat, {0.18f, 0.06f, 0.2f});
    Pedals(r, p);
    Wheel(r.frontWheel, kWheelRadius, 0.05f, p, 4);
    // Two small wheels on the one rear node, 0.3 to either side, joined by an axle of 0.6 between
    // their centres.
    for (float side : {-1.0f, 1.0f}) Wheel(r.rearWheel, 0.18f, 0.04f, p, 3, 0.3f * side);
    Build::Part(r.rearWheel, "Axle", MeshGenerators::Cylinder(0.025f, 0.6f, 8), p.chrome, {}, {0.0f, 0.0f, 90.0f});
    Build::Part(r.rearWheel, "Step", MeshGenerators::Box({0.5f, 0.03f, 0.12f}), p.accent, {0.0f, 0.06f, -0.12f});
}

// Boosters along the sides with glowing nozzles and fins.
void RocketBike(Transform* root) {
    const Paint p = MakePaint({0.25f, 0.25f, 0.32f}, {0.98f, 0.8f, 0.15f}, {0.98f, 0.8f, 0.15f});
    Bicycle(root, p, 0.05f, 4, 0.065f, 0.04f);
    Builder b(root);
    // Found by path, since Bicycle keeps its rig to itself; this has to come after that call.
    Transform* whip = root->Find("HeadTube/Whip");
    const MaterialPtr body = Lit({0.9f, 0.92f, 0.95f}, 0.9f), tip = Lit({0.9f, 0.15f, 0.15f}, 0.8f);
    const MaterialPtr flame = Glow({1.0f, 0.55f, 0.1f});
    for (float side : {-1.0f, 1.0f}) {
        // All pieces of a rocket are placed along z from this node, so moving it moves the whole
        // booster, but the strut below has its own coordinates and must be moved as well.
        Transform* rocket = b.Level(whip, "Rocket", {0.2f * side, 0.62f, -0.45f});
        Build::Part(rocket, "Body", MeshGenerators::Cylinder(0.07f, 0.5f, 16), body, {}, {90.0f, 0.0f, 0.0f});
        // The pieces join end to end: the body reaches from -0.25 to 0.25, the tip from there to
        // 0.41, and the nozzle from -0.25 back to -0.33.
        Build::Part(rocket, "Tip", MeshGenerators::Cone(0.07f, 0.0f, 0.16f, 16), tip, {0.0f, 0.0f, 0.33f}, {90.0f, 0.0f, 0.0f});
        Build::Part(rocket, "Nozzle", MeshGenerators::Cone(0.05f, 0.07f, 0.08f, 16), p.frame, {0.0f, 0.0f, -0.29f},
                    {90.0f, 0.0f, 0.0f});
        // Turned the opposite way from the tip, so its point faces backwards. It starts at -0.32,
        // 0.01 inside the nozzle, which hides the seam.
        Build::Part(rocket, "Flame", MeshGenerators::Cone(0.05f, 0.0f, 0.22f, 12), flame, {0.0f, 0.0f, -0.43f},
                    {-90.0f, 0.0f, 0.0f});
        Build::Part(rocket, "Fin", MeshGenerators::Box({0.01f, 0.14f, 0.14f}), tip, {0.0f, 0.08f, -0.18f});
        // Ends at 0.14 from the middle, just inside the body, whose surface begins at 0.13.
        b.Tube(whip, "Strut", {0.05f * side, 0.62f, -0.4f}, {0.14f * side, 0.62f, -0.4f}, 0.03f, p.chrome);
    }
}

// A balance bike of wood: no pedals, the rider's feet on pegs.
void WoodenBike(Transform* root) {
    const Paint p = MakePaint({0.72f, 0.5f, 0.28f}, {0.55f, 0.35f, 0.18f}, {0.35f, 0.22f, 0.12f});
    Rig r = MakeRig(root);
    Build::Part(r.headTube, "Tube", MeshGenerators::Cylinder(0.05f, 0.26f, 12), p.frame);
    // The beam ends 0.35 above the rear hub, at the height where the two stays begin. They drop
    // straight down on either side of the disc, 0.06 from the middle, while the disc reaches 0.03.
    r.b.Tube(r.whip, "Beam", kHeadTop + glm::vec3(0.0f, -0.05f, 0.0f), kRearHub + glm::vec3(0.0f, 0.35f, 0.0f), 0.09f, p.frame);
    for (float side : {-1.0f, 1.0f})
        r.b.Tube(r.whip, "Stay", kRearHub + glm::vec3(0.06f * side, 0.35f, 0.0f), kRearHub + glm::vec3(0.06f * side, 0, 0), 0.05f,
                 p.frame);
    ForkBlades(r, kFrontHub, 0.06f, p.frame);
    Handlebar(r, p);
    Saddle(r, p, kSeat, {0.16f, 0.06f, 0.26f});
    FootPegs(r, p);
    DiscWheel(r.frontWheel, kWheelRadius, 0.06f, p.accent, p);
    DiscWheel(r.rearWheel, kWheelRadius, 0.06f, p.accent, p);
}

// The name is a view, so it must refer to text that lives as long as the table, as the string
// literals do.
struct Entry {
    std::string_view name;
    void (*build)(Transform*);
};

// The size has to match the list. A larger number with no entry to go with it would still compile
// and leave an empty name with a null builder, which Build or Register would then hand on. Names
// should be unique, as Build takes the first match.
constexpr std::array<Entry, 15> kVehicles = {{
    {"vehicle_bmx", Bmx},
    {"vehicle_mountain_bike", MountainBike},
    {"vehicle_scooter", Scooter},
    {"vehicle_cruiser", Cruiser},
    {"vehicle_unicycle", Unicycle},
    {"vehicle_chopper", Chopper},
    {"vehicle_quad", Quad},
    {"vehicle_tandem", Tandem},
    {"vehicle_hoverbike", HoverBike},
    {"vehicle_penny_farthing", PennyFarthing},
    {"vehicle_road_racer", RoadRacer},
    {"vehicle_tricycle", Tricycle},
    {"vehicle_fatbike", FatBike},
    {"vehicle_rocket_bike", RocketBike},
    {"vehicle_wooden_bike", WoodenBike},
}};

} // namespace

// An unknown name gives a BMX instead of an empty root. Parts are added to what `root` already
// has; nothing is removed first. The function can share its name with the Build:: used above
// because a name before :: is never looked up as a function.
void Build(std::string_view name, Transform* root) {
    for (const Entry& entry : kVehicles)
        if (entry.name == name) return entry.build(root);
    Bmx(root);
}

void Register() {
    // The lambda copies the function pointer, so it does not depend on the loop variable, and the
    // name is copied into a string of its own. No vehicle is built by this loop itself.
    for (const Entry& entry : kVehicles)
        Platform::Templates::Register(std::string(entry.name),
                                      [build = entry.build](Platform::GameObject& root) { build(root.transform()); });
}

} // namespace Brindo::Vehicles
