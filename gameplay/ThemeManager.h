#pragma once
#include "data/CatalogueRecords.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"

namespace Brindo {

class GameConfig;
class GameAssets;
class GameDatas;

// Applies the theme in force (sky and fog) each time a level has loaded.
class ThemeManager : public Platform::Behaviour {
public:
    static inline Platform::Event<const ThemeProfile&> onSetupTheme;

    // Index of the theme in force: the selected one, else one theme per
    // `levelCountBeforeNewTheme` levels done, in a cycle. -1 without themes.
    static int ThemeIndex(int selectedTheme, int levelCountBeforeNewTheme, int totalLevelDoneCount, int themeCount);
    // The theme in force for this configuration, catalogue and progress; nullptr without themes.
    static const ThemeProfile* Theme(const GameConfig& config, const GameAssets& assets, const GameDatas& datas);
    // The same for the running application.
    static const ThemeProfile* CurrentTheme();

    void SetupTheme();

    void Awake() override;
    void OnDestroy() override;

private:
    Platform::Subscription m_onLevelLoaded;
};

} // namespace Brindo
