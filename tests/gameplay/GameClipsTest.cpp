#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "gameplay/GameClips.h"

using Brindo::GameClips;

TEST(GameClips, EveryClipIsAudibleAndWithinRange) {
    EXPECT_EQ(GameClips::Names().size(), 9u);
    for (auto name : GameClips::Names()) {
        auto clip = GameClips::Get(name);
        ASSERT_TRUE(clip) << name;
        EXPECT_EQ(clip->name, name);
        EXPECT_EQ(GameClips::Get(name), clip) << name; // made once
        EXPECT_GT(clip->length(), 0.03f) << name;
        float peak = 0;
        for (float s : clip->samples) {
            ASSERT_TRUE(std::isfinite(s)) << name;
            peak = std::max(peak, std::abs(s));
        }
        EXPECT_GT(peak, 0.3f) << name;
        EXPECT_LE(peak, 1.0f) << name;
    }
    EXPECT_EQ(GameClips::Get("nope"), nullptr);
    EXPECT_FLOAT_EQ(GameClips::Get(GameClips::kMusic)->length(), 8.0f);
}
