/*
 * Holds an opaque image over the scene until a level has loaded, then fades it out and deactivates
 * its object.
 */
#include "ui/menus/LaunchGameFade.h"

#include "gameplay/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/math/Ease.h"
#include "platform/ui/Image.h"
#include "platform/ui/UITweens.h"

namespace Brindo::Scene::MainScene::UI {

void LaunchGameFade::Awake() {
    if (Platform::UI::Image* img = m_img.get()) {
        // Only the alpha is forced to 1; the authored tint stays.
        Platform::Color opaque = img->color();
        opaque.a = 1.0f;
        img->color(opaque);
    }
    m_levelLoaded = GameManager::onLevelLoaded.Subscribe([this] { OnLevelLoaded(); });
}

void LaunchGameFade::OnDestroy() {
    m_levelLoaded.Cancel();
    m_fade.Kill();
}

void LaunchGameFade::OnLevelLoaded() {
    Platform::UI::Image* img = m_img.get();
    // A level loaded during the fade does not restart it.
    if (!img || !gameObject()->activeInHierarchy() || m_fade.IsActive()) return;
    Platform::Ref<Platform::GameObject> cover(img->gameObject());
    m_fade = Platform::UI::UITweens::Fade(*img, 0.0f, m_duration)
                 .SetDelay(m_delay)
                 .SetEase(Platform::EaseType::Linear)
                 .OnComplete([cover] {
                     // The callback keeps its own reference and checks it, as the cover may be
                     // gone by then.
                     if (Platform::GameObject* go = cover.get()) go->SetActive(false);
                 });
}

} // namespace Brindo::Scene::MainScene::UI
