#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// Groups of sounds with volumes in decibels; each group passes through its parent.
// Exposed parameters set a group's volume by name ("Master", "Music", "Sfx").
class AudioMixer {
public:
    AudioMixer();

    // The game's mixer: "Master" with "Music" and "Sfx" under it, each exposed under its name.
    static AudioMixer& Main();

    // Adds a group under `parent` (empty: the top) and exposes its volume as `parameter`.
    void AddGroup(std::string name, std::string parent, std::string parameter);
    bool HasGroup(std::string_view name) const;

    // False when no group exposes this parameter. Volumes are clamped to [-80, 20] dB.
    bool SetFloat(std::string_view parameter, float decibels);
    bool GetFloat(std::string_view parameter, float& decibels) const;

    // Linear gain of a group, through all its parents (0 at -80 dB or below).
    float Gain(std::string_view group) const;

    static float DecibelsToGain(float decibels);

private:
    struct Group {
        std::string name, parent, parameter;
        float decibels = 0.0f;
    };
    const Group* Find(std::string_view name) const;
    std::vector<Group> m_groups;
};

} // namespace Platform
