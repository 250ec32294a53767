/*
 * Checks the path from synthesized clips through audio sources and mixer groups to the mixed
 * output. AudioSynth builds clips in memory, AudioSource plays them, and AudioSystem::Mix writes
 * samples scaled by the gain of their group. AudioMixer::Main is shared by the tests, so those
 * that change a volume set it back to 0 dB.
 */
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
    // 0.5 * 80 - 80 maps a half-way slider to -40 dB, an amplitude of 10^(-40 / 20) = 0.01.
    ASSERT_TRUE(mixer.SetFloat("Music", 0.5f * 80 - 80));
    float db = 0;
    ASSERT_TRUE(mixer.GetFloat("Music", db));
    EXPECT_FLOAT_EQ(db, -40);
    EXPECT_NEAR(mixer.Gain("Music"), 0.01f, 1e-6f);
    EXPECT_FLOAT_EQ(mixer.Gain("Sfx"), 1.0f);
    mixer.SetFloat("Master", -80);
    // -80 dB counts as full silence: the gain is exactly 0, not the 0.0001 the formula would give.
    // Master reaches Sfx although Sfx itself was left alone.
    EXPECT_EQ(mixer.Gain("Sfx"), 0.0f);
    EXPECT_FALSE(mixer.SetFloat("Voices", 0));
    mixer.SetFloat("Master", 0);
    mixer.SetFloat("Music", 0);
}

namespace {

// A steady tone of `seconds`, made by the synth.
AudioClipPtr Beep(float seconds) {
    AudioSynth synth(seconds);
    synth.Tone(0.0f, seconds, 440.0f, 440.0f, 1.0f, 0.001f, 10.0f, AudioSynth::Sine{});
    return synth.Finish("beep");
}

float Peak(const AudioClip& clip) {
    float peak = 0;
    for (float s : clip.samples) peak = std::max(peak, std::abs(s));
    return peak;
}

} // namespace

TEST(AudioSynth, ClipsKeepTheirLengthAndAreScaledToTheirPeak) {
    // Notes count in semitones from 440 Hz, so 12 down is an octave and halves the frequency.
    EXPECT_FLOAT_EQ(AudioSynth::Note(0), 440.0f);
    EXPECT_FLOAT_EQ(AudioSynth::Note(-12), 220.0f);

    AudioSynth synth(0.25f);
    synth.Tone(0.0f, 0.1f, 300.0f, 900.0f, 0.2f, 0.01f, 0.05f, AudioSynth::SoftSquare{});
    synth.FilteredNoise(0.2f, 1.0f, 4000.0f, 500.0f, 0.5f, 0.001f, 0.1f, 3); // runs past the end: cut
    const AudioClipPtr clip = synth.Finish("mix", 0.6f);
    EXPECT_EQ(clip->name, "mix");
    EXPECT_FLOAT_EQ(clip->length(), 0.25f);
    for (float s : clip->samples) ASSERT_TRUE(std::isfinite(s));
    EXPECT_NEAR(Peak(*clip), 0.6f, 1e-6f);

    // Nothing laid down: silence, not a division by zero.
    const AudioClipPtr silence = AudioSynth(0.1f).Finish("silence");
    EXPECT_EQ(Peak(*silence), 0.0f);
    // An empty clip still keeps its length: 0.1 s is a tenth of the sample rate.
    EXPECT_EQ(silence->samples.size(), size_t(AudioSynth::kSampleRate / 10));
}

TEST(AudioSource, PlaysForTheClipLengthAndLoopsWhenAsked) {
    HeadlessApp app(0.05);
    AudioSource* once = GameObject::Create("Once")->AddComponent<AudioSource>();
    once->clip = Beep(0.3f);
    AudioSource* looped = GameObject::Create("Loop")->AddComponent<AudioSource>();
    looped->clip = Beep(0.06f);
    looped->loop = true;
    app.Step();
    once->Play();
    looped->Play();
    EXPECT_TRUE(once->isPlaying());
    // 0.4 s is 8 frames of 0.05 s. The looped clip of 0.06 s would have ended by the second of
    // them if it didn't repeat.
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
    source->clip = Beep(0.9f);
    // Two floats for each of the 1024 frames passed to Mix.
    std::vector<float> loud(2 * 1024), quiet(2 * 1024);
    source->Play();
    audio.Mix(loud.data(), 1024);
    // -20 dB is an amplitude of 0.1, the ratio expected below. The source has no group set and
    // follows Sfx.
    AudioMixer::Main().SetFloat("Sfx", -20);
    source->Play();
    audio.Mix(quiet.data(), 1024);
    // Restored ahead of the checks, because a failing ASSERT leaves the test at once.
    AudioMixer::Main().SetFloat("Sfx", 0);
    double sumLoud = 0, sumQuiet = 0;
    for (size_t i = 0; i < loud.size(); ++i) {
        sumLoud += std::abs(loud[i]);
        sumQuiet += std::abs(quiet[i]);
    }
    ASSERT_GT(sumLoud, 0);
    EXPECT_NEAR(sumQuiet / sumLoud, 0.1, 0.01);
}
