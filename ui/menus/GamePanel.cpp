#include "ui/menus/GamePanel.h"

#include <string>

#include "data/GameDatas.h"
#include "platform/ui/Text.h"

namespace Brindo::Scene::MainScene::UI {

Platform::Coroutine GamePanel::ShowPanelCR(float _delay, bool _instant) {
    if (_delay != 0.0f) co_await Platform::WaitForSeconds{_delay};
    if (Platform::UI::Text* text = m_levelText.get())
        text->text("LEVEL " + std::to_string(int64_t(gameData().totalLevelDoneCount()) + 1));
    SetContainerVisible(true, _instant);
    if (!_instant) co_await m_showDurationWFS;
    OnShowFinished();
}

} // namespace Brindo::Scene::MainScene::UI
