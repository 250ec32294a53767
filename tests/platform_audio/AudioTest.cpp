#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSynth.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessApp.h"

using namespace Platform;

TEST(AudioMixer, ExposedParametersChainThroughTheMaster) {
    AudioMixer& mixer = AudioMixer::Main();
    ASSERT_TRUE(mixer.SetFloat("Master", 0));
    ASSERT_TRUE(mixer.SetFloat("Music", 0.5f * 80 - 80));
    float db = 0;
    ASSERT_TRUE(mixer.GetFloat("Music", db));
    EXPECT_FLOAT_EQ(db, -40);
    EXPECT_NEAR(mixer.Gain("Music"), 0.01f, 1e-6f);
    EXPECT_FLOAT_EQ(mixer.Gain("Sfx"), 1.0f);
    mixer.SetFloat("Master", -80);
    EXPECT_EQ(mixer.Gain("Sfx"), 0.0f);
    EXPECT_FALSE(mixer.SetFloat("Voices", 0));
    mixer.SetFloat("Master", 0);
    mixer.SetFloat("Music", 0);
}

TEST(AudioSynth, EveryClipIsAudibleAndWithinRange) {
    for (auto name : AudioSynth::Names()) {
        auto clip = AudioClips::Get(name);
        ASSERT_TRUE(clip) << name;
        EXPECT_GT(clip->length(), 0.03f) << name;
        float peak = 0;
        for (float s : clip->samples) {
            ASSERT_TRUE(std::isfinite(s)) << name;
            peak = std::max(peak, std::abs(s));
        }
        EXPECT_GT(peak, 0.3f) << name;
        EXPECT_LE(peak, 1.0f) << name;
    }
    EXPECT_EQ(AudioClips::Get("nope"), nullptr);
    EXPECT_FLOAT_EQ(AudioClips::Get("music")->length(), 8.0f);
}

TEST(AudioSource, PlaysForTheClipLengthAndLoopsWhenAsked) {
    HeadlessApp app(0.05);
    AudioSource* once = GameObject::Create("Once")->AddComponent<AudioSource>();
    once->clip = AudioClips::Get("coin");
    AudioSource* looped = GameObject::Create("Loop")->AddComponent<AudioSource>();
    looped->clip = AudioClips::Get("click");
    looped->loop = true;
    app.Step();
    once->Play();
    looped->Play();
    EXPECT_TRUE(once->isPlaying());
    app.StepSeconds(once->clip->length() + 0.1);
    EXPECT_FALSE(once->isPlaying());
    EXPECT_TRUE(looped->isPlaying());
    looped->gameObject()->SetActive(false);
    EXPECT_FALSE(looped->isPlaying());
}

TEST(AudioSystem, MixFollowsTheGroupVolume) {
    HeadlessApp app;
    auto& audio = app.engine().GetModule<AudioSystem>();
    AudioSource* source = GameObject::Create("S")->AddComponent<AudioSource>();
    source->clip = AudioClips::Get("crash");
    std::vector<float> loud(2 * 1024), quiet(2 * 1024);
    source->Play();
    audio.Mix(loud.data(), 1024);
    AudioMixer::Main().SetFloat("Sfx", -20);
    source->Play();
    audio.Mix(quiet.data(), 1024);
    AudioMixer::Main().SetFloat("Sfx", 0);
    double sumLoud = 0, sumQuiet = 0;
    for (size_t i = 0; i < loud.size(); ++i) {
        sumLoud += std::abs(loud[i]);
        sumQuiet += std::abs(quiet[i]);
    }
    ASSERT_GT(sumLoud, 0);
    EXPECT_NEAR(sumQuiet / sumLoud, 0.1, 0.01);
}
