/*
 * Checks when a player may be asked for a rating, how that state is stored, and which addresses
 * count as web links. The timing rule and the address check are plain functions driven by tables
 * of cases. The stored record goes through PlayerPrefs, which outlives a single test, so that test
 * clears it at both ends.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/services/HeadlessRatingPrompt.h"
#include "platform/services/RatingPrompt.h"
#include "platform/services/WebAddress.h"

using namespace Platform;

namespace {

// A fixed present in whole seconds: the cases count back from it, so results don't depend on the
// clock.
constexpr int64_t kNow = 1718006400;
constexpr int64_t kHour = 3600;

TEST(RatingPrompt, AsksOnlyWhenEveryTimingRuleAllows) {
    RatingPromptSettings settings;
    settings.minimumCustomEvents = 2;
    settings.minimumLaunches = 3;
    settings.postponeCooldownHours = 8.0f;
    // As a float this is slightly over a thirtieth of an hour, about 120.000006 seconds, so the
    // edge case below uses 120.001.
    settings.delayAfterLaunchHours = 0.033333335f;  // two minutes
    // Rows that expect false break one rule and meet the others. The cooldown is tried on both
    // sides of its edge: 28799 seconds after postponing is too soon, 28800 is enough.
    const struct {
        const char* what;
        int32_t events, launches;
        double sinceLaunch;   // seconds
        int64_t postponedAt;  // 0: never
        bool finished;
        bool due;
    } cases[] = {
        {"everything met", 2, 3, 121.0, 0, false, true},
        {"one event short", 1, 3, 121.0, 0, false, false},
        {"one launch short", 2, 2, 121.0, 0, false, false},
        {"launched a minute ago", 2, 3, 60.0, 0, false, false},
        {"launched just two minutes ago", 2, 5, 120.001, 0, false, true},
        {"postponed an hour ago", 5, 5, 500.0, kNow - kHour, false, false},
        {"postponed just under eight hours ago", 5, 5, 500.0, kNow - 8 * kHour + 1, false, false},
        {"postponed eight hours ago", 5, 5, 500.0, kNow - 8 * kHour, false, true},
        {"rated or refused", 5, 5, 500.0, 0, true, false},
        {"refused after a postponement long ago", 5, 5, 500.0, kNow - 100 * kHour, true, false},
    };
    for (const auto& c : cases) {
        // The record takes launches before events, the reverse of the case table; both are
        // integers, so a swap would compile.
        const RatingPromptRecord record{c.launches, c.events, c.postponedAt, c.finished};
        EXPECT_EQ(RatingPromptDue(settings, record, c.sinceLaunch, kNow), c.due) << c.what;
    }
}

TEST(RatingPrompt, TheRecordCountsLaunchesAndEventsAndSurvivesABadStoredValue) {
    PlayerPrefs::DeleteAll();
    HeadlessRatingPrompt prompt;
    EXPECT_FALSE(prompt.isDue()) << "never before it is set up";
    prompt.Initialize({});
    // Each Initialize counts as a launch, which gives the 2 in the record below.
    prompt.Initialize({});
    prompt.LogSignificantEvent();
    EXPECT_EQ(RatingPrompt::LoadRecord(), (RatingPromptRecord{2, 1, 0, false}));
    EXPECT_FALSE(prompt.ShowIfDue()) << "due, but no adapter to ask through";
    EXPECT_FALSE(prompt.shown());

    // The capture has to exist before LoadRecord runs, or the warning would be missed.
    Log::Capture log;
    PlayerPrefs::SetString("ratingPrompt.postponedAt", "soon");
    EXPECT_EQ(RatingPrompt::LoadRecord().postponedAt, 0);
    EXPECT_TRUE(log.Contains("is not a time; taken as none"));
    // Removes the unreadable time so that later tests in this process don't load it.
    PlayerPrefs::DeleteAll();
}

TEST(WebAddress, OnlyHttpAndHttpsAddressesWithAHostAndNoSpaces) {
    const struct {
        const char* address;
        bool accepted;
    } cases[] = {
        {"https://play.example/store?id=1", true},
        {"HTTP://example.org", true},
        {"", false},
        {"https://", false},
        {"https:///path", false},
        {"ftp://example.org", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help", false},
        {" https://example.org", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n", false},
        {"https://example.org/\x7F", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsWebAddress(c.address), c.accepted) << c.address;
}

} // namespace
