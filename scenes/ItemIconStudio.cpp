/*
 * Builds a small studio of item models and gives each model a camera aimed at one square cell of a
 * shared picture. Build counts the items to size the grid, then places, freezes where needed,
 * layers and films them one by one, registering a sprite for the cell as it goes. The cameras are
 * left off and handed to the shutter, which turns them on later. The random state is put back at
 * the end, so the studio leaves no trace in it.
 */
#include "scenes/ItemIconStudio.h"

#include <cmath>
#include <string>

#include "data/CatalogueRecords.h"
#include "data/GameAssets.h"
#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Templates.h"
#include "platform/math/LayerMask.h"
#include "platform/mesh/Material.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/sprites/SpriteAtlas.h"
#include "platform/tween/Tweens.h"
#include "scenes/Build.h"
#include "scenes/ItemIconShutter.h"
#include "scenes/items/Trails.h"

namespace Brindo {
namespace {

using Platform::GameObject;
using Platform::Transform;

constexpr glm::vec3 kStudioPosition{0.0f, -900.0f, 0.0f};
// A camera's far plane ends 10 units past the point it looks at, so a neighbour 30 units away
// stays out of the picture.
constexpr float kItemSpacing = 30.0f;
constexpr int kSwooshSteps = 30;
// The icon's swoosh is short, so its first motes are still there at the end, and thick.
constexpr float kIconSwooshDuration = 0.55f;
constexpr float kIconRateFactor = 4.0f;
constexpr float kIconSizeFactor = 1.8f;

// How an icon frames its model: the point looked at, the direction the camera stands in
// from it, and half the height shown.
struct Framing {
    // `look` is relative to the item's spot. `from` needn't have length 1, since Build normalizes
    // it before use, but it can't be zero.
    glm::vec3 look;
    glm::vec3 from;
    float halfHeight;
};

Framing FramingOf(UnlockableContentInstantiationType kind) {
    switch (kind) {
    case UnlockableContentInstantiationType::ON_CHARACTER: return {{0.0f, 1.28f, 0.0f}, {0.65f, 0.25f, 1.0f}, 0.5f};
    case UnlockableContentInstantiationType::FREE_ITEM: return {{0.0f, 0.62f, 0.03f}, {1.0f, 0.35f, 0.45f}, 0.7f};
    case UnlockableContentInstantiationType::FX: return {{0.0f, 0.7f, 0.0f}, {0.0f, 0.45f, 1.0f}, 1.4f};
    }
    // Reached for a kind outside the cases above: a plain front view 2 units high.
    return {{0.0f, 0.6f, 0.0f}, {0.0f, 0.0f, 1.0f}, 1.0f};
}

// Goes down the whole tree, because the icon cameras draw by layer and a child left on another
// layer would be absent from the picture.
void SetLayer(GameObject* object) {
    object->layer(ItemIconStudio::kLayer);
    for (Transform* child : object->transform()->children()) SetLayer(child->gameObject());
}

// A trail's swoosh run to its end in one go, then held still for its picture.
void Freeze(GameObject& swoosh) {
    auto* ps = swoosh.GetComponent<Platform::ParticleSystem>();
    if (!ps) return;
    // A tween still running on the swoosh would fight the positions set by hand below.
    Platform::Tweens::Kill(swoosh.transform());
    // Rate and limit grow by the same factor; with the old limit the denser stream would be cut
    // off early.
    ps->emission.rateOverTime *= kIconRateFactor;
    ps->main.maxParticles = int(float(ps->main.maxParticles) * kIconRateFactor);
    ps->main.startSize = Platform::ParticleRange(ps->main.startSize.min * kIconSizeFactor, ps->main.startSize.max * kIconSizeFactor);
    // Added light would leave the clear picture see-through: the icon's motes are blended.
    if (ps->material && ps->material->shader().find("Additive") != std::string::npos) {
        // The template's other users may share this material, so the shader is changed on a copy.
        ps->material = std::make_shared<Platform::Material>(*ps->material);
        ps->material->shader("Particles/Alpha");
    }
    ps->Play();
    const float dt = kIconSwooshDuration / float(kSwooshSteps);
    // Both ends are included, so there are 31 steps of about 0.018 s. The emitter moves before
    // each step, which spreads the motes along the path from 0 to 1.
    for (int i = 0; i <= kSwooshSteps; ++i) {
        swoosh.transform()->localPosition(Trails::SwooshPoint(float(i) / float(kSwooshSteps)));
        ps->Step(dt);
    }
    ps->Pause();
}

} // namespace

ItemIconStudio::Result ItemIconStudio::Build(const GameAssets& assets) {
    int count = 0;
    for (const UnlockableContentInfo& category : assets.unlockableContentInfoArray)
        count += int(category.unlockableContentArray.size());
    // The smallest square grid that holds all items: 10 items give a root of 3.16, so 4 columns
    // and a picture of 512 by 512 pixels. With no items the grid is still one cell, never a
    // zero-sized picture.
    const int columns = std::max(1, int(std::ceil(std::sqrt(float(count)))));
    Result result;
    result.picture = Platform::RenderTarget::Create("ItemIcons", columns * kCell, columns * kCell);
    GameObject* studio = GameObject::Create("ItemIconStudio");
    studio->transform()->position(kStudioPosition);
    result.studio = studio;
    auto* shutter = studio->AddComponent<ItemIconShutter>();

    // The swooshes draw numbers aside: the game's own sequence stays as it was.
    const Platform::Random::State random = Platform::Random::state();
    int cell = 0;
    for (const UnlockableContentInfo& category : assets.unlockableContentInfoArray) {
        const Framing framing = FramingOf(category.unlockableContentInstantiationType);
        for (const UnlockableContent& item : category.unlockableContentArray) {
            const int column = cell % columns, row = cell / columns;
            // The cell is counted before the model is made, so an item whose template is missing
            // leaves its cell unused and the later items keep their places.
            ++cell;
            Transform* spot = Build::Child(studio->transform(), item.contentToLoad, {kItemSpacing * float(cell), 0.0f, 0.0f});
            GameObject* model = Platform::Templates::Instantiate(item.contentToLoad, spot);
            if (!model) continue;
            if (category.unlockableContentInstantiationType == UnlockableContentInstantiationType::FX) Freeze(*model);
            // Done once the model is complete and hangs under the spot, so that all its parts are
            // reached.
            SetLayer(spot->gameObject());

            // The camera stands 10 units off, and its planes at 1 and 20 take in the model from 9
            // units before the look point to 10 behind it.
            Transform* eye = Build::Child(spot, "Camera", framing.look + glm::normalize(framing.from) * 10.0f);
            eye->rotation(Transform::LookRotation(-framing.from));
            auto* camera = eye->gameObject()->AddComponent<Platform::Camera>();
            camera->orthographic(true);
            camera->orthographicSize(framing.halfHeight);
            camera->aspect(1.0f);
            camera->nearClipPlane(1.0f);
            camera->farClipPlane(20.0f);
            camera->clearFlags(Platform::CameraClearFlags::SolidColor);
            // Zero alpha keeps the icon's background see-through.
            camera->backgroundColor(Platform::Color(0.0f, 0.0f, 0.0f, 0.0f));
            camera->cullingMask(Platform::LayerMask::Of(kLayer));
            camera->depth(-20.0f);
            camera->targetTexture(result.picture);
            camera->enabled(false);
            shutter->m_cameras.emplace_back(camera);
            const float step = 1.0f / float(columns);
            // The viewport is given in fractions of the picture, the sprite below in pixels, and
            // both must name the same cell. With 4 columns, column 2 starts at 0.5, which is pixel
            // 256.
            camera->rect(Platform::Rect(float(column) * step, float(row) * step, step, step));

            if (item.icon.empty()) continue;
            Platform::Sprite icon;
            icon.name = item.icon;
            icon.target = result.picture;
            icon.x = column * kCell;
            icon.y = row * kCell;
            icon.width = icon.height = kCell;
            Platform::SpriteAtlas::Shared().Register(std::move(icon));
        }
    }
    Platform::Random::state(random);
    return result;
}

} // namespace Brindo
