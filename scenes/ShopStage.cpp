/*
 * Builds the shop preview as one switched-off object and hands back the container that steers it,
 * the picture it is drawn into and the sparkle effect. Build makes the character's stand first,
 * then for each category a turntable, an item parent and a camera placement, stored at the
 * category's own index. The camera follows and starts at the first placement. The layer is set
 * last, because that step reaches only objects that already exist and the camera draws nothing off
 * that layer.
 */
#include "scenes/ShopStage.h"

#include <string>

#include "data/CatalogueRecords.h"
#include "data/GameAssets.h"
#include "data/ShopPreviewContainer.h"
#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/math/LayerMask.h"
#include "platform/mesh/MeshGenerators.h"
#include "platform/particles/ParticleSystem.h"
#include "scenes/Build.h"
#include "scenes/RiderTemplate.h"
#include "ui/menus/shop/ShopPanel.h"
#include "ui/menus/shop/ShopPreviewCharacter.h"

namespace Brindo {
namespace {

using Platform::Color;
using Platform::GameObject;
using Platform::MeshGenerators;
using Platform::Transform;

constexpr glm::vec3 kStagePosition{0.0f, -400.0f, 0.0f};
constexpr Color kBackdrop{0.80f, 0.88f, 0.98f};
constexpr Color kFloor{0.70f, 0.80f, 0.95f};
constexpr Color kPedestal{0.98f, 0.97f, 0.94f};
constexpr Color kPedestalRing{1.0f, 0.80f, 0.25f};
constexpr float kFieldOfView = 32.0f;
constexpr float kFloorRadius = 14.0f;
constexpr float kFarClip = 24.0f;
// The camera from the front and a little to the right, above the stand.
constexpr glm::vec3 kCharacterView{3.9f, 1.7f, 2.6f};
constexpr glm::vec3 kCharacterLook{0.0f, 0.8f, 0.0f};
constexpr glm::vec3 kItemView{3.6f, 1.5f, 2.3f};
constexpr glm::vec3 kItemLook{0.0f, 0.55f, 0.0f};
constexpr glm::vec3 kEffectView{0.0f, 1.3f, 4.2f};
constexpr glm::vec3 kEffectLook{0.0f, 0.7f, 0.0f};
// A camera sees no further than its own floor: the next stand's floor is out of its reach.
static_assert(ShopStage::kStandSpacing > kFloorRadius + kFarClip + 5.0f);

// The cylinders are centred on their height, so a pedestal 0.16 high placed at -0.08 has its top
// at y = 0, the level of the turntables. The floor's top lies at -0.15, just above the pedestal's
// foot at -0.16, so no gap shows between them.
void Pedestal(Transform* at) {
    Build::Part(at, "Floor", MeshGenerators::Cylinder(kFloorRadius, 0.1f, 48), Build::Lit("Stage", kFloor, 0.1f, 0.1f),
                {0.0f, -0.2f, 0.0f});
    Build::Part(at, "Pedestal", MeshGenerators::Cylinder(1.1f, 0.16f, 40), Build::Lit("Stage", kPedestal, 0.3f, 0.3f),
                {0.0f, -0.08f, 0.0f});
    Build::Part(at, "Ring", MeshGenerators::Torus(1.1f, 0.04f, 40, 8), Build::Lit("Stage", kPedestalRing, 0.8f, 0.6f),
                {0.0f, 0.0f, 0.0f});
}

// View and look are both offsets from the centre, so the centre drops out of the direction:
// (centre + look) - (centre + view) = look - view. One pair therefore frames a stand at x = 120
// just as it does one at 0.
Transform* Placement(Transform* stage, const std::string& name, glm::vec3 centre, glm::vec3 view, glm::vec3 look) {
    Transform* t = Build::Child(stage, name, centre + view);
    t->rotation(Transform::LookRotation(look - view));
    return t;
}

// One burst of 50 at time 0 and no steady emission; the limit of 60 leaves room for the whole
// burst. It neither loops nor starts by itself, so whoever holds the returned system has to play
// it.
Platform::ParticleSystem* EquipSparkles(Transform* parent) {
    auto* ps = Build::Child(parent, "EquipSparkles", {0.0f, 0.9f, 0.0f})->gameObject()->AddComponent<Platform::ParticleSystem>();
    ps->main.duration = 0.3f;
    ps->main.loop = false;
    ps->main.playOnAwake = false;
    ps->main.startLifetime = {0.5f, 0.9f};
    ps->main.startSpeed = {1.5f, 3.0f};
    ps->main.startSize = {0.08f, 0.16f};
    ps->main.startColor = Color(1.0f, 0.85f, 0.3f);
    ps->main.gravityModifier = 0.2f;
    ps->main.simulationSpace = Platform::ParticleSimulationSpace::World;
    ps->main.maxParticles = 60;
    ps->emission.rateOverTime = 0.0f;
    ps->emission.bursts = {Platform::ParticleBurst{0.0f, 50, 1, 0.01f}};
    ps->shape.type = Platform::ParticleShapeType::Sphere;
    ps->shape.radius = 0.6f;
    ps->material = std::make_shared<Platform::Material>("Particles/Additive", "EquipSparkles");
    return ps;
}

// Goes down the whole tree, since the layer is set on one object at a time.
void SetLayer(GameObject* object) {
    object->layer(ShopStage::kLayer);
    for (Transform* child : object->transform()->children()) SetLayer(child->gameObject());
}

} // namespace

ShopStage::Parts ShopStage::Build(const GameAssets& assets) {
    GameObject* root = GameObject::Create("ShopStage");
    root->SetActive(false);
    Transform* stage = root->transform();
    stage->position(kStagePosition);
    auto* container = root->AddComponent<ShopPreviewContainer>();
    container->camTweenDuration = kCamTweenDuration;

    // The character stands where the first stand would.
    Transform* character = Build::Child(stage, "Character");
    Pedestal(character);
    Transform* turntable = Build::Child(character, "Turntable");
    auto* showcase = turntable->gameObject()->AddComponent<Scene::MainScene::UI::ShopPreviewCharacter>();
    showcase->m_characterTemplate = std::string(RiderTemplate::kShowcaseName);
    container->charaPreviewRotTfm = turntable;
    // Under the character rather than its turntable, so the burst's origin doesn't turn with the
    // figure.
    Platform::ParticleSystem* sparkles = EquipSparkles(character);

    const auto& categories = assets.unlockableContentInfoArray;
    for (size_t i = 0; i < categories.size(); ++i) {
        const bool worn = categories[i].unlockableContentInstantiationType == UnlockableContentInstantiationType::ON_CHARACTER;
        // Worn items are shown at the character's own spot and need no pedestal of their own. The
        // index counts worn categories too: category 2, if not worn, stands at x = 120 whatever
        // comes before it.
        const glm::vec3 centre = worn ? glm::vec3(0.0f) : glm::vec3(kStandSpacing * float(i), 0.0f, 0.0f);
        Transform* stand = Build::Child(stage, "Stand" + std::to_string(i), centre);
        if (!worn) Pedestal(stand);
        Transform* rot = Build::Child(stand, "Turntable");
        Transform* parent = Build::Child(rot, "Items");
        parent->gameObject()->SetActive(false);
        // Filled for worn categories as well, so index i means the same category here, in the
        // turntables and in the camera placements.
        container->notOnCharacterItemPreviewParentArray.emplace_back(parent);
        container->notOnCharacterItemPreviewRotTfmArray.emplace_back(rot);
        const bool effect = categories[i].unlockableContentInstantiationType == UnlockableContentInstantiationType::FX;
        const glm::vec3 view = worn ? kCharacterView : effect ? kEffectView : kItemView;
        const glm::vec3 look = worn ? kCharacterLook : effect ? kEffectLook : kItemLook;
        container->camTargetTfmArray.emplace_back(Placement(stage, "CameraAt" + std::to_string(i), centre, view, look));
    }

    Transform* cameraTfm = Build::Child(stage, "PreviewCamera");
    auto* camera = cameraTfm->gameObject()->AddComponent<Platform::Camera>();
    camera->fieldOfView(kFieldOfView);
    camera->nearClipPlane(0.1f);
    camera->farClipPlane(kFarClip);  // the other stands stay out of the picture
    camera->clearFlags(Platform::CameraClearFlags::SolidColor);
    camera->backgroundColor(kBackdrop);
    camera->cullingMask(Platform::LayerMask::Of(kLayer));
    camera->depth(-10.0f);  // before the main camera
    Parts parts;
    parts.picture = Platform::RenderTarget::Create("ShopPreview", kPreviewSide, kPreviewSide);
    camera->targetTexture(parts.picture);
    container->previewCameraTfm = cameraTfm;
    // Without categories there is no placement to start from, and the camera stays at the stage's
    // origin.
    if (!container->camTargetTfmArray.empty()) {
        const Transform* first = container->camTargetTfmArray.front().get();
        cameraTfm->SetPositionAndRotation(first->position(), first->rotation());
    }
    SetLayer(root);
    parts.container = container;
    parts.equipEffect = sparkles;
    return parts;
}

} // namespace Brindo
