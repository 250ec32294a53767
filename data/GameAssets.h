#pragma once
#include <memory>
#include <string>
#include <vector>

#include "data/CatalogueRecords.h"

namespace Platform {
class MixerParameters;
}

namespace Brindo {

// The catalogue of what the game loads by reference: levels, themes, content categories.
class GameAssets {
public:
    static constexpr const char* FILENAME = "game_assets.json";

    std::vector<std::string> gameLevels;    // level names in play order (assets/levels/<name>.json)
    std::vector<std::string> captureLevels; // not read
    std::string feedbackBad, feedbackGood, feedbackPerfect; // floating-text templates; not read
    std::vector<ThemeProfile> themes;
    std::vector<UnlockableContentInfo> unlockableContentInfoArray;

    // Reads the authored file; throws ConfigError naming the file and the field at fault.
    static std::unique_ptr<GameAssets> LoadFile(const std::string& path);

    const std::vector<std::string>& levels() const { return gameLevels; }
    // The platform's mixer, exposing "Master", "Music" and "Sfx".
    Platform::MixerParameters& audioMixer() const;

    // Sets every item's type to the type of the category that holds it.
    void MatchItemTypesToCategories();

    const std::string& sourceFile() const { return m_sourceFile; }

private:
    std::string m_sourceFile = FILENAME;
};

} // namespace Brindo
