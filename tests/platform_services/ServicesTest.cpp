#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include "platform/services/HeadlessHaptics.h"
#include "platform/services/HeadlessLocale.h"
#include "platform/services/HeadlessMixerParameters.h"
#include "platform/services/HeadlessReachability.h"
#include "platform/services/HeadlessRemoteSettings.h"
#include "platform/services/Services.h"

using namespace Platform;

TEST(Services, HeadlessUntilReplacedAndFreshAfterReset) {
    Services::Reset();
    EXPECT_NE(dynamic_cast<HeadlessHaptics*>(&Services::haptics()), nullptr);
    auto& reachability = Services::Install<HeadlessReachability>();
    reachability.reachability = NetworkReachability::NotReachable;
    // Comparing addresses shows that the registry hands out the installed object itself, so the
    // field set above is visible through it.
    EXPECT_EQ(&Services::reachability(), &reachability);
    EXPECT_EQ(Services::reachability().internetReachability(), NetworkReachability::NotReachable);

    // A subscription outliving its service is harmless.
    int updates = 0;
    auto& remote = Services::Install<HeadlessRemoteSettings>();
    // The subscription lives until the end of the test, past the Reset that drops its service, so
    // its release is tested too. The counter is declared first and therefore outlives the callback
    // that refers to it.
    auto subscription = remote.onUpdate.Subscribe([&] { ++updates; });
    remote.RaiseUpdate();
    Services::Reset();
    EXPECT_EQ(updates, 1);
    // Asks the registry again, since the reference taken before Reset belongs to the replaced
    // service.
    EXPECT_EQ(Services::reachability().internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
}

TEST(Services, HapticsSwitchSilencesRequests) {
    HeadlessHaptics haptics;
    haptics.Play(HapticPattern::Selection);
    haptics.SetHapticsActive(false);
    haptics.Play(HapticPattern::Success);
    haptics.SetHapticsActive(true);
    haptics.Play(HapticPattern::LightImpact);
    // Requests are recorded even while haptics are off; only the played list skips them.
    EXPECT_EQ(haptics.requested.size(), 3u);
    EXPECT_EQ(haptics.played, (std::vector<HapticPattern>{HapticPattern::Selection, HapticPattern::LightImpact}));
    EXPECT_EQ(ToString(HapticPattern::MediumImpact), "MediumImpact");
}

// A headless run of hours keeps the latest requests in the room it started with.
TEST(Services, HapticsRecordStaysBoundedOverALongRun) {
    HeadlessHaptics haptics;
    const size_t room = HeadlessHaptics::kRecordRoom;
    const size_t total = 5 * room + 7;
    const auto patternOf = [](size_t i) { return HapticPattern(i % 7); };
    haptics.Play(patternOf(0));
    // Taken after the first Play, when the vector has storage. A later reallocation would change
    // this address.
    const HapticPattern* storage = haptics.requested.data();
    for (size_t i = 1; i < total; ++i) {
        // Even requests are played and odd ones are only recorded.
        haptics.SetHapticsActive(i % 2 == 0);
        haptics.Play(patternOf(i));
    }
    EXPECT_EQ(haptics.requestedCount, total);
    // Counts the even indices below total, which is odd when the room is even: for a total of 47
    // they are 0 to 46, so 23 + 1 = 24.
    EXPECT_EQ(haptics.playedCount, total / 2 + 1);
    EXPECT_LE(haptics.requested.size(), room);
    // The record may shed old entries in bulk, but at least half the room must remain.
    EXPECT_GE(haptics.requested.size(), room / 2);
    EXPECT_LE(haptics.played.size(), room);
    EXPECT_EQ(haptics.requested.data(), storage) << "kept in the room reserved at the start";
    // The newest ones, in order.
    const size_t kept = haptics.requested.size();
    // Entry k of those kept is request total - kept + k overall, so the last entry is the newest
    // request.
    for (size_t k = 0; k < kept; ++k)
        ASSERT_EQ(haptics.requested[k], patternOf(total - kept + k)) << k;
    // The newest even index: total - 1 itself, or the one before it if that is odd.
    EXPECT_EQ(haptics.played.back(), patternOf(total - 1 - (total - 1) % 2));
}

TEST(Services, MixerExposesItsThreeParametersOnly) {
    HeadlessMixerParameters mixer;
    for (const char* name : {"Master", "Music", "Sfx"}) {
        // Starts away from zero, so the check below proves that GetFloat wrote the value.
        float value = 1.0f;
        EXPECT_TRUE(mixer.GetFloat(name, value)) << name;
        EXPECT_EQ(value, 0.0f);
        EXPECT_TRUE(mixer.SetFloat(name, -40.0f));
    }
    float value = 0.0f;
    EXPECT_FALSE(mixer.SetFloat("Voice", -3.0f));
    EXPECT_FALSE(mixer.GetFloat("Voice", value));
    // The three accepted calls are recorded; the refused "Voice" is not.
    EXPECT_EQ(mixer.sets.size(), 3u);
}

TEST(Services, CultureListIsFixedSpecificAndOrdered) {
    const auto& cultures = HeadlessLocale().specificCultures();
    ASSERT_GE(cultures.size(), 20u);
    std::set<std::string> names;
    for (const CultureInfo& c : cultures) {
        EXPECT_EQ(c.name.size(), 5u) << c.name; // language and region, "fr-FR"
        EXPECT_EQ(c.name[2], '-') << c.name;
        EXPECT_NE(c.englishName.find(" ("), std::string::npos) << c.name;
        EXPECT_FALSE(c.numberFormat.decimalSeparator.empty());
        EXPECT_NE(c.numberFormat.decimalSeparator, c.numberFormat.groupSeparator) << c.name;
        names.insert(c.name);
    }
    // The set drops duplicates, so equal sizes mean that no name occurs twice.
    EXPECT_EQ(names.size(), cultures.size());
    EXPECT_TRUE(std::is_sorted(cultures.begin(), cultures.end(),
                               [](const CultureInfo& a, const CultureInfo& b) { return a.name < b.name; }));
    const auto french = std::find_if(cultures.begin(), cultures.end(), [](const CultureInfo& c) { return c.name == "fr-FR"; });
    // An assertion that stops the test, because the next line dereferences the iterator.
    ASSERT_NE(french, cultures.end());
    EXPECT_EQ(french->numberFormat.decimalSeparator, ",");
}
