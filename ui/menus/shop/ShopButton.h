#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace Platform::UI {
class Text;
}
namespace Brindo::UI {
class PushButton;
}

namespace Brindo::Scene::MainScene::UI {

// A plain shop button that announces its identifier when clicked.
class ShopButton : public Platform::Behaviour {
public:
    static inline std::function<void(const std::string&)> onClick;

    // ---- authored ----
    Platform::Ref<Brindo::UI::PushButton> button;
    std::string id;
    Platform::Ref<Platform::UI::Text> m_levelText;  // not read
    uint64_t m_cost = 0;                            // not read
    int32_t m_level = 0;                            // not read

    void Start() override;
    void OnDestroy() override;

private:
    Platform::Subscription m_click;
};

} // namespace Brindo::Scene::MainScene::UI
