/*
 * Turns the authored JSON catalogue into a GameAssets object, or throws at the first problem
 * found. LoadFile walks the root and passes child readers to ReadTheme and ReadCategory, which in
 * turn passes one to ReadItem for each entry. Each level calls Finish after its last read, since
 * Finish refuses members that no read asked for, and the checks on empty lists and category order
 * follow it.
 */
#include "data/GameAssets.h"

#include "data/ConfigReader.h"
#include "platform/services/Services.h"

namespace Brindo {

namespace {

constexpr NumberRange kPrice{.min = 0};

ThemeProfile ReadTheme(ConfigReader r) {
    ThemeProfile theme;
    r.Read("skybox", theme.skybox);
    r.Read("enableFog", theme.enableFog);
    r.Read("fogColor", theme.fogColor);
    r.Finish();
    return theme;
}

// The item's own type is kept as authored and not compared with its category's;
// MatchItemTypesToCategories is what makes them equal.
UnlockableContent ReadItem(ConfigReader r) {
    UnlockableContent item;
    r.ReadEnum("unlockableContentType", item.unlockableContentType, ParseUnlockableContentType);
    r.ReadEnum("claimType", item.claimType, ParseClaimType);
    r.Read("icon", item.icon);
    r.Read("contentToLoad", item.contentToLoad);
    r.Finish();
    return item;
}

UnlockableContentInfo ReadCategory(ConfigReader r, size_t index) {
    UnlockableContentInfo info;
    r.ReadEnum("unlockableContentType", info.unlockableContentType, ParseUnlockableContentType);
    r.ReadEnum("unlockableContentInstantiationType", info.unlockableContentInstantiationType, ParseInstantiationType);
    r.Read("firstBuyPrice", info.firstBuyPrice, kPrice);
    r.Read("classicBuyPrice", info.classicBuyPrice, kPrice);
    r.Read("tabIcon", info.tabIcon);
    for (ConfigReader& item : r.ObjectArray("unlockableContentArray")) info.unlockableContentArray.push_back(ReadItem(item));
    r.Finish();
    // A category's position doubles as its type's number: the entry at position 1 must have the
    // type whose value is 1, so a type of value 2 there is refused, as is a repeated type.
    if (size_t(info.unlockableContentType) != index)
        r.Fail("unlockableContentType", "must be " + std::string(ToString(UnlockableContentType(int32_t(index)))) +
                                            ": categories are ordered by type");
    if (info.unlockableContentArray.empty()) r.Fail("unlockableContentArray", "needs at least one item");
    return info;
}

} // namespace

std::unique_ptr<GameAssets> GameAssets::LoadFile(const std::string& path) {
    // The readers keep pointers into this tree, so it must stay alive until the last check below.
    const nlohmann::json root = ConfigReader::ParseFile(path);
    auto assets = std::make_unique<GameAssets>();
    assets->m_sourceFile = path;
    ConfigReader r(path, root);
    r.Read("gameLevels", assets->gameLevels);
    r.Read("captureLevels", assets->captureLevels);
    r.Read("feedbackBad", assets->feedbackBad);
    r.Read("feedbackGood", assets->feedbackGood);
    r.Read("feedbackPerfect", assets->feedbackPerfect);
    for (ConfigReader& theme : r.ObjectArray("themes")) assets->themes.push_back(ReadTheme(theme));
    std::vector<ConfigReader> categories = r.ObjectArray("unlockableContentInfoArray");
    // Checked before the loop because ReadCategory casts the position to a type to name it in its
    // message.
    if (categories.size() > 3) r.Fail("unlockableContentInfoArray", "holds at most 3 categories, TYPE1 to TYPE3");
    for (size_t i = 0; i < categories.size(); ++i)
        assets->unlockableContentInfoArray.push_back(ReadCategory(categories[i], i));
    r.Finish();
    if (assets->gameLevels.empty()) r.Fail("gameLevels", "needs at least one level");
    if (assets->themes.empty()) r.Fail("themes", "needs at least one theme");
    if (assets->unlockableContentInfoArray.empty()) r.Fail("unlockableContentInfoArray", "needs at least one category");
    return assets;
}

Platform::MixerParameters& GameAssets::audioMixer() const { return Platform::Services::audioMixer(); }

// Overwrites the authored item types without comparing them first; running it twice changes
// nothing more.
void GameAssets::MatchItemTypesToCategories() {
    for (UnlockableContentInfo& info : unlockableContentInfoArray)
        for (UnlockableContent& item : info.unlockableContentArray) item.unlockableContentType = info.unlockableContentType;
}

} // namespace Brindo
