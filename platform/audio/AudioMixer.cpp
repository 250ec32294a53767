/*
 * Keeps a flat list of volume groups that refer to their parents by name, and turns their decibels
 * into a linear gain. SetFloat and GetFloat look a group up by its parameter, while Gain starts
 * from its name and multiplies its way up the parents. Names are not checked for duplicates; the
 * first match in the list wins.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace Platform {

AudioMixer::AudioMixer() = default;

AudioMixer& AudioMixer::Main() {
    static AudioMixer mixer = [] {
        AudioMixer m;
        m.AddGroup("Master", "", "Master");
        m.AddGroup("Music", "Master", "Music");
        m.AddGroup("Sfx", "Master", "Sfx");
        return m;
    }();
    return mixer;
}

void AudioMixer::AddGroup(std::string name, std::string parent, std::string parameter) {
    m_groups.push_back({std::move(name), std::move(parent), std::move(parameter), 0.0f});
}

bool AudioMixer::HasGroup(std::string_view name) const { return Find(name) != nullptr; }

const AudioMixer::Group* AudioMixer::Find(std::string_view name) const {
    for (const auto& g : m_groups)
        if (g.name == name) return &g;
    return nullptr;
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
    for (auto& g : m_groups)
        if (g.parameter == parameter) {
            // NaN or infinity becomes 0 dB, which is unity gain, so neither can reach the mix.
            g.decibels = std::isfinite(decibels) ? std::clamp(decibels, -80.0f, 20.0f) : 0.0f;
            return true;
        }
    return false;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& decibels) const {
    for (const auto& g : m_groups)
        if (g.parameter == parameter) {
            decibels = g.decibels;
            return true;
        }
    return false;
}

float AudioMixer::DecibelsToGain(float decibels) {
    // -20 dB gives 0.1 and 20 dB gives 10. The cut at -80 makes the lowest setting silent instead
    // of 0.0001.
    return decibels <= -80.0f ? 0.0f : std::pow(10.0f, decibels / 20.0f);
}

float AudioMixer::Gain(std::string_view group) const {
    float gain = 1.0f;
    const Group* g = Find(group);
    // An unknown group has gain 1. The depth limit ends the walk if parents form a loop. Sfx and
    // Master both at -20 dB give 0.1 * 0.1 = 0.01.
    for (int depth = 0; g && depth < 16; ++depth) {
        gain *= DecibelsToGain(g->decibels);
        g = g->parent.empty() ? nullptr : Find(g->parent);
    }
    return gain;
}

} // namespace Platform
