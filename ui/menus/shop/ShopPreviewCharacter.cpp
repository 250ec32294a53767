/*
 * Replaces the character under this object whenever the object is enabled, or when an equip is
 * announced while it is active. An equip missed while inactive does no harm, since OnEnable
 * rebuilds anyway.
 */
#include "ui/menus/shop/ShopPreviewCharacter.h"

#include "app/ApplicationManager.h"
#include "data/CatalogueRecords.h"
#include "data/GameAssets.h"
#include "data/GameDatas.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "ui/menus/shop/ShopPanel.h"

namespace Brindo::Scene::MainScene::UI {

void ShopPreviewCharacter::Awake() {
    m_equip = GameDatas::onEquipUnlockableContent.Subscribe([this](const UnlockableContent& item) {
        // Effects play beside the character; anything else may be worn or ridden.
        const auto& categories = ApplicationManager::assets().unlockableContentInfoArray;
        const size_t category = size_t(item.unlockableContentType);
        // A category past the end of the list isn't taken for an effect, so it still leads to a
        // rebuild.
        if (category < categories.size() &&
            categories[category].unlockableContentInstantiationType == UnlockableContentInstantiationType::FX)
            return;
        if (gameObject()->activeInHierarchy()) Rebuild();
    });
}

void ShopPreviewCharacter::Rebuild() {
    if (Platform::GameObject* old = m_character.get()) {
        old->SetActive(false);  // out of the picture at once
        Platform::Object::Destroy(old);
    }
    Platform::GameObject* character = Platform::Templates::Instantiate(m_characterTemplate, transform());
    m_character = character;
    // Done in the same frame as the build, unlike the panel's copies, which wait one.
    ShopPanel::SetLayerRecursively(character);
}

} // namespace Brindo::Scene::MainScene::UI
