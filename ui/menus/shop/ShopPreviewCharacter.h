#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace Platform {
class GameObject;
}

namespace Brindo::Scene::MainScene::UI {

// The character on the shop's turntable, in what the player has equipped: built again from
// its template each time the shop shows and whenever something it wears or rides is equipped.
class ShopPreviewCharacter : public Platform::Behaviour {
public:
    // Authored: the character's template (it reads the save when built).
    std::string m_characterTemplate;

    Platform::GameObject* character() const { return m_character.get(); }
    void Rebuild();

    void Awake() override;
    void OnEnable() override { Rebuild(); }
    void OnDestroy() override { m_equip.Cancel(); }

private:
    Platform::Ref<Platform::GameObject> m_character;
    Platform::Subscription m_equip;
};

} // namespace Brindo::Scene::MainScene::UI
