/*
 * Dresses the rider in a model and a trail copied from templates, and runs the trail while it
 * rides. An equip event leads to Dress, which swaps the copies and then points the rider and its
 * ragdoll at parts of the new model, since their old references belong to the one being destroyed.
 * Update starts or stops the trail to match the rider's state.
 */
#include "gameplay/rider/RiderItems.h"

#include "data/GameDatas.h"
#include "gameplay/rider/PlayerController.h"
#include "gameplay/rider/Ragdoll.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace Brindo {
namespace {

// A fresh copy of a template in place of the old one, at the parent's origin.
Platform::GameObject* Replace(Platform::Ref<Platform::GameObject>& slot, const std::string& name,
                              const char* objectName, Platform::Transform* parent) {
    if (Platform::GameObject* old = slot.get()) {
        old->SetActive(false);  // out of the picture and the physics at once
        Platform::Object::Destroy(old);
    }
    // If no copy comes back, the slot ends up null and the old object is gone all the same.
    Platform::GameObject* copy = Platform::Templates::Instantiate(name, parent);
    slot = copy;
    if (copy) copy->name(objectName);
    return copy;
}

} // namespace

void RiderItems::Awake() {
    m_equip = GameDatas::onEquipUnlockableContent.Subscribe([this](const UnlockableContent&) {
        // The swap replaces the animator and the limbs, so it waits for a rider at speed 0 that
        // has not crashed; an unchanged look is not rebuilt.
        if (Standing() && RiderLook::Equipped() != m_look) Dress();
    });
}

bool RiderItems::Standing() const {
    const PlayerController* player = m_player.get();
    return player && player->speed() <= 0.0f && !player->crashed();
}

void RiderItems::Dress() {
    m_look = RiderLook::Equipped();
    if (Platform::Transform* parent = m_modelParent.get()) {
        Platform::GameObject* model = Replace(m_model, m_modelTemplate, kModelName, parent);
        PlayerController* player = m_player.get();
        if (model && player) {
            player->animator(model->GetComponent<Platform::Animator>());
            Platform::Transform* pelvis = model->transform()->Find(kPelvisPath);
            player->pelvisRigidbody(pelvis ? pelvis->gameObject()->GetComponent<Platform::Rigidbody>() : nullptr);
        }
        if (Ragdoll* ragdoll = m_ragdoll.get(); ragdoll && model)
            ragdoll->SetLimbs(model->GetComponentsInChildren<Platform::Rigidbody>(true),
                              model->GetComponentsInChildren<Platform::Collider>(true));
    }
    if (Platform::Transform* parent = m_trailParent.get()) {
        // Replace needs a game object slot but m_trail refers to the particle system, so a
        // temporary slot carries the old object in and m_trail is set from the copy.
        Platform::Ref<Platform::GameObject> trailObject(m_trail ? m_trail->gameObject() : nullptr);
        Platform::GameObject* trail = Replace(trailObject, m_trailTemplate, kTrailName, parent);
        m_trail = trail ? trail->GetComponent<Platform::ParticleSystem>() : nullptr;
    }
}

void RiderItems::Update() {
    const PlayerController* player = m_player.get();
    Platform::ParticleSystem* trail = m_trail.get();
    if (!player || !trail) return;
    // A crash or the end of the ride stops the trail even while the speed is still above zero.
    const bool riding = player->speed() > 0.0f && !player->crashed() && !player->rideEnded();
    if (riding && !trail->isPlaying()) trail->Play();
    else if (!riding && trail->isPlaying()) trail->Stop();
}

} // namespace Brindo
