/*
 * Follows catalogue items through drawing, unlocking, equipping and pricing in GameDatas. A
 * category's pool is its locked Shop items; a draw only picks from it, while UnlockContent records
 * a newly owned item and sets the dirty flag. The tests build a small catalogue with Category and
 * load from an empty folder, so that just item 0 of each category is owned at the start. Random
 * state is global, so the test that predicts a draw seeds it, and the fixture puts a fixed seed
 * back afterwards.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "data/GameAssets.h"
#include "data/GameConfig.h"
#include "data/GameDatas.h"
#include "data/SaveFileFormat.h"
#include "platform/core/Files.h"
#include "platform/core/Random.h"
#include "platform/services/HeadlessMixerParameters.h"
#include "platform/services/Services.h"
#include "TempDataFolder.h"

using namespace Brindo;
using T = UnlockableContentType;
using C = ClaimType;

namespace {

// The length of claims sets the number of items, and the index goes into their texts, so the items
// of one category all differ.
UnlockableContentInfo Category(T type, std::vector<C> claims, int32_t firstBuy = 500, int32_t classicBuy = 1000) {
    UnlockableContentInfo info;
    info.unlockableContentType = type;
    info.firstBuyPrice = firstBuy;
    info.classicBuyPrice = classicBuy;
    for (size_t i = 0; i < claims.size(); ++i)
        info.unlockableContentArray.push_back({type, claims[i], "icon" + std::to_string(i), "item" + std::to_string(i)});
    return info;
}

// Two categories: TYPE1 is the pool example (Shop, RV, Shop, Shop, Shop), TYPE2 has one
// Shop item after its starting one.
class UnlockableContentTest : public ::testing::Test {
protected:
    // datas already exists when this body runs, so the catalogue must be filled before LoadDatas,
    // which makes one save entry for each category. The first chest item is item 1 of TYPE2, that
    // category's only pool item.
    UnlockableContentTest() {
        Platform::Services::Install<Platform::HeadlessMixerParameters>();
        assets.unlockableContentInfoArray = {Category(T::TYPE1, {C::Shop, C::RV, C::Shop, C::Shop, C::Shop}),
                                             Category(T::TYPE2, {C::Shop, C::Shop}, 750, 1500)};
        config.ui.firstChestItemTypeIndex = 1;
        config.ui.firstChestItemIndex = 1;
        datas.LoadDatas();
    }
    ~UnlockableContentTest() override {
        Platform::Services::Reset();
        Platform::Random::InitState(1);
    }

    TempDataFolder folder;
    GameConfig config;
    GameAssets assets;
    GameDatas datas{config, assets};
};

TEST_F(UnlockableContentTest, ThePoolIsTheLockedShopItemsAndADrawWalksIt) {
    ASSERT_TRUE(datas.UnlockContent(T::TYPE1, 2));
    EXPECT_EQ(datas.RandomUnlockableContentRemainingCount(T::TYPE1), 2);  // {3, 4}: 1 is RV, 0 and 2 owned

    // The draw r picks the (r+1)-th pool item: 0 gives item 3, 1 gives item 4.
    std::set<int> seen;
    // Each pass seeds twice with the same value: once to learn r, then again so that the draw uses
    // that same r. Seeds are tried until both values of r have come up, 99 at most.
    for (uint32_t seed = 1; seen.size() < 2 && seed < 100; ++seed) {
        Platform::Random::InitState(seed);
        const int r = Platform::Random::Range(0, 2);
        Platform::Random::InitState(seed);
        const auto [item, index] = datas.SelectRandomUnlockableContent(T::TYPE1, 0);
        EXPECT_EQ(index, r == 0 ? 3 : 4) << "seed " << seed;
        EXPECT_EQ(item, &datas.GetUnlockableContent(T::TYPE1, index));
        seen.insert(r);
    }
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_FALSE(datas.IsContentUnlocked(T::TYPE1, 3)) << "a draw unlocks nothing";
}

TEST_F(UnlockableContentTest, DrawsEmptyThePoolsAndThenFindNothing) {
    std::set<std::pair<int, int>> unlocked;
    // Ends because each pass unlocks the item it drew and so shrinks the pools. Four passes are
    // expected: item 1 of TYPE1 is RV and never drawn, and both starting items are owned.
    while (datas.HasRandomUnlockableContentRemaining()) {
        const UnlockableContent* item = datas.SelectRandomUnlockableContent();
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->claimType, C::Shop);
        EXPECT_FALSE(datas.IsContentUnlocked(*item));
        ASSERT_TRUE(datas.UnlockContent(*item));
        unlocked.insert({int(item->unlockableContentType), datas.GetContentIndex(*item)});
    }
    EXPECT_EQ(unlocked, (std::set<std::pair<int, int>>{{0, 2}, {0, 3}, {0, 4}, {1, 1}}));
    EXPECT_EQ(datas.SelectRandomUnlockableContent(), nullptr);
    EXPECT_EQ(datas.SelectRandomUnlockableContent(T::TYPE1, 0).first, nullptr);
    EXPECT_EQ(datas.UnlockRandomUnlockableContent(T::TYPE2, 0), nullptr);
    // A count larger than the pool finds nothing rather than reading past the items.
    EXPECT_EQ(datas.SelectRandomUnlockableContent(T::TYPE1, 9).second, -1);
}

TEST_F(UnlockableContentTest, UnlockingMarksTheDataChangedOnceAndRecordsTheFirstChestItem) {
    // Clears any flag left by the setup, so that the checks below see only the effect of the
    // unlock calls.
    datas.SaveDatas();
    ASSERT_FALSE(datas.dirty());
    EXPECT_FALSE(datas.UnlockContent(T::TYPE1, 0)) << "the starting item is owned";
    EXPECT_FALSE(datas.dirty());

    EXPECT_TRUE(datas.UnlockContent(T::TYPE1, 3));
    EXPECT_TRUE(datas.dirty()) << "an unlock alone must reach the file";
    EXPECT_FALSE(datas.haveGotFirstChestSkin());
    EXPECT_FALSE(datas.UnlockContent(T::TYPE1, 3));
    EXPECT_EQ(datas.GetUnlockableContentSaveArray(T::TYPE1), (std::vector<int32_t>{0, 3}));

    // With one pool item the result is certain without a seed. It is the configured first chest
    // item, so the flag is set, which item 3 of TYPE1 above did not do.
    EXPECT_NE(datas.UnlockRandomUnlockableContent(T::TYPE2, 0), nullptr);  // its only pool item: 1
    EXPECT_TRUE(datas.haveGotFirstChestSkin());

    datas.SaveDatas();
    SavedDatas onDisk;
    ASSERT_TRUE(SaveFileFormat::Decode(*Platform::Files::ReadBytes(SavedDatas::path()), onDisk));
    EXPECT_EQ(onDisk.unlockableContentDataList[0].unlockedContentList, (std::vector<int32_t>{0, 3}));
    EXPECT_TRUE(onDisk.haveGotFirstChestSkin);
}

TEST_F(UnlockableContentTest, EquippingIsSavedAndToldAndABadSavedIndexFallsBackToTheFirstItem) {
    datas.SaveDatas();
    std::vector<const UnlockableContent*> told;
    auto subscription = GameDatas::onEquipUnlockableContent.Subscribe([&](const UnlockableContent& c) { told.push_back(&c); });
    datas.SetCurrentUnlockableContent(datas.GetUnlockableContent(T::TYPE1, 4));  // not checked for unlock
    EXPECT_TRUE(datas.dirty()) << "an equip alone must reach the file";
    EXPECT_EQ(&datas.GetCurrentUnlockableContent(T::TYPE1), &datas.GetUnlockableContent(T::TYPE1, 4));
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], &datas.GetUnlockableContent(T::TYPE1, 4));

    // TYPE1 has items 0 to 4, so 5 is the first index past the end.
    for (int32_t bad : {5, 99, -1}) {
        datas.unlockableContentDataArray()[0].currentUnlockableContentID = bad;
        EXPECT_EQ(&datas.GetCurrentUnlockableContent(T::TYPE1), &datas.GetUnlockableContent(T::TYPE1, 0)) << bad;
    }
    UnlockableContent stranger{T::TYPE1, C::Shop, "nope", "nope"};
    EXPECT_EQ(datas.GetContentIndex(stranger), -1);
    EXPECT_FALSE(datas.UnlockContent(stranger));
    // Lookup goes by content and not by address, so a copy is found too.
    EXPECT_EQ(datas.GetContentIndex(UnlockableContent(datas.GetUnlockableContent(T::TYPE2, 1))), 1) << "a copy";
}

TEST_F(UnlockableContentTest, AShopPurchaseIsWithinReachByTheClassicOrTheFirstPrice) {
    struct Case {
        uint64_t coins;
        bool emptyPools;  // every Shop item unlocked
        bool expected;
        const char* why;
    };
    // 2147483648 would turn negative as a signed 32-bit number. The last row has coins enough for
    // both prices but fails on the other conditions: no Shop item is left for the classic price,
    // and the starting item is no longer the only one owned.
    const Case cases[] = {
        {499, false, false, "below every price"},
        {500, false, true, "first price of TYPE1, only its starting item owned"},
        {1000, false, true, "classic price with items in the pool"},
        {2147483648ull, false, true, "2^31 coins are not negative"},
        {5000000000ull, false, true, "beyond 32 bits"},
        {2147483648ull, true, false, "nothing left, first buys made"},
    };
    for (const Case& c : cases) {
        // Nothing in the loop saves, so each new object starts again from the defaults.
        GameDatas fresh(config, assets);
        fresh.LoadDatas();
        if (c.emptyPools)
            while (const UnlockableContent* item = fresh.SelectRandomUnlockableContent()) fresh.UnlockContent(*item);
        fresh.softCurrency(c.coins);
        EXPECT_EQ(fresh.HasShopPurchaseAvailable(), c.expected) << c.why;
    }

    // A category owning only its starting item reaches its first price even with no pool.
    assets.unlockableContentInfoArray[1] = Category(T::TYPE2, {C::Shop, C::RV}, 750, 1500);
    // 800 coins cover the first price of 750 for TYPE2. Once TYPE1 owns a second item, its first
    // price of 500 no longer counts, and the classic 1000 is out of reach.
    GameDatas lone(config, assets);
    lone.LoadDatas();
    lone.softCurrency(800);
    EXPECT_EQ(lone.RandomUnlockableContentRemainingCount(T::TYPE2), 0);
    EXPECT_TRUE(lone.HasShopPurchaseAvailable(T::TYPE2));
    lone.UnlockContent(T::TYPE1, 2);
    EXPECT_FALSE(lone.HasShopPurchaseAvailable(T::TYPE1)) << "a first buy made, the classic price not reached";
}

} // namespace
