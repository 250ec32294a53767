// The shop played from outside, as a player would: each run's --state-json says where the
// buttons are, the next run's --script taps them there. Claim the gift, open the shop, take
// free coins until the random unlock is affordable, buy at random, claim a free vehicle and
// a free trail, go home and ride; the save holds them all and the ride wears them.
#include "ScriptedRun.h"

#include <algorithm>
#include <cmath>

#include "data/GameAssets.h"

namespace {

using ShopScenario = ScriptedRun;

constexpr const char* kOptions = "--seed 3 --now 1700000000";

const nlohmann::json& Category(const nlohmann::json& state, int index) {
    return state["saved"]["unlockableContentDataList"][size_t(index)];
}

TEST_F(ShopScenario, BuyAtRandomClaimAFreeVehicleAndTrailAndRideInThem) {
    const auto assets =
        Brindo::GameAssets::LoadFile(Platform::Files::Resource(std::string("config/") + Brindo::GameAssets::FILENAME));
    ASSERT_TRUE(assets);
    const auto& outfits = assets->unlockableContentInfoArray[0].unlockableContentArray;

    nlohmann::json state = Run(200, kOptions);
    Tap(state, 200, "ClaimVIPButton");
    const nlohmann::json menu = Run(300, kOptions);
    ASSERT_TRUE(menu["ui"]["popup"].is_null());
    Tap(menu, 300, "ShopButton");
    state = Run(360, kOptions);
    ASSERT_EQ(state["ui"]["panel"], "ShopPanel");

    // Free coins until the random unlock of outfits is paid for.
    const nlohmann::json* random = Find(state, "Shop_UnlockRndBtn_TYPE1");
    ASSERT_NE(random, nullptr);
    const int price = std::stoi((*random)["text"].get<std::string>());
    const int64_t balance = state["balances"]["softCurrency"].get<int64_t>();
    const int gifts = std::max(0, int(std::ceil(double(price - balance) / 250.0)));
    const size_t ownedBefore = Category(state, 0)["unlockedContentList"].size();
    int frame = 360;
    for (int i = 0; i < gifts; ++i, frame += 20) Tap(state, frame, "Shop_FreeCoinsBtn");
    Tap(state, frame, "Shop_UnlockRndBtn_TYPE1");
    frame += 120;  // its unlock sequence
    // The first free item of the vehicles, the cruiser, and of the trails, the hearts, stand
    // where the outfits' first one does.
    for (const char* tab : {"Shop_TabBtn1", "Shop_TabBtn2"}) {
        Tap(state, frame, tab);
        frame += 30;
        Tap(state, frame, "Shop_TYPE10Btn_RV");
        frame += 120;
    }
    Tap(state, frame, "Shop_HomeBtn");
    frame += 60;
    Tap(menu, frame, "StartButton");
    frame += 120;
    state = Run(frame, kOptions);

    EXPECT_EQ(state["balances"]["softCurrency"].get<int64_t>(), balance + 250 * gifts - price);
    ASSERT_EQ(Category(state, 0)["unlockedContentList"].size(), ownedBefore + 1);
    const int bought = Category(state, 0)["unlockedContentList"].back().get<int>();
    EXPECT_EQ(Category(state, 0)["currentUnlockableContentID"], bought) << "equipped by its unlock";
    EXPECT_EQ(Category(state, 1)["currentUnlockableContentID"], 3);
    EXPECT_EQ(Category(state, 2)["currentUnlockableContentID"], 3);
    EXPECT_EQ(state["game"]["state"], "InGame");
    const nlohmann::json& items = state["game"]["rider"]["items"];
    EXPECT_EQ(items["outfit"], outfits[size_t(bought)].contentToLoad);
    EXPECT_EQ(items["vehicle"], "vehicle_cruiser");
    EXPECT_EQ(items["trail"], "trail_hearts");
    EXPECT_GT(state["game"]["rider"]["speed"].get<float>(), 0.0f);

    // What the file kept, read by the next start.
    state = RunAgain(90, kOptions);
    EXPECT_EQ(Category(state, 0)["currentUnlockableContentID"], bought);
    EXPECT_EQ(Category(state, 1)["currentUnlockableContentID"], 3);
    EXPECT_EQ(Category(state, 2)["currentUnlockableContentID"], 3);
    const auto& vehicles = Category(state, 1)["unlockedContentList"];
    EXPECT_NE(std::find(vehicles.begin(), vehicles.end(), 3), vehicles.end());
    EXPECT_EQ(state["game"]["rider"]["items"]["outfit"], outfits[size_t(bought)].contentToLoad) << "the next ride too";
    EXPECT_EQ(state["game"]["rider"]["items"]["vehicle"], "vehicle_cruiser");
    EXPECT_EQ(state["game"]["rider"]["items"]["trail"], "trail_hearts");
}

} // namespace
