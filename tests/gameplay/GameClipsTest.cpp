/*
 * Goes through the whole list of clip names and holds each clip to limits on length, peak and
 * volume, then compares how loud the clips are against one another. The first test looks at the
 * raw samples; the second goes through LoudnessDb, which combines the samples with the clip's
 * volume, so a change to either can upset the balance.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

#include "gameplay/GameClips.h"

using Brindo::GameClips;

TEST(GameClips, EveryClipIsAudibleAndWithinRange) {
    EXPECT_EQ(GameClips::Names().size(), 12u);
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

namespace {
// How loud a clip plays: the loudest 50 ms of it (RMS, in decibels of full scale) at its volume.
float LoudnessDb(std::string_view name) {
    const auto clip = GameClips::Get(name);
    const size_t window = size_t(clip->sampleRate / 20);
    float loudest = 0.0f;
    // Windows overlap by half, so a short burst cut by one window's edge is still caught by the
    // next; at 44100 samples a second the window is 2205 and the step 1102. A clip shorter than
    // one window never enters the loop and comes out as minus infinity decibels.
    for (size_t start = 0; start + window <= clip->samples.size(); start += window / 2) {
        double sum = 0.0;
        for (size_t i = start; i < start + window; ++i) sum += double(clip->samples[i]) * clip->samples[i];
        loudest = std::max(loudest, float(std::sqrt(sum / double(window))));
    }
    return 20.0f * std::log10(loudest * GameClips::Volume(name));
}
} // namespace

TEST(GameClips, TheMixIsBalanced) {
    // Every effect is heard, none drowns the others, and the music stays under them.
    float quietest = 0.0f, loudest = -100.0f;
    // Peaks and volumes are at most 1, so no clip is above 0 dB and starting quietest at 0 is high
    // enough.
    for (auto name : GameClips::Names()) {
        ASSERT_GT(GameClips::Volume(name), 0.0f) << name;
        ASSERT_LE(GameClips::Volume(name), 1.0f) << name;
        if (name == GameClips::kMusic) continue;
        const float db = LoudnessDb(name);
        std::printf("%-12s %6.1f dB\n", std::string(name).c_str(), db);
        quietest = std::min(quietest, db);
        loudest = std::max(loudest, db);
    }
    std::printf("music %6.1f dB\n", LoudnessDb(GameClips::kMusic));
    EXPECT_LT(loudest - quietest, 10.0f);
    EXPECT_LT(LoudnessDb(GameClips::kMusic), quietest);
    EXPECT_EQ(GameClips::Volume("nope"), 0.0f);
}
