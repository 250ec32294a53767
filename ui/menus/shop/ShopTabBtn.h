#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace Platform::UI {
class Image;
}
namespace Brindo::UI {
class PushButton;
}

namespace Brindo::Scene::MainScene::UI {

// A category's tab of the shop: shows the category's icon and reports its index on a click.
class ShopTabBtn : public Platform::Behaviour {
public:
    std::function<void(int32_t)> onClick;

    // ---- authored ----
    Platform::Ref<Brindo::UI::PushButton> m_pushBtn;
    std::vector<Platform::Ref<Platform::UI::Image>> m_imgArray;  // show the category's tab icon

    void Init(int32_t typeIndex);
    int32_t typeIndex() const { return m_typeIndex; }

    bool IsInteractable() const;
    void IsInteractable(bool value);

    void Awake() override;
    void OnDestroy() override;

private:
    void OnClick();

    int32_t m_typeIndex = 0;
    Platform::Subscription m_click;
};

} // namespace Brindo::Scene::MainScene::UI
