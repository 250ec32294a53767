/*
 * Passes a click on its push button to the shop's callback, together with the category index that
 * Init stored. Init must run before the index means anything; until then a click reports 0.
 */
#include "ui/menus/shop/ShopTabBtn.h"

#include "app/ApplicationManager.h"
#include "data/CatalogueRecords.h"
#include "data/GameAssets.h"
#include "platform/sprites/SpriteAtlas.h"
#include "platform/ui/Image.h"
#include "ui/framework/PushButton.h"

namespace Brindo::Scene::MainScene::UI {

void ShopTabBtn::Awake() {
    if (Brindo::UI::PushButton* button = m_pushBtn.get()) m_click = button->onClick.Subscribe([this] { OnClick(); });
}

void ShopTabBtn::OnDestroy() { m_click.Cancel(); }

void ShopTabBtn::Init(int32_t typeIndex) {
    m_typeIndex = typeIndex;
    const auto& categories = ApplicationManager::assets().unlockableContentInfoArray;
    // The index is kept even when no category matches; just the icons stay as they were.
    if (typeIndex < 0 || size_t(typeIndex) >= categories.size()) return;
    const Platform::Sprite* icon = Platform::SpriteAtlas::Get(categories[size_t(typeIndex)].tabIcon);
    for (const auto& ref : m_imgArray)
        if (Platform::UI::Image* image = ref.get()) image->sprite(icon);
}

bool ShopTabBtn::IsInteractable() const {
    const Brindo::UI::PushButton* button = m_pushBtn.get();
    return button && button->isInteractable();
}

void ShopTabBtn::IsInteractable(bool value) {
    Brindo::UI::PushButton* button = m_pushBtn.get();
    if (!button) return;
    button->isInteractable(value);
    // Selection is the reverse of being clickable: the tab already open can't be clicked and looks
    // selected.
    button->SetSelected(!value);  // the current tab
}

void ShopTabBtn::OnClick() {
    // With no callback set, a click does nothing.
    if (onClick) onClick(m_typeIndex);
}

} // namespace Brindo::Scene::MainScene::UI
