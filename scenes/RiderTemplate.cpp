/*
 * Builds the rider in code: body, vehicle, clothes, ragdoll parts, animations and the object that
 * travels the track, each offered as a template under a name. Build makes the travelling root and
 * gives RiderItems the names of the model and trail templates; BuildModel and BuildShowcase both
 * go through BuildFigure, with and without physics. The limb points give the built rig and,
 * through Pose, the rest angles of the clips, so moving a point changes both. Node names and clip
 * paths must agree, because the clips address limbs by path.
 */
#include "scenes/RiderTemplate.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "app/ApplicationManager.h"
#include "data/CatalogueRecords.h"
#include "data/GameAssets.h"
#include "gameplay/Tags.h"
#include "gameplay/rider/GroundShadow.h"
#include "gameplay/rider/LabelGivesWay.h"
#include "gameplay/rider/RiderItems.h"
#include "gameplay/rider/RiderLook.h"
#include "gameplay/rider/PlayerController.h"
#include "gameplay/track/LevelGeometry.h"
#include "gameplay/rider/Ragdoll.h"
#include "gameplay/rider/RiderAnimator.h"
#include "gameplay/rider/RiderRules.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorControllerBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/core/Transform.h"
#include "platform/math/Color.h"
#include "platform/math/Gradient.h"
#include "platform/mesh/Material.h"
#include "platform/mesh/MeshGenerators.h"
#include "platform/mesh/MeshRenderer.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/BlobShadow.h"
#include "platform/spline/BezierWalker.h"
#include "platform/text/TextLabel3D.h"
#include "scenes/Build.h"
#include "scenes/items/Outfits.h"
#include "scenes/items/RiderRig.h"
#include "scenes/items/Trails.h"
#include "scenes/items/Vehicles.h"

namespace Brindo {

using Platform::Color;
using Platform::GameObject;
using Platform::MaterialPtr;
using Platform::MeshGenerators;
using Platform::MeshPtr;
using Platform::Transform;
using Platform::VectorKey;

namespace {

// ---- the rig: points in the root's frame (rider facing +z, road at y = 0) -------------------

using namespace RiderRig;

// Joints are points in the figure's frame, not offsets from the parent limb, so moving one leaves
// the others where they are. Limb lengths and angles follow from the distances between them.
constexpr glm::vec3 kPelvisPoint{0.0f, 0.95f, -0.2f};
constexpr glm::vec3 kSpineBase{0.0f, 1.03f, -0.18f};
constexpr float kSpinePitch = 35.0f; // forward lean of the back
constexpr float kSpineLength = 0.48f;
constexpr float kHeadPitch = 15.0f;

// Mirrors a point across the figure's middle plane. The limb points are written for the +x side,
// so side 1 leaves them as they are and side -1 gives the left limb.
glm::vec3 Side(glm::vec3 p, float side) { return {p.x * side, p.y, p.z}; }
constexpr glm::vec3 kHip{0.1f, 0.93f, -0.2f};
constexpr glm::vec3 kKnee{0.12f, 0.72f, 0.15f};
constexpr glm::vec3 kFoot{0.13f, 0.30f, -0.02f};
constexpr glm::vec3 kElbow{0.25f, 1.19f, 0.13f};
constexpr glm::vec3 kHand{0.28f, 1.02f, 0.30f};

// Brings an angle into the range from -180 up to, but not including, 180. fmod keeps the sign of
// its input, hence the added turn: -279 gives -99, then 261, then 81. An input of 180 comes out as
// -180.
float Wrap180(float degrees) {
    degrees = std::fmod(degrees + 180.0f, 360.0f);
    if (degrees < 0.0f) degrees += 360.0f;
    return degrees - 180.0f;
}
// Length as seen from the side. Limbs are turned by pitch alone, so the small sideways step
// between two joints is left out: hip to knee is 0.21 down and 0.35 forward, about 0.41.
float YzLength(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(b.y - a.y, b.z - a.z)); }

glm::vec3 SpineTop() {
    const float r = glm::radians(kSpinePitch);
    return kSpineBase + glm::vec3(0.0f, std::cos(r), std::sin(r)) * kSpineLength;
}
glm::vec3 Shoulder() { return SpineTop() + glm::vec3(0.2f, -0.03f, -0.005f); }

// Local pitches of the posed limbs (each relative to its parent limb).
struct Pose {
    float spine = kSpinePitch;
    // The head leans 15 degrees in the figure's frame, so on a back that leans 35 it has to turn
    // by -20. The limbs below subtract their parent's pitch in the same way; the thigh subtracts
    // nothing, because the pelvis is not turned.
    float head = kHeadPitch - kSpinePitch;
    float thigh = Wrap180(PitchOf(kHip, kKnee));
    float shin = Wrap180(PitchOf(kKnee, kFoot) - PitchOf(kHip, kKnee));
    float arm = Wrap180(PitchOf(Shoulder(), kElbow) - kSpinePitch);
    float forearm = Wrap180(PitchOf(kElbow, kHand) - PitchOf(Shoulder(), kElbow));
};

// Later paths are built from earlier ones, and objects at namespace scope in one file are
// initialised in the order they stand, so a parent's path must stay above its children's. Index 0
// is left and 1 is right, as in BuildRider's loop.
const std::string kPelvisPath(RiderTemplate::kPelvis);
const std::string kSpinePath(RiderTemplate::kSpine);
const std::string kHeadPath(RiderTemplate::kHead);
const std::string kArmPath[2] = {kSpinePath + "/ArmL", kSpinePath + "/ArmR"};
const std::string kForearmPath[2] = {kArmPath[0] + "/ForearmL", kArmPath[1] + "/ForearmR"};
const std::string kThighPath[2] = {kPelvisPath + "/ThighL", kPelvisPath + "/ThighR"};
const std::string kShinPath[2] = {kThighPath[0] + "/ShinL", kThighPath[1] + "/ShinR"};

// ---- look -----------------------------------------------------------------------------------

struct Palette {
    MaterialPtr helmet, stripe, visor, jersey, pants, skin, glove, shoe;
};

// Makes one material for each colour of the outfit, which several parts then share: the stripe's
// is also the number on the back, and the trousers' covers pelvis, thighs and shins.
Palette MakePalette(const Outfits::Look& outfit) {
    const auto Lit = [](const Color& color, float gloss, float rim = 0.35f) {
        return Build::Lit("Rider", color, gloss, 0.5f, rim);
    };
    Palette p;
    p.helmet = Lit(outfit.helmet, 0.85f);
    p.stripe = Lit(outfit.stripe, 0.85f);
    p.visor = Lit(outfit.visor, 0.95f);
    p.jersey = Lit(outfit.jersey, 0.4f);
    p.pants = Lit(outfit.pants, 0.3f);
    p.skin = Lit(outfit.skin, 0.2f);
    p.glove = Lit(outfit.glove, 0.3f);
    p.shoe = Lit(outfit.shoe, 0.3f);
    return p;
}

// ---- building helpers -----------------------------------------------------------------------

// A ragdoll limb: a kinematic body with its collider (off while riding) and, below a parent
// limb, a joint holding it there.
struct Limb {
    Transform* transform = nullptr;
    // Body and collider stay null in a figure built without physics; BallJoint and Hinge take a
    // null body as the sign to do nothing.
    Platform::Rigidbody* body = nullptr;
    Platform::Collider* collider = nullptr;
};

Platform::Rigidbody* LimbBody(GameObject* go, float mass) {
    auto* rb = go->AddComponent<Platform::Rigidbody>();
    rb->mass(mass);
    rb->drag(0.05f);
    rb->angularDrag(0.8f);
    // A kinematic body follows its animated transform and is not moved by forces, so the clips
    // keep control of the limb until the ragdoll is let go.
    rb->isKinematic(true);
    return rb;
}

const Platform::PhysicsMaterial kBodySurface{0.8f, 0.0f};

// A solid collider of the ragdoll, off while riding.
template <class C>
C* RagdollCollider(GameObject& go) {
    auto* collider = go.AddComponent<C>();
    collider->material(kBodySurface);
    collider->enabled(false);
    return collider;
}

// Puts the limb's node at the joint `from` and turns it so that its own y axis runs towards `to`;
// mesh and collider therefore sit half a length up that axis. The points are in the figure's frame
// but localPitch is relative to the parent limb. Both must describe the same direction, or the
// next limb will not start where this one ends.
Limb CapsuleLimb(Builder& b, Transform* parent, const char* name, const glm::vec3& from, const glm::vec3& to,
                 float localPitch, float radius, float mass, const MaterialPtr& material, bool physics) {
    Limb limb;
    limb.transform = b.Node(parent, name, from, {localPitch, 0.0f, 0.0f});
    const float length = YzLength(from, to);
    // The mesh is asked for one radius more than the joint distance, so neighbouring limbs overlap
    // and no gap opens when a joint bends. A forearm of 0.24 with radius 0.042 gets 0.282.
    Build::Part(limb.transform, "Mesh", MeshGenerators::Capsule(radius, length + radius, 12, 4), material,
           {0.0f, length * 0.5f, 0.0f});
    if (!physics) return limb;
    GameObject* go = limb.transform->gameObject();
    limb.body = LimbBody(go, mass);
    auto* capsule = RagdollCollider<Platform::CapsuleCollider>(*go);
    capsule->center({0.0f, length * 0.5f, 0.0f});
    capsule->radius(radius);
    // A capsule cannot be shorter than its two round ends together, so a very short limb would get
    // twice its radius. With the present points the joint distance is the larger value.
    capsule->height(std::max(length, radius * 2.0f));
    capsule->direction(Platform::CapsuleCollider::Y);
    limb.collider = capsule;
    return limb;
}

// Holds a limb to its parent: up to `twist` degrees either way about its own length, the y axis,
// and the same `swing` in both other directions. The two bodies must exist before the call.
// Without physics there are none, so BuildRider can call this in either case.
void BallJoint(const Limb& limb, const Limb& parent, float twist, float swing) {
    if (!limb.body || !parent.body) return;
    auto* joint = limb.transform->gameObject()->AddComponent<Platform::CharacterJoint>();
    joint->connectedBody(parent.body);
    joint->axis({0.0f, 1.0f, 0.0f});
    joint->swingAxis({1.0f, 0.0f, 0.0f});
    joint->lowTwistLimit(-twist);
    joint->highTwistLimit(twist);
    joint->swing1Limit(swing);
    joint->swing2Limit(swing);
}

// Used for elbows and knees. The limb turns about its x axis alone, the same axis as the pitches
// in the clips, by up to `range` degrees either way.
void Hinge(const Limb& limb, const Limb& parent, float range) {
    if (!limb.body || !parent.body) return;
    auto* joint = limb.transform->gameObject()->AddComponent<Platform::HingeJoint>();
    joint->connectedBody(parent.body);
    joint->axis({1.0f, 0.0f, 0.0f});
    joint->useLimits(true);
    joint->limits({-range, range});
}

// ---- the vehicle ----------------------------------------------------------------------------

void BuildVehicle(Builder& b, Transform* trick, std::string_view vehicle, bool physics) {
    Transform* bike = b.Node(trick, "Bike", {0.0f, 0.0f, 0.0f});
    Vehicles::Build(vehicle, bike);
    if (!physics) return;
    // A solid box around frame and wheels, on only once the rider has crashed.
    Transform* colliderObject = Build::Child(bike, "BikeCollider");
    // The point is given in the frame of the builder's root and turned into a world position, so
    // the offset of the trick pivot above the bike does not shift the box. With a height of 0.65
    // around 0.33 its underside is at 0.005, just above the road at 0.
    colliderObject->position(b.root()->TransformPoint({0.0f, 0.33f, 0.01f}));
    RagdollCollider<Platform::BoxCollider>(*colliderObject->gameObject())->size({0.12f, 0.65f, 1.5f});
}

// ---- the rider ------------------------------------------------------------------------------

struct RiderParts {
    Limb pelvis, spine, head;
    std::vector<Limb> limbs; // every limb, pelvis first
};

// Works outward from the pelvis, because each limb needs its parent's transform to hang from and
// its parent's body for the joint. Without physics the same shapes are made, but no bodies,
// colliders or joints.
RiderParts BuildRider(Builder& b, Transform* trick, const Palette& p, bool physics) {
    const Pose pose;
    RiderParts parts;
    Transform* rider = b.Node(trick, "Rider", {0.0f, 0.0f, 0.0f});

    Limb pelvis;
    pelvis.transform = b.Node(rider, "Pelvis", kPelvisPoint);
    Build::Part(pelvis.transform, "Mesh", MeshGenerators::Box({0.3f, 0.17f, 0.22f}), p.pants);
    if (physics) {
        // The pelvis gets a body but no joint of its own: it is the root of the ragdoll, and spine
        // and thighs are joined to it.
        pelvis.body = LimbBody(pelvis.transform->gameObject(), 4.0f);
        auto* box = RagdollCollider<Platform::BoxCollider>(*pelvis.transform->gameObject());
        box->size({0.3f, 0.16f, 0.22f});
        pelvis.collider = box;
    }
    parts.limbs.push_back(pelvis);

    Limb spine;
    // The node is at the lower end of the back, so the back bends from the pelvis. Mesh and
    // collider are moved up by half the length to match.
    spine.transform = b.Node(pelvis.transform, "Spine", kSpineBase, {pose.spine, 0.0f, 0.0f});
    Build::Part(spine.transform, "Mesh", MeshGenerators::Box({0.34f, kSpineLength, 0.2f}), p.jersey,
           {0.0f, kSpineLength * 0.5f, 0.0f});
    // The surface of the back is at -0.1 and the plate is centred at -0.101, so 0.006 of its 0.01
    // thickness stands out behind the jersey.
    Build::Part(spine.transform, "Number", MeshGenerators::Box({0.16f, 0.16f, 0.01f}), p.stripe,
           {0.0f, kSpineLength * 0.55f, -0.101f});
    if (physics) {
        spine.body = LimbBody(spine.transform->gameObject(), 4.0f);
        auto* box = RagdollCollider<Platform::BoxCollider>(*spine.transform->gameObject());
        box->center({0.0f, kSpineLength * 0.5f, 0.0f});
        box->size({0.34f, kSpineLength, 0.2f});
        spine.collider = box;
    }
    BallJoint(spine, pelvis, 20.0f, 30.0f);
    parts.limbs.push_back(spine);

    Limb head;
    head.transform = b.Node(spine.transform, "Head", SpineTop(), {pose.head, 0.0f, 0.0f});
    Build::Part(head.transform, "Neck", MeshGenerators::Cylinder(0.05f, 0.08f, 10), p.skin, {0.0f, 0.03f, 0.0f});
    Build::Part(head.transform, "Face", MeshGenerators::Sphere(0.13f, 16, 10), p.skin, {0.0f, 0.15f, 0.0f});
    Build::Part(head.transform, "Helmet", MeshGenerators::Sphere(0.155f, 18, 12), p.helmet, {0.0f, 0.18f, -0.015f},
           {}, {1.0f, 0.92f, 1.1f});
    // A second sphere around the helmet's centre, squeezed to 0.28 in width but a little larger in
    // height and depth. It comes to 0.145 against the helmet's 0.143 in height, so only a narrow
    // band shows over the middle.
    Build::Part(head.transform, "Stripe", MeshGenerators::Sphere(0.156f, 18, 12), p.stripe, {0.0f, 0.18f, -0.015f}, {},
           {0.28f, 0.93f, 1.11f});
    Build::Part(head.transform, "Visor", MeshGenerators::Box({0.22f, 0.07f, 0.04f}), p.visor, {0.0f, 0.15f, 0.12f});
    Build::Part(head.transform, "Peak", MeshGenerators::Box({0.24f, 0.02f, 0.1f}), p.helmet, {0.0f, 0.23f, 0.15f},
           {-12.0f, 0.0f, 0.0f});
    if (physics) {
        head.body = LimbBody(head.transform->gameObject(), 1.5f);
        auto* sphere = RagdollCollider<Platform::SphereCollider>(*head.transform->gameObject());
        // One sphere serves for neck, face and helmet together. It reaches from the neck joint at
        // 0 up to 0.32, about the top of the helmet.
        sphere->center({0.0f, 0.16f, 0.0f});
        sphere->radius(0.16f);
        head.collider = sphere;
    }
    BallJoint(head, spine, 40.0f, 35.0f);
    parts.limbs.push_back(head);

    const char* armNames[2] = {"ArmL", "ArmR"};
    const char* forearmNames[2] = {"ForearmL", "ForearmR"};
    const char* thighNames[2] = {"ThighL", "ThighR"};
    const char* shinNames[2] = {"ShinL", "ShinR"};
    for (int i = 0; i < 2; ++i) {
        // With the rider facing +z, left is at -x. The side changes only x, which lengths and
        // pitches leave out, so one Pose serves both sides.
        const float side = i == 0 ? -1.0f : 1.0f;
        const glm::vec3 shoulder = Side(Shoulder(), side);
        const glm::vec3 elbow = Side(kElbow, side);
        const glm::vec3 hand = Side(kHand, side);
        Limb arm = CapsuleLimb(b, spine.transform, armNames[i], shoulder, elbow, pose.arm, 0.05f, 0.7f, p.jersey, physics);
        BallJoint(arm, spine, 45.0f, 70.0f);
        Limb forearm =
            CapsuleLimb(b, arm.transform, forearmNames[i], elbow, hand, pose.forearm, 0.042f, 0.5f, p.skin, physics);
        // Gloves and shoes are parts fixed at the far end of the limb's y axis, not limbs with a
        // joint, so hands and feet do not bend.
        Build::Part(forearm.transform, "Glove", MeshGenerators::Sphere(0.05f, 10, 6), p.glove,
               {0.0f, YzLength(elbow, hand), 0.0f});
        Hinge(forearm, arm, 90.0f);

        const glm::vec3 hip = Side(kHip, side);
        const glm::vec3 knee = Side(kKnee, side);
        const glm::vec3 foot = Side(kFoot, side);
        Limb thigh = CapsuleLimb(b, pelvis.transform, thighNames[i], hip, knee, pose.thigh, 0.065f, 1.5f, p.pants, physics);
        BallJoint(thigh, pelvis, 30.0f, 60.0f);
        Limb shin = CapsuleLimb(b, thigh.transform, shinNames[i], knee, foot, pose.shin, 0.055f, 1.0f, p.pants, physics);
        // Pitches add up along the chain, so the shoe takes back both the thigh's and the shin's
        // and its sole lies level in the rest pose. When a clip bends the leg, the shoe tilts with
        // the shin.
        Build::Part(shin.transform, "Shoe", MeshGenerators::Box({0.09f, 0.07f, 0.16f}), p.shoe,
               {0.0f, YzLength(knee, foot) + 0.02f, 0.03f}, {-pose.thigh - pose.shin, 0.0f, 0.0f});
        Hinge(shin, thigh, 90.0f);

        parts.limbs.push_back(arm);
        parts.limbs.push_back(forearm);
        parts.limbs.push_back(thigh);
        parts.limbs.push_back(shin);
    }
    parts.pelvis = pelvis;
    parts.head = head;
    parts.spine = spine;
    return parts;
}

// ---- effects and label ----------------------------------------------------------------------

const Build::LabelLook kSpeedLabelLook{0.42f, Color::white, Color(0.08f, 0.1f, 0.25f), 0.12f};
// The most of the picture's height the speed takes, however near the shot comes.
constexpr float kSpeedLabelViewHeight = 0.05f;

Platform::ParticleSystem* BuildTrail(Transform* movingWidth) {
    auto* ps = Build::Child(movingWidth, "Trail", {0.0f, 0.06f, -0.85f})->gameObject()->AddComponent<Platform::ParticleSystem>();
    ps->main.duration = 1.0f;
    ps->main.loop = true;
    // The trail does not start by itself; Build hands it to the PlayerController.
    ps->main.playOnAwake = false;
    ps->main.startLifetime = {0.35f, 0.6f};
    ps->main.startSpeed = {1.5f, 3.0f};
    ps->main.startSize = {0.06f, 0.15f};
    ps->main.startColor = Color(1.0f, 0.9f, 0.4f, 1.0f);
    ps->main.gravityModifier = 0.3f;
    // In world space the particles stay where they were given off, so they fall behind the rider
    // instead of travelling along.
    ps->main.simulationSpace = Platform::ParticleSimulationSpace::World;
    // At 60 a second and at most 0.6 s of life about 36 particles exist at once, well under the
    // cap. A rate above 200 would reach it.
    ps->main.maxParticles = 120;
    ps->emission.rateOverTime = 60.0f;
    ps->shape.type = Platform::ParticleShapeType::Cone;
    ps->shape.angle = 20.0f;
    ps->shape.radius = 0.15f;
    ps->shape.rotation = {-15.0f, 180.0f, 0.0f}; // backward and a little up
    ps->colorOverLifetime.enabled = true;
    // The colour runs from white to orange while alpha falls from 1 to 0, so a particle has faded
    // out by the time its life ends.
    ps->colorOverLifetime.gradient = Platform::Gradient(
        {{Color(1.0f, 1.0f, 1.0f), 0.0f}, {Color(1.0f, 0.55f, 0.1f), 1.0f}}, {{1.0f, 0.0f}, {0.0f, 1.0f}});
    ps->material = std::make_shared<Platform::Material>("Particles/Additive", "RiderTrail");
    return ps;
}

constexpr glm::vec3 kItemTrailPosition{0.0f, 0.3f, -0.75f};

// ---- animation ------------------------------------------------------------------------------

using Clip = std::shared_ptr<Platform::AnimationClip>;
constexpr auto kSmooth = Platform::KeyInterpolation::Smooth;
constexpr auto kLinear = Platform::KeyInterpolation::Linear;
constexpr float kTrickLength = 0.8f;
constexpr float kAirPitch = -8.0f; // nose up in the air

// Nodes the clips turn besides the limbs. They must exist under the model at these paths, whether
// made by BuildFigure or by Vehicles::Build, or the tricks and wheels will not move.
const std::string kTrickPath(RiderTemplate::kTrick);
const std::string kWhipPath(RiderTemplate::kWhip);
const std::string kFrontWheelPath(RiderTemplate::kFrontWheel);
const std::string kRearWheelPath(RiderTemplate::kRearWheel);
const std::string kCrankPath(RiderTemplate::kCrank);

glm::vec3 Pitch(float x) { return {x, 0.0f, 0.0f}; }

// Turns both wheels and the crank together at a constant speed. `turns` should be a whole number
// in a looping clip: the end angle then looks like the start and the loop has no jump.
void SpinWheels(Platform::AnimationClip& clip, float length, float turns) {
    for (const std::string* path : {&kFrontWheelPath, &kRearWheelPath, &kCrankPath})
        clip.Rotation(*path, {{0.0f, Pitch(0.0f)}, {length * 0.5f, Pitch(180.0f * turns)}, {length, Pitch(360.0f * turns)}},
                      kLinear);
}

// A pitch that leaves `rest` for rest + delta through the middle of a clip and comes back.
void HoldPitch(Platform::AnimationClip& clip, const std::string& path, float length, float rest, float delta) {
    // The changed pitch is held from 0.3 to 0.7 of the length. In a trick of 0.8 s it is reached
    // at 0.24 s and left at 0.56 s, and the limb is back at rest when the clip ends.
    clip.Rotation(path, {{0.0f, Pitch(rest)},
                         {length * 0.3f, Pitch(rest + delta)},
                         {length * 0.7f, Pitch(rest + delta)},
                         {length, Pitch(rest)}},
                  kSmooth);
}

// Legs, arms and back held in one changed pose through the middle of a clip (a tuck, a lift).
void HoldLimbs(Platform::AnimationClip& clip, float length, float thighDelta, float shinDelta, float armDelta,
               float spineDelta) {
    // The changes are added to the rest pose, so they still apply after a limb point has been
    // moved. The spine is keyed here too, so a clip with its own movement of the back uses
    // PoseLimbs instead.
    const Pose pose;
    for (int i = 0; i < 2; ++i) {
        HoldPitch(clip, kThighPath[i], length, pose.thigh, thighDelta);
        HoldPitch(clip, kShinPath[i], length, pose.shin, shinDelta);
        HoldPitch(clip, kArmPath[i], length, pose.arm, armDelta);
    }
    HoldPitch(clip, kSpinePath, length, pose.spine, spineDelta);
}

// Legs and arms in one pose for the whole clip.
void PoseLimbs(Platform::AnimationClip& clip, float thighDelta = 0.0f, float shinDelta = 0.0f) {
    const Pose pose;
    for (int i = 0; i < 2; ++i) {
        // A single key holds its value through the whole clip. The spine is left out, so the
        // caller has to key it.
        clip.Rotation(kThighPath[i], {{0.0f, Pitch(pose.thigh + thighDelta)}});
        clip.Rotation(kShinPath[i], {{0.0f, Pitch(pose.shin + shinDelta)}});
        clip.Rotation(kArmPath[i], {{0.0f, Pitch(pose.arm)}});
    }
}

// Only the back moves, 2 degrees forward and back again. Trick and whip are keyed at 0 although
// they stand still, as the other clips key them too, so a blend out of a trick has a level angle
// to go to.
Clip IdleClip() {
    const Pose pose;
    auto clip = Platform::AnimationClip::Create(std::string(RiderAnimator::kIdle), 1.0f, true);
    clip->Rotation(kTrickPath, {{0.0f, Pitch(0.0f)}});
    clip->Rotation(kWhipPath, {{0.0f, Pitch(0.0f)}});
    clip->Rotation(kSpinePath, {{0.0f, Pitch(pose.spine)}, {0.5f, Pitch(pose.spine + 2.0f)}, {1.0f, Pitch(pose.spine)}},
                   kSmooth);
    PoseLimbs(*clip);
    return clip;
}

// One pedal stroke per second at speed 1 (kRideSpeed is 2 at the start speed).
Clip RideClip() {
    const Pose pose;
    auto clip = Platform::AnimationClip::Create(std::string(RiderAnimator::kRide), 1.0f, true);
    SpinWheels(*clip, 1.0f, 1.0f);
    clip->Rotation(kTrickPath, {{0.0f, Pitch(0.0f)}});
    clip->Rotation(kWhipPath, {{0.0f, Pitch(0.0f)}});
    for (int i = 0; i < 2; ++i) {
        // At a quarter of the stroke the left thigh is 12 degrees below its rest pitch and the
        // right one 12 above; both pass through rest at the half. Each shin turns 14 degrees
        // against its thigh, so in the figure's frame it changes by only 2 and stays nearly
        // parallel to itself.
        const float s = i == 0 ? 1.0f : -1.0f; // the legs in opposite phase
        clip->Rotation(kThighPath[i], {{0.0f, Pitch(pose.thigh)},
                                       {0.25f, Pitch(pose.thigh - 12.0f * s)},
                                       {0.5f, Pitch(pose.thigh)},
                                       {0.75f, Pitch(pose.thigh + 12.0f * s)},
                                       {1.0f, Pitch(pose.thigh)}},
                       kSmooth);
        clip->Rotation(kShinPath[i], {{0.0f, Pitch(pose.shin)},
                                      {0.25f, Pitch(pose.shin + 14.0f * s)},
                                      {0.5f, Pitch(pose.shin)},
                                      {0.75f, Pitch(pose.shin - 14.0f * s)},
                                      {1.0f, Pitch(pose.shin)}},
                       kSmooth);
        clip->Rotation(kArmPath[i], {{0.0f, Pitch(pose.arm)}});
    }
    // The back dips twice in a stroke, once for each leg. First and last keys are equal, so the
    // loop joins up.
    clip->Rotation(kSpinePath, {{0.0f, Pitch(pose.spine)},
                                {0.25f, Pitch(pose.spine + 2.5f)},
                                {0.5f, Pitch(pose.spine)},
                                {0.75f, Pitch(pose.spine + 2.5f)},
                                {1.0f, Pitch(pose.spine)}},
                   kSmooth);
    return clip;
}

// Holds one pose while wheels and crank go on turning. The tricks begin and end at this same
// kAirPitch, so blending between them and this clip does not tip the bike.
Clip AirClip() {
    const Pose pose;
    auto clip = Platform::AnimationClip::Create(std::string(RiderAnimator::kInAir), 1.0f, true);
    SpinWheels(*clip, 1.0f, 1.0f);
    clip->Rotation(kTrickPath, {{0.0f, Pitch(kAirPitch)}});
    clip->Rotation(kWhipPath, {{0.0f, Pitch(0.0f)}});
    clip->Rotation(kSpinePath, {{0.0f, Pitch(pose.spine - 5.0f)}});
    PoseLimbs(*clip, -8.0f, 10.0f);
    return clip;
}

// Makes the clip for one name from kTricks: a movement of the trick or whip node with a limb pose
// to suit. Each ends at an angle that looks like kAirPitch, since the controller leads back to
// kInAir. A name without a branch of its own falls through to the last one, so a trick added to
// kTricks needs a branch here or it plays as the barrel roll.
Clip TrickClip(std::string_view name) {
    const float L = kTrickLength;
    auto clip = Platform::AnimationClip::Create(std::string(name), L, false);
    SpinWheels(*clip, L, 1.0f);
    const glm::vec3 rest = Pitch(kAirPitch);
    clip->Rotation(kWhipPath, {{0.0f, Pitch(0.0f)}});
    // The key times are 0.15 s and 0.6 s for a trick of 0.8 s and stretch with kTrickLength. The
    // pitch runs -8, -58, -318, -368, and -368 looks the same as -8. The angles must be
    // interpolated as plain numbers: the shortest way from -58 to -318 is 100 degrees in the
    // opposite direction.
    if (name == RiderAnimator::kFlip) {
        // A back flip: nose up and over, tucked.
        clip->Rotation(kTrickPath, {{0.0f, rest},
                                    {0.15f * L / 0.8f, Pitch(kAirPitch - 50.0f)},
                                    {0.6f * L / 0.8f, Pitch(kAirPitch - 310.0f)},
                                    {L, Pitch(kAirPitch - 360.0f)}},
                       kSmooth);
        HoldLimbs(*clip, L, -30.0f, 25.0f, -10.0f, 12.0f);
    } else if (name == RiderAnimator::kLeftBend) {
        // The bike laid over to the left, the rider bending against it.
        clip->Rotation(kTrickPath, {{0.0f, rest},
                                    {0.25f * L, {kAirPitch, -15.0f, 55.0f}},
                                    {0.65f * L, {kAirPitch, -15.0f, 55.0f}},
                                    {L, rest}},
                       kSmooth);
        // The back turns 30 degrees about z, against the bike's 55, with keys at the same moments,
        // 0.2 s and 0.52 s, so rider and bike move as one.
        const Pose pose;
        clip->Rotation(kSpinePath, {{0.0f, Pitch(pose.spine)},
                                    {0.25f * L, {pose.spine - 10.0f, 0.0f, -30.0f}},
                                    {0.65f * L, {pose.spine - 10.0f, 0.0f, -30.0f}},
                                    {L, Pitch(pose.spine)}},
                       kSmooth);
        // PoseLimbs rather than HoldLimbs, which would key the spine a second time.
        PoseLimbs(*clip);
    } else if (name == RiderAnimator::kFlipspin) {
        // A back flip with a full turn about the vertical.
        clip->Rotation(kTrickPath, {{0.0f, rest},
                                    {0.5f * L, {kAirPitch - 180.0f, 180.0f, 0.0f}},
                                    {L, {kAirPitch - 360.0f, 360.0f, 0.0f}}},
                       kSmooth);
        HoldLimbs(*clip, L, -25.0f, 20.0f, -5.0f, 10.0f);
    } else if (name == RiderAnimator::kAnim360) {
        // A flat spin.
        clip->Rotation(kTrickPath, {{0.0f, rest}, {0.5f * L, {kAirPitch, 180.0f, 0.0f}}, {L, {kAirPitch, 360.0f, 0.0f}}},
                       kSmooth);
        HoldLimbs(*clip, L, -10.0f, 10.0f, 0.0f, -5.0f);
    } else if (name == RiderAnimator::kTailwip) {
        // The frame whipped once around the head tube under the rider, who holds the bars
        // and lifts the legs out of the way.
        clip->Rotation(kTrickPath, {{0.0f, rest}, {0.5f * L, Pitch(kAirPitch - 8.0f)}, {L, rest}}, kSmooth);
        // The frame waits until 0.08 s, is half way round at 0.4 s and all the way at 0.68 s, then
        // stands at 360 until the end. It is thus back in line before the blend to the air pose
        // begins.
        clip->Rotation(kWhipPath, {{0.0f, Pitch(0.0f)},
                                   {0.1f * L, Pitch(0.0f)},
                                   {0.5f * L, {0.0f, 180.0f, 0.0f}},
                                   {0.85f * L, {0.0f, 360.0f, 0.0f}},
                                   {L, {0.0f, 360.0f, 0.0f}}},
                       kSmooth);
        HoldLimbs(*clip, L, -50.0f, 40.0f, 10.0f, -8.0f);
    } else { // kAir360
        // A barrel roll.
        clip->Rotation(kTrickPath, {{0.0f, rest}, {0.5f * L, {kAirPitch, 0.0f, 180.0f}}, {L, {kAirPitch, 0.0f, 360.0f}}},
                       kSmooth);
        HoldLimbs(*clip, L, -15.0f, 15.0f, -20.0f, 5.0f);
    }
    return clip;
}

Platform::AnimatorControllerPtr BuildController() {
    using namespace RiderAnimator;
    Platform::AnimatorControllerBuilder b("Rider");
    // Ride, air and trick names serve both as triggers and as states. The ride speed starts at
    // kRideAnimationSpeed, so the pedalling has a sensible rate before anything sets it.
    b.Trigger(kRide).Trigger(kInAir).Trigger(kOnGround).Float(kRideSpeed, RiderRules::kRideAnimationSpeed);
    for (std::string_view trick : kTricks) b.Trigger(trick);

    b.State(kIdle, IdleClip());
    b.State(kRide, RideClip()).SpeedParameter(kRideSpeed);
    b.State(kInAir, AirClip());
    for (std::string_view trick : kTricks) b.State(trick, TrickClip(trick));

    b.Transition(kIdle, kRide).If(kRide).Duration(0.2f);
    // Every trigger is used up wherever it comes, so none lingers for a later state.
    b.AnyState(kInAir).If(kInAir).Duration(0.1f);
    // This leads out of a trick as well, so a landing cuts the trick short and the clip need not
    // reach its end.
    b.AnyState(kRide).If(kOnGround).Duration(0.15f);
    for (std::string_view trick : kTricks) {
        // A trick starts from the air state alone, so one trick does not lead straight into
        // another. An exit time of 1 lets the clip play through before it goes back to the air
        // pose.
        b.Transition(kInAir, trick).If(trick).Duration(0.08f);
        b.Transition(trick, kInAir).ExitTime(1.0f).Duration(0.15f);
    }
    return b.Build();
}

} // namespace

// ---- the template ---------------------------------------------------------------------------

Platform::AnimatorControllerPtr RiderTemplate::Controller() {
    // Built on the first call and shared from then on. The clips depend on the fixed limb points
    // and not on outfit or vehicle, so one controller serves both the showcase and the game model.
    static const Platform::AnimatorControllerPtr controller = BuildController();
    return controller;
}

// Bike and rider hang together under the trick node, so a flip turns them as one about
// kTrickPivot. The animator must sit on `model`, because the clip paths start there. Accessories
// come last, since they are fastened to the finished head, spine and pelvis.
void RiderTemplate::BuildFigure(Transform* model, const RiderLook& look, bool physics) {
    Builder b(model);
    Transform* trick = b.Node(model, "Trick", kTrickPivot);
    BuildVehicle(b, trick, look.vehicle, physics);
    const RiderParts rider = BuildRider(b, trick, MakePalette(Outfits::Find(look.outfit)), physics);
    Outfits::Dress(Outfits::Find(look.outfit).accessory, rider.head.transform, rider.spine.transform, rider.pelvis.transform);
}

// A figure for display: no bodies, colliders or joints. The trigger takes it from idle into the
// ride clip, and as nothing here sets the ride speed, it pedals at the controller's starting
// value.
void RiderTemplate::BuildShowcase(GameObject& root) {
    Transform* model = Build::Child(root.transform(), "Model");
    BuildFigure(model, RiderLook::Equipped(), false);
    model->gameObject()->AddComponent<Platform::Animator>(Controller())->SetTrigger(RiderAnimator::kRide);
}

// What is equipped is read at the moment of building, so a model made earlier keeps its old look
// until a new one is built. The root itself is the model here, so the animator goes on it
// directly.
void RiderTemplate::BuildModel(GameObject& root) {
    BuildFigure(root.transform(), RiderLook::Equipped(), true);
    root.AddComponent<Platform::Animator>(Controller());
}

void RiderTemplate::BuildItemTrail(GameObject& root) {
    auto* ps = root.AddComponent<Platform::ParticleSystem>();
    Trails::Configure(*ps, Trails::Find(RiderLook::Equipped().trail));
    // Set after Configure, so this position holds whatever the trail's own settings put there.
    ps->shape.position = kItemTrailPosition;  // behind the rear wheel
}

// Nests MovingWidth, AutoLean and ManualLean under the root, so each can be moved without
// disturbing those above it. Hitbox, speed label, shadow and trails hang on MovingWidth, outside
// both lean nodes, so a lean tilts the model and nothing else.
void RiderTemplate::Build(GameObject& root) {
    Transform* rootTransform = root.transform();
    Builder b(rootTransform);
    root.tag(Tags::kPlayer);

    auto* walker = root.AddComponent<Platform::BezierWalker>();
    walker->travelMode(Platform::TravelMode::Stop);
    walker->lookForward = true;
    walker->fixedSteps = true;
    auto* body = root.AddComponent<Platform::Rigidbody>();
    body->mass(8.0f);
    body->drag(0.05f);
    body->angularDrag(0.5f);
    body->useGravity(false);
    // The walker moves the root along the track, so the body is kinematic and without gravity;
    // forces would otherwise pull the rider off the path.
    body->isKinematic(true);

    Transform* movingWidth = b.Node(rootTransform, "MovingWidth", {0.0f, 0.0f, 0.0f});

    GameObject* hitbox = Build::Child(movingWidth, "Hitbox")->gameObject();
    // The trigger sits on this child and not on the root, so the child carries the player tag as
    // well, and a check of the touched object itself finds it.
    hitbox->tag(Tags::kPlayer);
    auto* trigger = Build::TriggerBox(*hitbox, LevelGeometry::kHitboxCenter, LevelGeometry::kHitboxSize);

    GameObject* canvas = Build::Child(movingWidth, "SpeedCanvas", {0.0f, 2.25f, 0.0f})->gameObject();
    auto* text = Build::Label(canvas->transform(), "SpeedText", {}, kSpeedLabelLook);
    text->text("0 mph");
    // Readable from any shot, over the gates' panels and under their and the switches' labels.
    text->faceCamera(true);
    text->sortingOrder(Build::kSpeedDrawOrder);
    text->maxViewShare({0.0f, kSpeedLabelViewHeight});
    canvas->AddComponent<LabelGivesWay>()->label = Platform::Ref<Platform::TextLabel3D>(text);

    GameObject* shadow = Build::Child(movingWidth, "Shadow")->gameObject();
    shadow->AddComponent<Platform::BlobShadow>()->size = {0.6f, 1.6f};
    shadow->AddComponent<GroundShadow>();

    Platform::ParticleSystem* trail = BuildTrail(movingWidth);

    Transform* autoLean = b.Node(movingWidth, "AutoLean", {0.0f, 0.0f, 0.0f});
    Transform* manualLean = b.Node(autoLean, "ManualLean", {0.0f, 0.0f, 0.0f});
    auto* ragdoll = root.AddComponent<Ragdoll>();
    // The ragdoll has no limbs yet at this point. They come with the model, which is why
    // RiderItems is given the ragdoll further down.
    ragdoll->m_enabledByDefault = false;

    auto* player = root.AddComponent<PlayerController>();
    player->walker(walker);
    player->movingWidth(movingWidth);
    player->canvas(canvas);
    player->speedText(text);
    player->rb(body);
    player->collider(trigger);
    player->ragdoll(ragdoll);
    player->autoLeanTransform(autoLean);
    player->manualLeanTransform(manualLean);
    player->particleSystem(trail);
    // The model, its ragdoll's limbs and the trail, in what the save has equipped.
    auto* items = root.AddComponent<RiderItems>();
    items->m_modelTemplate = std::string(kModelTemplate);
    items->m_trailTemplate = std::string(kItemTrailTemplate);
    items->m_modelParent = manualLean;
    items->m_trailParent = movingWidth;
    items->m_player = player;
    items->m_ragdoll = ragdoll;
    // Called last, once the parents, the player and the ragdoll are set. The model and trail are
    // named by template, so those two must be registered before a rider is built.
    items->Dress();
}

// Only the building functions are stored here. Nothing is made, and no equipment is read, until a
// template is asked for.
void RiderTemplate::Register() {
    Platform::Templates::Register(std::string(kName), &RiderTemplate::Build);
    Platform::Templates::Register(std::string(kShowcaseName), &RiderTemplate::BuildShowcase);
    Platform::Templates::Register(std::string(kModelTemplate), &RiderTemplate::BuildModel);
    Platform::Templates::Register(std::string(kItemTrailTemplate), &RiderTemplate::BuildItemTrail);
}

void RegisterRiderTemplate() { RiderTemplate::Register(); }

} // namespace Brindo
