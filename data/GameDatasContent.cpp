// The unlockable-content operations of GameDatas: unlock state, equipping, the random pool
// and its draws, and the shop's affordability test.
#include "data/GameAssets.h"
#include "data/GameConfig.h"
#include "data/GameDatas.h"
#include "platform/core/Random.h"

#include <algorithm>
#include <vector>

namespace Brindo {
namespace {

// Item 0 of a category is owned from the start.
constexpr int32_t kDefaultItem = 0;
// A category owning fewer items than this has made no purchase yet.
constexpr size_t kItemsAfterFirstBuy = 2;

// A negative type turns into a huge index here, so the range test in GetContentIndex rejects it
// together with types past the end of the catalogue.
size_t Slot(UnlockableContentType type) { return size_t(static_cast<int32_t>(type)); }

// Identity is by address or, for a copy of a catalogue item, by four fields. GetContentIndex takes
// the first match, so two items of a category must differ in at least one of the four.
bool SameItem(const UnlockableContent& a, const UnlockableContent& b) {
    return &a == &b || (a.unlockableContentType == b.unlockableContentType && a.claimType == b.claimType &&
                        a.icon == b.icon && a.contentToLoad == b.contentToLoad);
}

} // namespace

// The index is unchecked: the save must already hold an entry for this category when any method
// here asks for it.
const UnlockableContentData& GameDatas::ContentData(UnlockableContentType type) const {
    return m_savedDatas.unlockableContentDataList[Slot(type)];
}

UnlockableContentData& GameDatas::ContentData(UnlockableContentType type) {
    return m_savedDatas.unlockableContentDataList[Slot(type)];
}

const std::vector<UnlockableContent>& GameDatas::GetUnlockableContentArray(UnlockableContentType type) const {
    return m_assets->unlockableContentInfoArray[Slot(type)].unlockableContentArray;
}

const UnlockableContent& GameDatas::GetUnlockableContent(UnlockableContentType type, int32_t index) const {
    return GetUnlockableContentArray(type)[size_t(index)];
}

// The range test has to come first, because GetUnlockableContentArray indexes without a check.
// Callers see the same -1 for an unknown category and for an item that matches nothing.
int32_t GameDatas::GetContentIndex(const UnlockableContent& content) const {
    if (Slot(content.unlockableContentType) >= m_assets->unlockableContentInfoArray.size()) return -1;
    const std::vector<UnlockableContent>& items = GetUnlockableContentArray(content.unlockableContentType);
    for (size_t i = 0; i < items.size(); ++i)
        if (SameItem(items[i], content)) return int32_t(i);
    return -1;
}

const std::vector<int32_t>& GameDatas::GetUnlockableContentSaveArray(UnlockableContentType type) const {
    return ContentData(type).unlockedContentList;
}

// A negative saved index falls back to the first item too. The fallback changes only the answer,
// not the saved index, and it needs the category to hold at least one item.
const UnlockableContent& GameDatas::GetCurrentUnlockableContent(UnlockableContentType type) const {
    const std::vector<UnlockableContent>& items = GetUnlockableContentArray(type);
    const int32_t index = ContentData(type).currentUnlockableContentID;
    return index >= 0 && size_t(index) < items.size() ? items[size_t(index)] : items[kDefaultItem];
}

void GameDatas::SetCurrentUnlockableContent(UnlockableContentType type, int32_t index) {
    // Marked changed, so an equip that nothing else follows still reaches the file.
    Set(ContentData(type).currentUnlockableContentID, index);
    // Raised after the index is stored, so a listener that asks for the current item gets the new
    // one. For an index beyond the catalogue the event carries the first item.
    onEquipUnlockableContent.Raise(GetCurrentUnlockableContent(type));
}

// An item that isn't found in the catalogue is ignored: nothing is stored and no event is raised.
void GameDatas::SetCurrentUnlockableContent(const UnlockableContent& content) {
    const int32_t index = GetContentIndex(content);
    if (index >= 0) SetCurrentUnlockableContent(content.unlockableContentType, index);
}

bool GameDatas::IsContentUnlocked(const UnlockableContent& content) const {
    return IsContentUnlocked(content.unlockableContentType, GetContentIndex(content));
}

bool GameDatas::IsContentUnlocked(UnlockableContentType type, int32_t index) const {
    const std::vector<int32_t>& unlocked = GetUnlockableContentSaveArray(type);
    return std::find(unlocked.begin(), unlocked.end(), index) != unlocked.end();
}

bool GameDatas::IsContentUnlocked(UnlockableContentType type, int32_t index, ClaimType) const {
    return IsContentUnlocked(type, index);
}

// Worked out from the save on each call, so an item leaves the pool as soon as UnlockContent
// records it and there is no cached count to refresh.
bool GameDatas::InRandomPool(UnlockableContentType type, int32_t index) const {
    return GetUnlockableContent(type, index).claimType == ClaimType::Shop && !IsContentUnlocked(type, index);
}

int32_t GameDatas::RandomUnlockableContentRemainingCount(UnlockableContentType type) const {
    const int32_t count = int32_t(GetUnlockableContentArray(type).size());
    int32_t remaining = 0;
    for (int32_t i = 0; i < count; ++i)
        if (InRandomPool(type, i)) ++remaining;
    return remaining;
}

// The entry's own type is turned back into an index by the count, so each catalogue entry must
// carry the type that equals its position.
bool GameDatas::HasRandomUnlockableContentRemaining() const {
    for (const UnlockableContentInfo& info : m_assets->unlockableContentInfoArray)
        if (RandomUnlockableContentRemainingCount(info.unlockableContentType) > 0) return true;
    return false;
}

// The two-step draw favours items of small pools. With one pool of 1 item and another of 9, the
// lone item comes up half the time and each of the nine once in 18 draws.
const UnlockableContent* GameDatas::SelectRandomUnlockableContent() const {
    std::vector<UnlockableContentType> withItems;
    for (const UnlockableContentInfo& info : m_assets->unlockableContentInfoArray)
        if (RandomUnlockableContentRemainingCount(info.unlockableContentType) > 0)
            withItems.push_back(info.unlockableContentType);
    if (withItems.empty()) return nullptr;
    const UnlockableContentType type = withItems[size_t(Platform::Random::Range(0, int(withItems.size())))];
    // The 0 makes the overload count the pool again. Nothing was unlocked since the test above, so
    // the pool still has items.
    return SelectRandomUnlockableContent(type, 0).first;
}

std::pair<const UnlockableContent*, int32_t> GameDatas::SelectRandomUnlockableContent(
    UnlockableContentType type, int32_t randomUnlockableContentRemainingCount) const {
    // A count passed in is taken as it is. One smaller than the pool limits the draw to the first
    // items of the pool: 2 lets only the first two come up. A negative one draws nothing.
    int32_t count = randomUnlockableContentRemainingCount;
    if (count == 0) count = RandomUnlockableContentRemainingCount(type);
    if (count <= 0) return {nullptr, -1};
    // The (r+1)-th pool item in catalogue order: every item outside the pool met on the
    // way pushes r one further.
    int32_t r = Platform::Random::Range(0, count);
    const int32_t size = int32_t(GetUnlockableContentArray(type).size());
    // With items 0 to 4, of which 0 and 2 are outside the pool, and r = 1: item 0 moves r to 2,
    // item 1 counts, item 2 moves r to 3, item 3 counts and the loop ends. The result is 3, the
    // second pool item.
    for (int32_t i = 0; i <= r; ++i) {
        if (i >= size) return {nullptr, -1};  // a count larger than the pool
        if (!InRandomPool(type, i)) ++r;
    }
    if (r >= size) return {nullptr, -1};
    return {&GetUnlockableContent(type, r), r};
}

const UnlockableContent* GameDatas::UnlockRandomUnlockableContent(UnlockableContentType type,
                                                                  int32_t randomUnlockableContentRemainingCount) {
    const auto [content, index] = SelectRandomUnlockableContent(type, randomUnlockableContentRemainingCount);
    // A drawn item comes from the pool and is therefore still locked, so this call adds it and
    // marks the data changed.
    if (content) UnlockContent(type, index);
    return content;
}

bool GameDatas::UnlockContent(UnlockableContentType type, int32_t index) {
    // Keeps duplicates out of the list. HasShopPurchaseAvailable takes the list's size as the
    // number of items owned, so a repeated index would end the first-buy offer too early.
    if (IsContentUnlocked(type, index)) return false;
    ContentData(type).unlockedContentList.push_back(index);
    // Marked changed, so an unlock that nothing else follows still reaches the file.
    m_dirty = true;
    const UISettings& ui = m_config->ui;
    // Reached only for a new unlock, so an item already in the save doesn't set the flag here.
    if (static_cast<int32_t>(type) == ui.firstChestItemTypeIndex && index == ui.firstChestItemIndex)
        haveGotFirstChestSkin(true);
    return true;
}

// False means either that the item was already unlocked or that it isn't in the catalogue.
bool GameDatas::UnlockContent(const UnlockableContent& content) {
    const int32_t index = GetContentIndex(content);
    return index >= 0 && UnlockContent(content.unlockableContentType, index);
}

// With a classic price of 500, a first price of 100 and 120 coins, a player owning one item gets
// true through the first-buy price. Once a second item is owned, the same balance gives false.
bool GameDatas::HasShopPurchaseAvailable(UnlockableContentType type) const {
    // The balance is 64-bit: a balance of 2^31 coins or more is not negative here.
    const uint64_t coins = softCurrency();
    const UnlockableContentInfo& info = m_assets->unlockableContentInfoArray[Slot(type)];
    // Prices of zero or less must be settled before the cast, which would turn a negative price
    // into a huge unsigned one that no ordinary balance reaches.
    const auto reaches = [coins](int32_t price) { return price <= 0 || coins >= uint64_t(price); };
    if (reaches(info.classicBuyPrice) && RandomUnlockableContentRemainingCount(type) > 0) return true;
    if (!reaches(info.firstBuyPrice)) return false;
    return GetUnlockableContentSaveArray(type).size() < kItemsAfterFirstBuy;
}

bool GameDatas::HasShopPurchaseAvailable() const {
    for (const UnlockableContentInfo& info : m_assets->unlockableContentInfoArray)
        if (HasShopPurchaseAvailable(info.unlockableContentType)) return true;
    return false;
}

} // namespace Brindo
