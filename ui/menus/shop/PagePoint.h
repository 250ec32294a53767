#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/tween/Tween.h"

namespace Platform::UI {
class RectTransform;
}

namespace Brindo::Scene::MainScene::UI {

// One dot of the shop's page row: its inner dot grows while its page is the current one.
class PagePoint : public Platform::Behaviour {
public:
    static constexpr float kScaleDuration = 0.5f;

    // ---- authored ----
    Platform::Ref<Platform::UI::RectTransform> m_rectTransform;
    Platform::Ref<Platform::UI::RectTransform> m_inner;

    bool IsCurrent() const { return m_isCurrent; }
    void IsCurrent(bool value);

    void OnDisable() override;
    void OnDestroy() override;

private:
    void SetScaleNow();

    Platform::Tween m_tweener;
    bool m_isCurrent = false;
};

} // namespace Brindo::Scene::MainScene::UI
