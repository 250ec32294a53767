#pragma once
#include <string_view>

namespace Platform {

// An audio mixer's exposed parameters, in decibels ("Master", "Music", "Sfx").
class MixerParameters {
public:
    virtual ~MixerParameters() = default;
    // False when the mixer exposes no parameter of that name.
    virtual bool SetFloat(std::string_view name, float value) = 0;
    virtual bool GetFloat(std::string_view name, float& value) const = 0;
};

} // namespace Platform
