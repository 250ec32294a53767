// The gift popup: the daily one-time offer of the menu and the chest room's item.
#include "MenuFixture.h"

#include <filesystem>

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "ui/framework/CurrencyCounter.h"
#include "ui/framework/MainSceneUIManager.h"
#include "ui/framework/PushButton.h"

using namespace Brindo;
using Scene::MainScene::UI::ItemUnlockPopup;

namespace {

class ItemUnlockPopupTest : public MenuFixture {
protected:
    // A save that owns every Shop item, so the daily offer has no item left.
    void OwnEverything() {
        // This has to run before Boot, which starts the game on the save written here.
        SavedDatas record;
        // Boot hasn't loaded a catalogue yet, so it is read from the same file that Author uses.
        const auto assets = GameAssets::LoadFile(Platform::Files::Resource(std::string("config/") + GameAssets::FILENAME));
        for (const UnlockableContentInfo& category : assets->unlockableContentInfoArray) {
            UnlockableContentData data;
            // An item is saved as its index in its category: with Shop items at 1 and 3 the list
            // becomes {1, 3}. Entry 0 is passed over whatever its claim type.
            for (size_t i = 1; i < category.unlockableContentArray.size(); ++i)
                if (category.unlockableContentArray[i].claimType == ClaimType::Shop) data.unlockedContentList.push_back(int32_t(i));
            // Pushed even when the list is empty, so that entry n of the save stays category n of
            // the catalogue.
            record.unlockableContentDataList.push_back(data);
        }
        ASSERT_TRUE(SavedDatas::SaveDatas(record));
    }
    // Tests the object's own switch, not its parents', so a button can count as shown inside a
    // closed popup. A null reference counts as not shown.
    static bool Shown(const Platform::Ref<UI::PushButton>& button) { return button && button->gameObject()->activeSelf(); }
    static bool On(const Platform::Ref<Platform::GameObject>& object) { return object && object->activeSelf(); }
    // Opens the popup as the chest room does, with this item.
    ItemUnlockPopup* OpenAsChest(const UnlockableContent& item) {
        auto* popup = ui()->OpenPopup<ItemUnlockPopup>(0.0f, false);
        popup->Init(ClaimType::Shop, &item, dynamic_cast<UI::MainSceneUIManager*>(ui()), false, true);
        app->Step();
        return popup;
    }
};

TEST_F(ItemUnlockPopupTest, TheDailyOfferWithNoItemLeftGivesCoinsAndClosesAfterTheCounterTime) {
    OwnEverything();
    Boot();
    ASSERT_TRUE(StepUntilShown(std::string(ButtonNames::kClaimVIP)));
    ItemUnlockPopup* popup = gift();
    EXPECT_TRUE(popup->coinGift());
    EXPECT_TRUE(On(popup->m_oneTimeOfferTitleGO));
    EXPECT_FALSE(On(popup->m_classicTitleGO));
    EXPECT_FALSE(popup->m_icon->gameObject()->activeSelf());
    EXPECT_FALSE(Shown(popup->m_autoEquipBtn)) << "nothing to equip";
    EXPECT_EQ(popup->m_softCounter->CounterText(), "500");
    EXPECT_TRUE(Button(std::string(ButtonNames::kAutoEquip)).is_null());

    Tap(std::string(ButtonNames::kClaimVIP));
    EXPECT_EQ(datas().softCurrency(), 500u);
    // Tap itself fails when the button isn't reported, so this also shows that the button is still
    // there after the claim.
    Tap(std::string(ButtonNames::kClaimVIP));  // clicks are blocked once claimed
    EXPECT_EQ(datas().softCurrency(), 500u);
    const float closeDelay = ApplicationManager::config().ui.defaultCounterGainTimer;
    // The second tap has already used two frames of the delay; the 0.1 s margin leaves room for
    // them.
    app->StepSeconds(closeDelay - 0.1);
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    app->StepSeconds(0.1 + popup->m_hideDuration + 0.05);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_TRUE(Ui()["popup"].is_null());
}

TEST_F(ItemUnlockPopupTest, TheDailyItemIsClaimedByTheRewardOfferWithAdsAndByTheSimpleClaimWithout) {
    for (bool ads : {true, false}) {
        SCOPED_TRACE(ads ? "ads" : "no ads");
        // The old app is destroyed before its save is removed, and the new one is made after that,
        // so the second pass starts without the first player's save. On the first pass there may
        // be no file, which remove accepts.
        app.reset();
        std::filesystem::remove(SavedDatas::path());  // a new player each time
        app = std::make_unique<Platform::HeadlessApp>();
        Boot([ads](GameConfig& c, GameAssets&) { c.application.enableAds = ads; });
        ASSERT_TRUE(StepUntilShown(std::string(ads ? ButtonNames::kClaimVIP : ButtonNames::kClaim)));
        // Fetched again in each pass, since the popup of the previous app is gone with it.
        ItemUnlockPopup* popup = gift();
        EXPECT_FALSE(popup->coinGift());
        EXPECT_TRUE(On(popup->m_oneTimeOfferTitleGO));
        EXPECT_EQ(Shown(popup->m_claimVIPBtn), ads);
        EXPECT_EQ(Shown(popup->m_simpleClaimBtn), !ads);
        EXPECT_TRUE(popup->AutoEquip()) << "ticked at every showing";
        const UnlockableContentType type = popup->unlockItemType();
        const int32_t index = popup->unlockableContentId();
        const UnlockableContent& item = datas().GetUnlockableContent(type, index);
        EXPECT_EQ(item.claimType, ClaimType::Shop);
        EXPECT_FALSE(datas().IsContentUnlocked(type, index));

        Tap(std::string(ads ? ButtonNames::kClaimVIP : ButtonNames::kClaim));
        EXPECT_TRUE(datas().IsContentUnlocked(type, index));
        // Addresses are compared: the current item must be this very catalogue entry, not another
        // with equal values.
        EXPECT_EQ(&datas().GetCurrentUnlockableContent(type), &item) << "equipped";
        EXPECT_TRUE(datas().dirty());
        app->StepSeconds(ItemUnlockPopup::kItemCloseDelay + popup->m_hideDuration + 0.1);
        EXPECT_FALSE(popup->gameObject()->activeSelf());
        // A gift date left from before this start would be below the launch time.
        EXPECT_GE(uint32_t(datas().lastDailyGiftDate().time_since_epoch().count()), ApplicationManager::utcLaunchTime());
        EXPECT_FALSE(datas().hasDailyGiftAvailable()) << "the next gift waits a day";
    }
}

TEST_F(ItemUnlockPopupTest, UntickingUnlocksWithoutEquippingAndTheTickIsBackNextTime) {
    BootAndClaim();
    const UnlockableContentType type = UnlockableContentType::TYPE3;
    // An item the daily gift (a random one) didn't give.
    int32_t index = 2;
    while (datas().IsContentUnlocked(type, index)) ++index;
    // If the gift was item 2, the loop above ends at 3. It relies on a locked item of this type
    // being left from index 2 up.
    const UnlockableContent& item = datas().GetUnlockableContent(type, index);
    ItemUnlockPopup* popup = OpenAsChest(item);
    EXPECT_TRUE(On(popup->m_classicTitleGO));
    EXPECT_FALSE(On(popup->m_oneTimeOfferTitleGO));
    EXPECT_TRUE(Shown(popup->m_simpleClaimBtn)) << "the chest's item never needs an offer";
    EXPECT_FALSE(Shown(popup->m_claimVIPBtn));
    // OpenAsChest steps a single frame, and the show must end before a tap can aim at the button's
    // final place.
    Settle();
    Tap(std::string(ButtonNames::kAutoEquip));
    EXPECT_FALSE(popup->AutoEquip());
    Tap(std::string(ButtonNames::kClaim));
    EXPECT_TRUE(datas().IsContentUnlocked(type, index));
    EXPECT_NE(&datas().GetCurrentUnlockableContent(type), &item);
    // The popup stays open for a delay after the claim and only then hides, so two waits of 0.7 s
    // are used to cover both.
    Settle();
    Settle();
    ASSERT_FALSE(popup->gameObject()->activeSelf());

    // Again for an item already owned: nothing new is unlocked, the tick (on again) equips it.
    const size_t owned = datas().GetUnlockableContentSaveArray(type).size();
    int closed = 0;
    // The listener is added at the second opening, so the first closing isn't counted.
    OpenAsChest(item)->onClosed.Add([&] { ++closed; });
    // The popup of the first opening is used again, so the tick removed there had to be set anew.
    EXPECT_TRUE(popup->AutoEquip());
    Settle();
    Tap(std::string(ButtonNames::kClaim));
    EXPECT_EQ(datas().GetUnlockableContentSaveArray(type).size(), owned);
    EXPECT_EQ(&datas().GetCurrentUnlockableContent(type), &item);
    Settle();
    Settle();
    EXPECT_EQ(closed, 1);
}

TEST_F(ItemUnlockPopupTest, TheBackKeyDoesNotCloseIt) {
    Boot();
    ASSERT_TRUE(StepUntilShown(std::string(ButtonNames::kClaimVIP)));
    PressBack();
    // A hide started by the key would be over after this wait, so the checks below would notice
    // it.
    Settle();
    EXPECT_EQ(Ui()["popup"], "ItemUnlockPopup");
    EXPECT_TRUE(gift()->gameObject()->activeSelf());
}

} // namespace
