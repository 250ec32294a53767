/*
 * Picks a theme from the configuration and the player's progress and applies it to the global
 * render settings whenever a level has loaded. The choice itself is made by static functions that
 * need no instance; only the subscription belongs to the object.
 */
#include "gameplay/ThemeManager.h"

#include "app/ApplicationManager.h"
#include "gameplay/GameManager.h"
#include "gameplay/SkyboxLibrary.h"
#include "platform/core/Log.h"
#include "platform/mesh/RenderSettings.h"

namespace Brindo {

int ThemeManager::ThemeIndex(int selectedTheme, int levelCountBeforeNewTheme, int totalLevelDoneCount, int themeCount) {
    if (themeCount <= 0) return -1;
    // A selection outside the list, such as -1, falls through to the cycle.
    if (selectedTheme >= 0 && selectedTheme < themeCount) return selectedTheme;
    // The two fallbacks keep the division from meeting zero and the remainder from going negative.
    // With 5 levels per theme and 4 themes, 12 levels done give index 2, and 20 give 0 again.
    const int perTheme = levelCountBeforeNewTheme > 0 ? levelCountBeforeNewTheme : 1;
    const int done = totalLevelDoneCount > 0 ? totalLevelDoneCount : 0;
    return (done / perTheme) % themeCount;
}

const ThemeProfile* ThemeManager::Theme(const GameConfig& config, const GameAssets& assets, const GameDatas& datas) {
    const int index = ThemeIndex(config.theme.selectedTheme, config.theme.levelCountBeforeNewTheme,
                                 datas.totalLevelDoneCount(), int(assets.themes.size()));
    // Points into the catalogue's own list, so it holds only as long as that list is unchanged.
    return index < 0 ? nullptr : &assets.themes[size_t(index)];
}

const ThemeProfile* ThemeManager::CurrentTheme() {
    if (!ApplicationManager::isInitialized()) return nullptr;
    return Theme(ApplicationManager::config(), ApplicationManager::assets(), ApplicationManager::datas());
}

void ThemeManager::Awake() {
    m_onLevelLoaded = GameManager::onLevelLoaded.Subscribe([this] { SetupTheme(); });
}

void ThemeManager::OnDestroy() { m_onLevelLoaded.Cancel(); }

void ThemeManager::SetupTheme() {
    const ThemeProfile* theme = CurrentTheme();
    if (!theme) return;
    if (Platform::MaterialPtr sky = SkyboxLibrary::Get(theme->skybox)) {
        Platform::RenderSettings::skybox(sky);
    } else {
        Platform::Log::Warning("ThemeManager - no sky material named \"" + theme->skybox + "\"");
    }
    Platform::RenderSettings::fog(theme->enableFog);
    if (theme->enableFog) Platform::RenderSettings::fogColor(Platform::Color(theme->fogColor));
    // Raised last, so listeners find the sky and fog already set.
    onSetupTheme.Raise(*theme);
}

} // namespace Brindo
