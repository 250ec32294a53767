// The shop's 3D preview: the stage's turntables, the preview camera's placement per tab,
// the equipped item placed or spawned on the stage, and the turning by drag and by itself.
#include <cmath>

#include "app/ApplicationManager.h"
#include "data/CatalogueRecords.h"
#include "data/GameAssets.h"
#include "data/ShopPreviewContainer.h"
#include "gameplay/input/SlideArea.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/core/Time.h"
#include "platform/math/Ease.h"
#include "platform/math/Layers.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/RectTransform.h"
#include "ui/menus/shop/ShopPanel.h"

namespace Brindo::Scene::MainScene::UI {
namespace {

// A negative or too large index gives null, the same as an empty slot, so callers need one test
// for both.
Platform::Transform* At(const std::vector<Platform::Ref<Platform::Transform>>& list, int32_t index) {
    return index >= 0 && size_t(index) < list.size() ? list[size_t(index)].get() : nullptr;
}

// The quaternion's first argument is w, so this is the identity: the turntable faces as its parent
// does, whatever turning was left on it.
void Unturn(Platform::Transform* t) {
    if (t) t->localRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

} // namespace

void ShopPanel::ResizePreviewImg() {
    if (Platform::UI::RectTransform* image = m_rawImgTfm.get())
        image->SetSizeWithCurrentAnchors(Platform::UI::Axis::Horizontal, image->rect().height);
}

void ShopPanel::ReplaceCam(bool instant) {
    // Both tweens stop before any early return. One left running would drag the camera off the
    // spot an instant placement gives it, or work against the new tween.
    m_camPosTween.Kill();
    m_camRotTween.Kill();
    const ShopPreviewContainer* stage = m_shopPreviewContainer.get();
    if (!stage) return;
    Platform::Transform* camera = stage->previewCameraTfm.get();
    const Platform::Transform* target = At(stage->camTargetTfmArray, m_currentTabIndex);
    if (!camera || !target) return;
    if (instant) {
        camera->SetPositionAndRotation(target->position(), target->rotation());
        return;
    }
    m_camPosTween = Platform::TransformTweens::Move(*camera, target->position(), stage->camTweenDuration)
                        .SetEase(Platform::EaseType::OutQuad);
    m_camRotTween = Platform::TransformTweens::RotateQuaternion(*camera, target->rotation(), stage->camTweenDuration)
                        .SetEase(Platform::EaseType::OutQuad);
}

// Shows the stand of the current tab alone and picks the turntable that TurnPreview will turn. The
// turntables not picked go back to identity, while the picked one keeps its angle. With tab 2 of
// four stands, 0, 1, 3 and the character's are reset.
void ShopPanel::ResetPreviewRotAndActiveGOs() {
    const ShopPreviewContainer* stage = m_shopPreviewContainer.get();
    if (!stage) return;
    for (const auto& parent : stage->notOnCharacterItemPreviewParentArray)
        if (Platform::Transform* t = parent.get()) t->gameObject()->SetActive(false);
    const int32_t tab = m_currentTabIndex;
    const auto& turntables = stage->notOnCharacterItemPreviewRotTfmArray;
    if (InstantiationTypeOf(tab) != UnlockableContentInstantiationType::ON_CHARACTER) {
        if (Platform::Transform* parent = At(stage->notOnCharacterItemPreviewParentArray, tab))
            parent->gameObject()->SetActive(true);
        m_currentRotTfm = At(turntables, tab);
        Unturn(stage->charaPreviewRotTfm.get());
        for (size_t i = 0; i < turntables.size(); ++i)
            if (int32_t(i) != tab) Unturn(turntables[i].get());
        const UnlockableContentInfo* info = CurrentInfo();
        // The saved choice is looked up only when the category holds items. Passing false shows
        // the equipped item without the equip burst, which belongs to a real equip.
        if (info && !info->unlockableContentArray.empty())
            UpdateInstantiatedPreviewItem(gameData().GetCurrentUnlockableContent(info->unlockableContentType), false);
    } else {
        m_currentRotTfm = stage->charaPreviewRotTfm;
        for (const auto& turntable : turntables) Unturn(turntable.get());
    }
}

// Brings the stand in line with an item, by the current category's instantiation type: a free item
// replaces the copy standing there, an effect is handed to the FxTabCR loop, and an item on the
// character needs nothing placed here. While the panel is inactive it does nothing.
void ShopPanel::UpdateInstantiatedPreviewItem(const UnlockableContent& item, bool playEquipEffect) {
    if (!gameObject()->activeInHierarchy()) return;
    const UnlockableContentInfo* info = CurrentInfo();
    // An item of another category has no place on this tab's stand.
    if (!info || item.unlockableContentType != info->unlockableContentType) return;
    switch (info->unlockableContentInstantiationType) {
    case UnlockableContentInstantiationType::FREE_ITEM: {
        const size_t tab = size_t(m_currentTabIndex);
        // The old copy goes first, because PlacePreviewCopy overwrites this slot and the reference
        // to it would be lost.
        if (tab < m_notOnCharacterItemPreviewGOArray.size())
            if (Platform::GameObject* previous = m_notOnCharacterItemPreviewGOArray[tab].get())
                Platform::Object::Destroy(previous);
        PlacePreviewCopy(item);
        break;
    }
    case UnlockableContentInstantiationType::FX:
        // The item's address is kept and read again at each later spawn, so the item must outlive
        // the loop.
        m_currentSelectedFx = &item;
        // One loop is enough for all effects, as a second would double the spawns. A loop already
        // spawning gets its timer set to zero instead, and so spawns the new effect on its next
        // pass.
        if (!m_fxCoroutineActive) StartCoroutine(FxTabCR());
        else m_fxTimer = 0.0f;
        // Leaves before the equip burst, so effects never play it.
        return;
    case UnlockableContentInstantiationType::ON_CHARACTER: break;
    }
    if (playEquipEffect)
        if (Platform::ParticleSystem* ps = m_equipPS.get()) {
            // Clears what is left of an earlier burst, so that quick equips each start from an
            // empty system.
            ps->Stop(true, Platform::ParticleStopBehavior::StopEmittingAndClear);
            ps->Play();
        }
}

void ShopPanel::OnEquipUpdateInstantiatedPreviewItem(const UnlockableContent& item) {
    UpdateInstantiatedPreviewItem(item, true);
}

// Builds the item's template under the current tab's stand and records it in the tab's slot.
// Returns null when the tab has no stand or nothing was built. It doesn't destroy what the slot
// held; the caller sees to that.
Platform::GameObject* ShopPanel::PlacePreviewCopy(const UnlockableContent& item) {
    const ShopPreviewContainer* stage = m_shopPreviewContainer.get();
    Platform::Transform* parent = stage ? At(stage->notOnCharacterItemPreviewParentArray, m_currentTabIndex) : nullptr;
    if (!parent) return nullptr;
    Platform::GameObject* copy = Platform::Templates::Instantiate(item.contentToLoad, parent);
    if (!copy) return nullptr;
    if (size_t(m_currentTabIndex) < m_notOnCharacterItemPreviewGOArray.size())
        m_notOnCharacterItemPreviewGOArray[size_t(m_currentTabIndex)] = copy;
    StartCoroutine(WaitToChangeLayerCR(copy));
    return copy;
}

// Spawns an effect, taking a finished copy from m_fxCopies when one fits. The walk skips copies
// still active, reuses the first idle one with the same name and stand, and destroys the idle ones
// it passes that don't fit. A hit ends the walk, so later entries wait for another spawn.
Platform::GameObject* ShopPanel::SpawnFxCopy(const UnlockableContent& item) {
    const ShopPreviewContainer* stage = m_shopPreviewContainer.get();
    Platform::Transform* parent = stage ? At(stage->notOnCharacterItemPreviewParentArray, m_currentTabIndex) : nullptr;
    for (auto it = m_fxCopies.begin(); it != m_fxCopies.end();) {
        Platform::GameObject* copy = it->get();
        if (copy && copy->activeSelf()) {
            ++it;
            continue;
        }
        // The name is compared with the template's key, so reuse depends on a copy bearing that
        // key as its name.
        if (copy && copy->name() == item.contentToLoad && copy->transform()->parent() == parent) {
            copy->SetActive(true);
            if (size_t(m_currentTabIndex) < m_notOnCharacterItemPreviewGOArray.size())
                m_notOnCharacterItemPreviewGOArray[size_t(m_currentTabIndex)] = copy;
            return copy;
        }
        // Done, and of another effect or place.
        if (copy) Platform::Object::Destroy(copy);
        // Also drops entries whose object is already gone. Erasing yields the next entry, so the
        // loop must not advance here as well.
        it = m_fxCopies.erase(it);
    }
    Platform::GameObject* copy = PlacePreviewCopy(item);
    auto* ps = copy ? copy->GetComponent<Platform::ParticleSystem>() : nullptr;
    // Only an effect that would destroy itself at its end joins the pool. Its stop action becomes
    // Disable, which leaves it inactive, and that is the sign of a finished copy in the walk
    // above.
    if (ps && ps->main.stopAction == Platform::ParticleStopAction::Destroy) {
        ps->main.stopAction = Platform::ParticleStopAction::Disable;
        m_fxCopies.emplace_back(copy);
    }
    return copy;
}

Platform::GameObject* ShopPanel::placedPreviewItem(int32_t tabIndex) const {
    if (tabIndex < 0 || size_t(tabIndex) >= m_notOnCharacterItemPreviewGOArray.size()) return nullptr;
    return m_notOnCharacterItemPreviewGOArray[size_t(tabIndex)].get();
}

// Spawns the selected effect over and over while an effects tab is shown. After the first delay
// the timer starts full, so the first spawn normally comes a whole interval later.
Platform::Coroutine ShopPanel::FxTabCR() {
    m_fxCoroutineActive = true;
    co_await Platform::WaitForSeconds{kFxFirstDelay};
    m_fxTimer = m_previewFxSpawnFrq;
    while (true) {
        // The loop ends itself once the tab or panel is left. Clearing the flag lets
        // UpdateInstantiatedPreviewItem start a new one.
        if (InstantiationTypeOf(m_currentTabIndex) != UnlockableContentInstantiationType::FX ||
            !gameObject()->activeInHierarchy()) {
            m_fxCoroutineActive = false;
            co_return;
        }
        // With an interval of 2 s and frames of 0.5 s, four passes bring the timer to 0 and the
        // fifth spawns and refills it.
        if (m_fxTimer > 0.0f) {
            m_fxTimer -= Platform::Time::deltaTime();
        } else {
            m_fxTimer = m_previewFxSpawnFrq;
            // Each copy removes itself once it has played.
            if (m_currentSelectedFx) SpawnFxCopy(*m_currentSelectedFx);
        }
        co_await Platform::NextFrame{};
    }
}

Platform::Coroutine ShopPanel::WaitToChangeLayerCR(Platform::Ref<Platform::GameObject> object) {
    // The layer is set a frame after the build. The copy may be gone by then, which
    // SetLayerRecursively allows for by accepting null.
    co_await Platform::NextFrame{};
    SetLayerRecursively(object.get());
}

void ShopPanel::SetLayerRecursively(Platform::GameObject* object) {
    const int layer = Platform::Layers::NameToLayer(kShopLayerName);
    // An unknown layer name gives a negative number, and the objects then keep their layers.
    if (!object || layer < 0) return;
    object->layer(layer);
    for (Platform::Transform* child : object->transform()->children())
        if (child) SetLayerRecursively(child->gameObject());
}

void ShopPanel::Update() { TurnPreview(); }

// A drag comes first, then the pause after it, then the turning by itself. Just one of the three
// acts in a frame.
void ShopPanel::TurnPreview() {
    Platform::Transform* turntable = m_currentRotTfm.get();
    if (!turntable) return;
    const InputControllers::SlideArea* area = m_slideAreaPreview.get();
    if (area && area->isMoving()) {
        // A drag to the right and a drag upwards turn it the same way.
        const glm::vec2 drag = area->pointerDelta;
        // A drag of (10, 5) at a sensitivity of 0.2 turns it by -3 degrees about the vertical
        // axis.
        const float turn = -(drag.x + drag.y) * m_previewRotSensitivity;
        turntable->localEulerAngles(turntable->localEulerAngles() + glm::vec3(0.0f, turn, 0.0f));
        m_manuallyRotation = glm::vec3(0.0f, turn, 0.0f);
        // Refilled on each frame of the drag, so the pause counts from the last one.
        m_currentBlocRotTimer = m_autoRotDelay;
    } else if (m_currentBlocRotTimer > 0.0f) {
        m_currentBlocRotTimer -= Platform::Time::deltaTime();
    } else {
        const glm::vec3 step = m_previewRotationSpeed * Platform::Time::deltaTime();
        // Scaled by frame time, the speed doesn't depend on the frame rate. Multiplying on the
        // right turns it about its own axes.
        turntable->localRotation(turntable->localRotation() * Platform::Transform::FromEuler(step));
    }
}

} // namespace Brindo::Scene::MainScene::UI
