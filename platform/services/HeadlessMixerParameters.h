#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/services/MixerParameters.h"

namespace Platform {

// Silent mixer parameters: "Master", "Music" and "Sfx" (0 dB at start); records every set.
class HeadlessMixerParameters : public MixerParameters {
public:
    bool SetFloat(std::string_view name, float value) override;
    bool GetFloat(std::string_view name, float& value) const override;

    std::vector<std::pair<std::string, float>> sets;

private:
    std::vector<std::pair<std::string, float>> m_parameters{{"Master", 0.0f}, {"Music", 0.0f}, {"Sfx", 0.0f}};
};

} // namespace Platform
