// Every gain of the level-end screens is felt: its effect bursts, a success haptic and its
// sound start in the frame the gain is made, and the coins at the top roll to the new balance.
#include "RewardsFixture.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/particles/ParticleSystem.h"
#include "ui/framework/CurrencyCounter.h"
#include "ui/framework/MoneyTopCanvas.h"
#include "ui/framework/UISounds.h"
#include "ui/rewards/BonusCard.h"
#include "ui/rewards/BonusCardsPanel.h"
#include "ui/rewards/ChestBehaviour.h"
#include "ui/rewards/ChestRoomPanel.h"
#include "ui/rewards/ItemUnlockPopup.h"

using namespace Brindo;
using Platform::HapticPattern;
using Scene::MainScene::UI::BonusCardsPanel;
using Scene::MainScene::UI::ChestRoomPanel;
using Scene::MainScene::UI::ItemUnlockGauge;
using Scene::MainScene::UI::ItemUnlockPopup;
using Sound = Brindo::UI::UISounds::Sound;
namespace B = ButtonNames;

namespace {

// Plays through the reward screens and checks at each gain that its particle effect, haptic and
// sound have started. Each check is a pair: Before notes how many haptics have been requested, the
// gain is made, and ExpectFelt looks past that mark. ExpectFelt has to follow the gain closely,
// since it asks what is playing at that moment. For the collect and the card's coins,
// ExpectCoinsRoll then steps time and watches the counter at the top catch up with the balance,
// which has already changed.
class RewardFeelTest : public RewardsFixture {
protected:
    // Null while there is no UISounds instance, which ExpectFelt reports as a missing sound. Any
    // value other than Coins or Reward yields the flip sound.
    static Platform::AudioSource* Source(Sound sound) {
        Brindo::UI::UISounds* sounds = Brindo::UI::UISounds::Instance();
        if (!sounds) return nullptr;
        return (sound == Sound::Coins ? sounds->m_coinsSound : sound == Sound::Reward ? sounds->m_rewardSound
                                                                                      : sounds->m_flipSound)
            .get();
    }
    // Marks the moment before a gain.
    void Before() { m_haptics = haptics->requested.size(); }
    // The gain just made set off its effect, its haptic (taps are felt on their own, lighter)
    // and its sound.
    void ExpectFelt(const char* what, const Platform::ParticleSystem* effect, Sound sound,
                    HapticPattern pattern = HapticPattern::Success) const {
        ASSERT_NE(effect, nullptr) << what << ": no effect authored";
        EXPECT_TRUE(effect->isPlaying()) << what << ": the effect";
        // With 4 haptics requested at the mark, the search starts at index 4, so an earlier gain's
        // pattern cannot satisfy it. Other patterns may lie in between, as from the tap.
        const auto since = haptics->requested.begin() + long(m_haptics);
        EXPECT_NE(std::find(since, haptics->requested.end(), pattern), haptics->requested.end())
            << what << ": the haptic";
        const Platform::AudioSource* source = Source(sound);
        ASSERT_NE(source, nullptr) << what << ": no sound";
        EXPECT_TRUE(source->isPlaying()) << what << ": the sound";
    }
    // The coins at the top are on their way from `from` to `to`, then there.
    void ExpectCoinsRoll(const char* what, uint64_t from, uint64_t to) {
        const Brindo::UI::CurrencyCounter* coins = ui()->GetTopCanvas<Brindo::UI::MoneyTopCanvas>()->m_softCounter.get();
        // After 0.2 s the shown amount must lie strictly between the two, so a counter that jumps
        // and one that has not begun both fail. It also means `to` has to be larger than `from`.
        app->StepSeconds(0.2);
        EXPECT_GT(coins->currentCurrency(), float(from)) << what;
        EXPECT_LT(coins->currentCurrency(), float(to)) << what;
        app->StepSeconds(2.0);
        EXPECT_FLOAT_EQ(coins->currentCurrency(), float(to)) << what;
    }

private:
    size_t m_haptics = 0;
};

TEST_F(RewardFeelTest, TheGaugeItsItemTheCollectTheChestsAndTheExtraKeys) {
    BootOn({kShort, kJump}, [](GameConfig& config, GameAssets&) {
        config.meta.levelCountToUnlockBonus = 1;  // every win completes the gauge
        config.application.enableBonusCardPanel = false;
    });
    datas().keyCount(3);
    PlayToTheEnd();
    ItemUnlockGauge* gauge = win()->m_itemUnlockManager.get();
    ASSERT_TRUE(app->StepUntil([&] { return gauge->animating(); }, 60 * 10));
    Before();
    // Stops as soon as the gauge has switched its completed object on, the moment its effects are
    // due.
    ASSERT_TRUE(app->StepUntil([&] { return gauge->m_completedGOArray.front()->activeSelf(); }, 60 * 3));
    ExpectFelt("the full gauge", gauge->m_completePS.get(), Sound::Reward);

    ASSERT_TRUE(StepUntilUsable(B::kClaim));
    Settle();
    Before();
    Tap(std::string(B::kClaim));
    ExpectFelt("the gauge's item", ui()->GetPopup<ItemUnlockPopup>()->m_claimPS.get(), Sound::Reward);

    ASSERT_TRUE(StepUntilUsable(B::kCollectVIP));
    Settle();
    // Read ahead of the tap, as the collect changes the saved balance at once and only the counter
    // lags.
    const uint64_t before = datas().softCurrency();
    Before();
    Tap(std::string(B::kCollectVIP));
    ExpectFelt("the five-fold collect", win()->m_collectPS.get(), Sound::Coins);
    ExpectCoinsRoll("the five-fold collect", before, datas().softCurrency());

    auto* room = ui()->GetPanel<ChestRoomPanel>();
    ASSERT_TRUE(app->StepUntil([&] { return Ui()["panel"] == "ChestRoomPanel" && room->CanClick(); }, 60 * 10));
    Settle();
    std::vector<int> coinChests;
    for (int i = 0; i < 9; ++i)
        if (!room->m_chestBehaviours[size_t(i)]->isBestReward()) coinChests.push_back(i);
    for (int k = 0; k < ChestRoomPanel::kKeys; ++k) {
        auto* chest = room->m_chestBehaviours[size_t(coinChests[size_t(k)])].get();
        const uint64_t balance = datas().softCurrency();
        Tap(std::string(B::kChestPrefix) + std::to_string(coinChests[size_t(k)]));
        EXPECT_TRUE(chest->m_openPS->isPlaying()) << "the chest bursts open";
        // Ends just short of the half second after which the chest pays, so the mark falls after
        // the tap's haptic and before the payment's.
        app->StepSeconds(0.45);
        Before();
        ASSERT_TRUE(app->StepUntil([&] { return datas().softCurrency() > balance; }, 10));
        ExpectFelt("a chest's coins", room->m_coinsPS.get(), Sound::Coins);
        app->StepSeconds(0.5);
    }
    ASSERT_TRUE(StepUntilUsable(B::kExtraKeys, 60));
    Settle();
    Before();
    Tap(std::string(B::kExtraKeys));
    ExpectFelt("the extra keys", room->m_extraKeysPS.get(), Sound::Reward);
}

TEST_F(RewardFeelTest, TheBonusCards) {
    BootOn({kShort, kJump});
    PlayToTheEnd();
    TapWhenShown(B::kCollectVIP);
    auto* cards = ui()->GetPanel<BonusCardsPanel>();
    ASSERT_TRUE(StepUntilUsable(std::string(B::kCardPrefix) + "0", 60 * 10));
    Settle();
    Tap(std::string(B::kCardPrefix) + "0");
    // Marked after the tap here, since the feel under test belongs to the card's turn that
    // follows, not to the tap.
    Before();
    ASSERT_TRUE(StepUntilUsable(B::kGetCard, 120));
    // The reveal effects are indexed by reward type, so the array has to keep the order of
    // ECardRewardType.
    const auto type = size_t(cards->currentCardSelected()->rewardType);
    ExpectFelt("the card turned", cards->m_revealPSArray[type].get(), Sound::Reward, HapticPattern::MediumImpact);
    Settle();
    const uint64_t before = datas().softCurrency();
    Before();
    Tap(std::string(B::kGetCard));
    // The draw is not fixed here, so the card may hold an item. A balance that rose with the tap
    // tells coins from an item and picks the sound to expect.
    const bool coins = datas().softCurrency() > before;
    ExpectFelt("the card taken", cards->m_claimPS.get(), coins ? Sound::Coins : Sound::Reward);
    if (coins) ExpectCoinsRoll("the card's coins", before, datas().softCurrency());
}

} // namespace
