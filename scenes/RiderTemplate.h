#pragma once
#include <string_view>

#include "platform/animation/AnimatorController.h"

namespace Platform {
class GameObject;
class Transform;
}

namespace Brindo {

struct RiderLook;

// The rider on its vehicle, template "Rider", in the items equipped in the save: the root
// carries the PlayerController, its walker, its kinematic body and the ragdoll switch;
// below it the sideways offset, the two lean transforms, the animated model (vehicle and
// rider with ragdoll limbs), the speed label, the shadow, the fever's trail effect and the
// equipped trail.
class RiderTemplate {
public:
    static constexpr std::string_view kName = "Rider";
    // The rider alone, pedalling, without physics or gameplay: the shop's preview character.
    static constexpr std::string_view kShowcaseName = "RiderShowcase";

    // The animated model with the ragdoll's limbs, and the looping trail, each for what the
    // save has equipped (the rider's items put them on).
    static constexpr std::string_view kModelTemplate = "RiderModel";
    static constexpr std::string_view kItemTrailTemplate = "RiderItemTrail";

    // The animated figure under `model`: its Trick with the vehicle and the rider in the
    // outfit, with the ragdoll's bodies, colliders and joints when `physics`.
    static void BuildFigure(Platform::Transform* model, const RiderLook& look, bool physics);
    static void BuildShowcase(Platform::GameObject& root);
    static void BuildModel(Platform::GameObject& root);
    static void BuildItemTrail(Platform::GameObject& root);

    // Paths below the root.
    static constexpr std::string_view kMovingWidth = "MovingWidth";
    static constexpr std::string_view kHitbox = "MovingWidth/Hitbox";
    static constexpr std::string_view kCanvas = "MovingWidth/SpeedCanvas";
    static constexpr std::string_view kAutoLean = "MovingWidth/AutoLean";
    static constexpr std::string_view kManualLean = "MovingWidth/AutoLean/ManualLean";
    static constexpr std::string_view kModel = "MovingWidth/AutoLean/ManualLean/Model";
    static constexpr std::string_view kTrail = "MovingWidth/Trail";
    static constexpr std::string_view kItemTrail = "MovingWidth/ItemTrail";

    // Paths below the model (the animator's object).
    static constexpr std::string_view kTrick = "Trick";
    static constexpr std::string_view kBike = "Trick/Bike";
    static constexpr std::string_view kBikeCollider = "Trick/Bike/BikeCollider";
    static constexpr std::string_view kHeadTube = "Trick/Bike/HeadTube";
    static constexpr std::string_view kFork = "Trick/Bike/HeadTube/Fork";
    static constexpr std::string_view kWhip = "Trick/Bike/HeadTube/Whip";
    static constexpr std::string_view kFrontWheel = "Trick/Bike/HeadTube/Fork/FrontWheel";
    static constexpr std::string_view kRearWheel = "Trick/Bike/HeadTube/Whip/RearWheel";
    static constexpr std::string_view kCrank = "Trick/Bike/HeadTube/Whip/Crank";
    static constexpr std::string_view kPelvis = "Trick/Rider/Pelvis";
    static constexpr std::string_view kSpine = "Trick/Rider/Pelvis/Spine";
    static constexpr std::string_view kHead = "Trick/Rider/Pelvis/Spine/Head";

    // Registers the template.
    static void Register();
    // Builds the rider under `root`.
    static void Build(Platform::GameObject& root);
    // The rider's animator controller (the names in RiderAnimator): triggers ride, in air, on
    // ground and the six tricks, the float ride speed; states idle, ride, in air and the
    // tricks on the base layer.
    // Built once and shared.
    static Platform::AnimatorControllerPtr Controller();
};

// Registration for the scene setup.
void RegisterRiderTemplate();

} // namespace Brindo
