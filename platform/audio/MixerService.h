#pragma once
#include "platform/audio/AudioMixer.h"
#include "platform/services/MixerParameters.h"

namespace Platform {

// The main audio mixer as the game's mixer service.
class MixerService : public MixerParameters {
public:
    bool SetFloat(std::string_view name, float value) override { return AudioMixer::Main().SetFloat(name, value); }
    bool GetFloat(std::string_view name, float& value) const override { return AudioMixer::Main().GetFloat(name, value); }
};

} // namespace Platform
