#include <gtest/gtest.h>

#include <vector>

#include "platform/input/FingerIds.h"

using Platform::FingerIds;

// Systems name fingers by large, arbitrary numbers; Input wants 0, 1, ... with the lowest
// free one reused, so a second finger keeps its id while the first lifts and touches again.
TEST(FingerIds, LowestFreeIdWhileDownAndNoneForUnknownFingers) {
    FingerIds fingers;
    EXPECT_EQ(fingers.Find(9001, true), 0);
    EXPECT_EQ(fingers.Find(42, true), 1);
    EXPECT_EQ(fingers.Find(9001, false), 0) << "a finger down keeps its id";
    EXPECT_EQ(fingers.Find(7, false), -1) << "a move of a finger never seen down";
    fingers.Release(9001);
    EXPECT_EQ(fingers.Find(9001, false), -1);
    EXPECT_EQ(fingers.Find(555, true), 0) << "the freed id comes back first";
    EXPECT_EQ(fingers.Find(42, false), 1);
    EXPECT_EQ(fingers.held(), (std::vector<int>{1, 0}));
    fingers.Clear();
    EXPECT_TRUE(fingers.held().empty());
    EXPECT_EQ(fingers.Find(42, true), 0);
}
