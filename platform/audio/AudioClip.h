#pragma once
#include <memory>
#include <string>
#include <vector>

namespace Platform {

// A mono sound held as float samples in [-1, 1].
struct AudioClip {
    std::string name;
    int sampleRate = 48000;
    std::vector<float> samples;
    float length() const { return sampleRate > 0 ? float(samples.size()) / float(sampleRate) : 0.0f; }
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

} // namespace Platform
