/*
 * Checks that an event's list of callbacks stays sound when it changes at awkward moments: during
 * a raise, after Clear, and after the event itself is gone. Subscribe returns a Subscription that
 * owns its place in the list, so resetting, replacing or cancelling it ends the calls. The tests
 * record calls and compare them with the event's count.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Event.h"

using namespace Platform;

TEST(Event, CallbackMayUnsubscribeItselfAndAnotherDuringARaise) {
    Event<int> event;
    std::vector<std::string> calls;
    std::optional<Subscription> first, second, third;
    first = event.Subscribe([&](int v) {
        calls.push_back("first " + std::to_string(v));
        first.reset();  // itself
        third.reset();  // one not yet called
    });
    second = event.Subscribe([&](int v) { calls.push_back("second " + std::to_string(v)); });
    third = event.Subscribe([&](int v) { calls.push_back("third " + std::to_string(v)); });
    // The first callback drops itself and the third while the raise is under way; the second must
    // still be reached, and it alone hears the 2.
    event.Raise(1);
    event.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "second 1", "second 2"}));
    EXPECT_EQ(event.count(), 1u);
}

TEST(Event, SubscribingDuringARaiseWaitsForTheNextOne) {
    Event<> event;
    int late = 0;
    std::vector<Subscription> subs;
    subs.push_back(event.Subscribe([&] { subs.push_back(event.Subscribe([&] { ++late; })); }));
    event.Raise();
    EXPECT_EQ(late, 0);
    event.Raise();
    // The second raise adds another late callback, which waits in its turn, so the total is 1 and
    // not 2.
    EXPECT_EQ(late, 1);
}

TEST(Event, SubscriptionOutlivingItsEventIsHarmless) {
    int calls = 0;
    Subscription sub;
    {
        Event<> event;
        sub = event.Subscribe([&] { ++calls; });
        event.Raise();
    }
    ASSERT_TRUE(sub.active());
    sub.Cancel();
    EXPECT_FALSE(sub.active());
    EXPECT_EQ(calls, 1);
}

TEST(Event, ASubscriptionReplacedByAnotherEnds) {
    Event<> event;
    std::vector<int> calls;
    Subscription sub = event.Subscribe([&] { calls.push_back(1); });
    // The new subscription is made before the assignment ends the old one, so for a moment both
    // exist.
    sub = event.Subscribe([&] { calls.push_back(2); }); // as a component does when enabled again
    event.Raise();
    EXPECT_EQ(calls, (std::vector<int>{2}));
    EXPECT_EQ(event.count(), 1u);
}

TEST(Event, AnOldSubscriptionCancelledAfterClearLeavesNewerOnes) {
    Event<> event;
    int calls = 0;
    // Replacing a subscription after Clear(): the new slot may sit where the old one was
    // (malloc reuses the address at once; the address sanitizer holds freed memory back).
    Subscription sub = event.Subscribe([&] { ++calls; });
    for (int i = 0; i < 8; ++i) {
        event.Clear();
        // The assignment ends a subscription that Clear has already removed. If that took out the
        // new one instead, the raise would call nothing and the total would fall short of 8.
        sub = event.Subscribe([&] { ++calls; });
        event.Raise();
    }
    EXPECT_EQ(calls, 8);
    EXPECT_EQ(event.count(), 1u);
}
