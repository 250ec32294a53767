/*
 * Builds the game's sounds in code from tones and filtered noise, and keeps them for reuse. A name
 * leads through the Makers table to the function that synthesizes its clip; Get runs that function
 * on the first request and answers later ones from its cache. Volumes is a second table under the
 * same names, read apart from the clips, so a change to the mix needs no new synthesis. A new
 * sound needs its name in both tables.
 */
#include "gameplay/GameClips.h"

#include <map>
#include <string>

#include "platform/audio/AudioSynth.h"

namespace Brindo {
namespace {

using Platform::AudioClipPtr;
using Synth = Platform::AudioSynth;

AudioClipPtr Click() {
    Synth b(0.06f);
    b.Tone(0, 0.05f, 1800, 1200, 0.6f, 0.001f, 0.012f, Synth::Sine{});
    b.FilteredNoise(0, 0.01f, 6000, 3000, 0.4f, 0.0005f, 0.003f, 7);
    return b.Finish(GameClips::kClick, 0.7f);
}

AudioClipPtr Coin() {
    Synth b(0.35f);
    b.Tone(0, 0.07f, Synth::Note(14), Synth::Note(14), 0.5f, 0.002f, 0.08f, Synth::SoftSquare{});     // B5
    // The second note starts as the first one's 0.07 s end, and 0.07 + 0.28 fills the 0.35 s clip
    // exactly.
    b.Tone(0.07f, 0.28f, Synth::Note(19), Synth::Note(19), 0.5f, 0.002f, 0.09f, Synth::SoftSquare{}); // E6
    return b.Finish(GameClips::kCoin, 0.6f);
}

AudioClipPtr Key() {
    Synth b(0.6f);
    const int notes[] = {15, 19, 22, 27}; // C6 E6 G6 C7
    // The notes start 0.06 s apart but last 0.35 s, so they overlap into a chord. The last one
    // runs from 0.18 to 0.53 s, inside the 0.6 s clip.
    for (int i = 0; i < 4; ++i)
        b.Tone(0.06f * float(i), 0.35f, Synth::Note(notes[i]), Synth::Note(notes[i]), 0.4f, 0.003f, 0.12f,
               Synth::Triangle{});
    // Note 39 is an octave above the run's top note, 27. It enters at 0.24 s, one step after the
    // last note, and ends at 0.59 s.
    b.Tone(0.24f, 0.35f, Synth::Note(39), Synth::Note(39), 0.1f, 0.01f, 0.1f, Synth::Sine{}); // shimmer
    return b.Finish(GameClips::kKey, 0.85f);
}

AudioClipPtr GateBonus() {
    Synth b(0.35f);
    b.Tone(0, 0.3f, 420, 1250, 0.5f, 0.005f, 0.2f, Synth::SoftSquare{});
    // This tone starts an octave above the first (840 against 420) and glides up with it, about
    // threefold, so the two stay close to an octave apart.
    b.Tone(0, 0.3f, 840, 2500, 0.2f, 0.005f, 0.15f, Synth::Sine{});
    return b.Finish(GameClips::kGateBonus, 0.6f);
}

AudioClipPtr GateMalus() {
    Synth b(0.4f);
    b.Tone(0, 0.35f, 520, 140, 0.5f, 0.005f, 0.25f, Synth::SoftSquare{});
    // The two tones are 10 Hz apart at the start and 5 Hz at the end, so they beat against each
    // other ever more slowly as the pitch falls.
    b.Tone(0, 0.35f, 530, 145, 0.3f, 0.005f, 0.25f, Synth::SoftSquare{}); // detuned: sour
    return b.Finish(GameClips::kGateMalus, 0.6f);
}

AudioClipPtr Whoosh() {
    Synth b(0.6f);
    b.FilteredNoise(0, 0.6f, 300, 2500, 1.0f, 0.25f, 0.12f, 11);
    return b.Finish(GameClips::kWhoosh, 0.75f);
}

AudioClipPtr Trick() {
    // A quick rising run and a sparkle: the stunt lands in the praise word.
    Synth b(0.7f);
    const int notes[] = {10, 14, 17, 22}; // G5 B5 D6 G6
    // Steps of 0.045 s make a faster run than the key's. Each note glides up by one percent, and
    // the last one ends at 0.435 s.
    for (int i = 0; i < 4; ++i)
        b.Tone(0.045f * float(i), 0.3f, Synth::Note(notes[i]), Synth::Note(notes[i]) * 1.01f, 0.35f, 0.002f, 0.1f,
               Synth::Triangle{});
    // The sparkle enters one step after the run's last note, an octave above it (34 against 22),
    // and slides up two semitones to 36.
    b.Tone(0.18f, 0.45f, Synth::Note(34), Synth::Note(36), 0.12f, 0.005f, 0.15f, Synth::Sine{});
    b.FilteredNoise(0.0f, 0.25f, 2000, 9000, 0.25f, 0.05f, 0.08f, 31); // the swish
    return b.Finish(GameClips::kTrick, 0.6f);
}

AudioClipPtr Landing() {
    // A soft thud of tyres meeting the road, with a little grit.
    Synth b(0.35f);
    b.Tone(0, 0.3f, 140, 55, 1.0f, 0.002f, 0.09f, Synth::Sine{});
    b.FilteredNoise(0, 0.2f, 1800, 300, 0.6f, 0.001f, 0.05f, 37);
    return b.Finish(GameClips::kLanding, 0.8f);
}

AudioClipPtr Crash() {
    Synth b(0.9f);
    b.Tone(0, 0.5f, 90, 40, 0.9f, 0.002f, 0.15f, Synth::Sine{});
    b.FilteredNoise(0, 0.9f, 5000, 400, 0.8f, 0.002f, 0.2f, 23);
    // The debris starts 0.08 s after the impact, so it is heard apart from the first burst, and it
    // ends at 0.48 s under the longer noise.
    b.FilteredNoise(0.08f, 0.4f, 8000, 2000, 0.3f, 0.001f, 0.05f, 29); // debris
    return b.Finish(GameClips::kCrash, 0.85f);
}

AudioClipPtr Splash() {
    // A body meeting the water: a plop, a burst of spray falling away, a few drops after.
    Synth b(0.9f);
    b.Tone(0, 0.18f, 220, 90, 0.6f, 0.002f, 0.06f, Synth::Sine{});
    b.FilteredNoise(0, 0.7f, 3500, 500, 0.8f, 0.004f, 0.22f, 41);
    // The drops begin at 0.15 s, just before the plop ends at 0.18 s, and are over by 0.65 s.
    b.FilteredNoise(0.15f, 0.5f, 7000, 3000, 0.25f, 0.01f, 0.12f, 43);
    return b.Finish(GameClips::kSplash, 0.8f);
}

AudioClipPtr Win() {
    Synth b(1.5f);
    const int notes[] = {3, 7, 10, 15}; // C5 E5 G5 C6
    for (int i = 0; i < 4; ++i)
        b.Tone(0.12f * float(i), 0.5f, Synth::Note(notes[i]), Synth::Note(notes[i]), 0.35f, 0.004f, 0.18f,
               Synth::SoftSquare{});
    // The chord G5 C6 E6 enters at 0.5 s, while the run's last note (0.36 to 0.86 s) still sounds,
    // and it ends with the clip at 1.5 s.
    for (int n : {10, 15, 19}) // final chord
        b.Tone(0.5f, 1.0f, Synth::Note(n), Synth::Note(n), 0.25f, 0.01f, 0.35f, Synth::Triangle{});
    return b.Finish(GameClips::kWin, 0.7f);
}

AudioClipPtr Music() {
    // Eight bars at 120 bpm: a bass line, soft chords and a hi-hat, looping without a seam.
    constexpr float beat = 0.5f;
    // Sixteen beats of 0.5 s make an 8 s clip, which the loop below fills as four bars of four
    // beats. A change here must go with the loop's bar count, or the clip gains silence or loses
    // notes.
    constexpr int beats = 16;
    Synth b(beat * beats);
    const int roots[4] = {-21, -16, -19, -14}; // C3 F3 D3 G3... as semitones from A4
    const int chord[3] = {0, 4, 7};
    for (int bar = 0; bar < 4; ++bar) {
        const float barStart = float(bar) * 4 * beat;
        for (int k = 0; k < 4; ++k) {
            // The third beat jumps up an octave. In the first bar the bass plays note -33 (C2),
            // and on the third beat -21 (C3). Each note lasts 0.45 s of its 0.5 s beat, which
            // leaves a small gap before the next.
            const int root = roots[bar] + (k == 2 ? 12 : 0);
            b.Tone(barStart + float(k) * beat, beat * 0.9f, Synth::Note(root - 12), Synth::Note(root - 12), 0.45f, 0.01f,
                   0.25f, Synth::Triangle{});
        }
        // The chord sits an octave above the bar's root: -9, -5 and -2 (C4, E4, G4) in the first
        // bar. It is held for the whole bar, so the last one ends at 8 s, right where the loop
        // restarts.
        for (int c : chord)
            b.Tone(barStart, 4 * beat, Synth::Note(roots[bar] + 12 + c), Synth::Note(roots[bar] + 12 + c), 0.08f, 0.3f,
                   1.5f, Synth::Sine{});
        // Eight hits a bar, 0.25 s apart. Those between the beats (odd k) take 0.12 where those on
        // a beat take 0.06. The final argument runs from 100 to 131, so no two of the 32 hits
        // share it.
        for (int k = 0; k < 8; ++k)
            b.FilteredNoise(barStart + float(k) * beat / 2, 0.05f, 9000, 7000, k % 2 ? 0.12f : 0.06f, 0.001f, 0.015f,
                            uint32_t(100 + bar * 8 + k));
    }
    return b.Finish(GameClips::kMusic, 0.5f);
}

using Maker = AudioClipPtr (*)();
// The keys are views of the class's constant names, which live as long as the program, so the
// table can hold them without copies. It is built on the first call.
const std::map<std::string_view, Maker>& Makers() {
    static const std::map<std::string_view, Maker> makers = {
        {GameClips::kClick, Click},         {GameClips::kCoin, Coin},     {GameClips::kKey, Key},
        {GameClips::kGateBonus, GateBonus}, {GameClips::kGateMalus, GateMalus}, {GameClips::kWhoosh, Whoosh},
        {GameClips::kCrash, Crash},         {GameClips::kWin, Win},       {GameClips::kMusic, Music},
        {GameClips::kTrick, Trick},         {GameClips::kLanding, Landing}, {GameClips::kSplash, Splash}};
    return makers;
}

// The mix. Pickups come in rows, so a coin sits under the rest; the big moments (a key, a
// crash, the win) stand out; the music stays under the effects.
const std::map<std::string_view, float>& Volumes() {
    static const std::map<std::string_view, float> volumes = {
        {GameClips::kClick, 0.95f},    {GameClips::kCoin, 0.43f},     {GameClips::kKey, 0.9f},
        {GameClips::kGateBonus, 0.7f}, {GameClips::kGateMalus, 0.66f}, {GameClips::kWhoosh, 0.85f},
        {GameClips::kTrick, 0.95f},    {GameClips::kLanding, 0.47f},  {GameClips::kCrash, 0.82f},
        {GameClips::kSplash, 0.7f},    {GameClips::kWin, 1.0f},       {GameClips::kMusic, 0.3f}};
    return volumes;
}

} // namespace

float GameClips::Volume(std::string_view name) {
    const auto it = Volumes().find(name);
    // A clip with a maker but no entry in Volumes ends here too, and would be played at 0.
    return it == Volumes().end() ? 0.0f : it->second;
}

const std::vector<std::string_view>& GameClips::Names() {
    // Taken from the makers' table, so the list can't drift from what Get can make. It comes in
    // the map's alphabetical order, from "click" to "win".
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> out;
        for (const auto& [name, maker] : Makers()) out.push_back(name);
        return out;
    }();
    return names;
}

AudioClipPtr GameClips::Get(std::string_view name) {
    // The keys are owned strings, so a caller's view may die after the call. The transparent
    // comparator lets find take the view without building a string first.
    static std::map<std::string, AudioClipPtr, std::less<>> cache;
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    const auto maker = Makers().find(name);
    // An unknown name returns before the cache is touched, so nullptr is never stored.
    if (maker == Makers().end()) return nullptr;
    AudioClipPtr clip = maker->second();
    cache.emplace(std::string(name), clip);
    return clip;
}

void GameClips::MakeAll() {
    // The result is dropped on purpose: the cache inside Get keeps the clip.
    for (std::string_view name : Names()) Get(name);
}

} // namespace Brindo
