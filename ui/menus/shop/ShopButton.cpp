/*
 * Passes the button's id to the shared static onClick at each push, from Start until OnDestroy
 * cancels the subscription.
 */
#include "ui/menus/shop/ShopButton.h"

#include "ui/framework/PushButton.h"

namespace Brindo::Scene::MainScene::UI {

void ShopButton::Start() {
    if (Brindo::UI::PushButton* push = button.get())
        m_click = push->onClick.Subscribe([this] {
            if (onClick) onClick(id);
        });
}

void ShopButton::OnDestroy() { m_click.Cancel(); }

} // namespace Brindo::Scene::MainScene::UI
