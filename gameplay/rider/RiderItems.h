#pragma once
#include <string>

#include "gameplay/rider/RiderLook.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace Platform {
class GameObject;
class ParticleSystem;
class Transform;
}

namespace Brindo {

class PlayerController;
class Ragdoll;

// The equipped items on the rider: its model (the vehicle and the rider in the outfit, from
// the model template) and its trail (from the trail template), both built for the look in
// the save. The trail plays while the rider rides. An equip while the rider stands (in the
// menu, under the shop) dresses it again, so it leaves in what was chosen.
class RiderItems : public Platform::Behaviour {
public:
    static constexpr const char* kModelName = "Model";
    static constexpr const char* kTrailName = "ItemTrail";
    static constexpr const char* kPelvisPath = "Trick/Rider/Pelvis";

    // Authored.
    std::string m_modelTemplate;  // builds the animated model for RiderLook::Equipped()
    std::string m_trailTemplate;  // builds the trail's looping effect for it
    Platform::Ref<Platform::Transform> m_modelParent;
    Platform::Ref<Platform::Transform> m_trailParent;
    Platform::Ref<PlayerController> m_player;
    Platform::Ref<Ragdoll> m_ragdoll;

    // Builds the model and trail for the equipped look, in place of the ones before, and
    // hands the model's animator and limbs to the controller and the ragdoll.
    void Dress();

    const RiderLook& look() const { return m_look; }
    Platform::GameObject* model() const { return m_model.get(); }
    Platform::ParticleSystem* trail() const { return m_trail.get(); }

    void Awake() override;
    void OnDestroy() override { m_equip.Cancel(); }
    void Update() override;

private:
    bool Standing() const;

    RiderLook m_look;
    Platform::Ref<Platform::GameObject> m_model;
    Platform::Ref<Platform::ParticleSystem> m_trail;
    Platform::Subscription m_equip;
};

} // namespace Brindo
