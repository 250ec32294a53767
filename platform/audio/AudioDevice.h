#pragma once
#include <cstdint>

namespace Platform {

// The SDL sound card, fed from the main thread by queueing mixed samples.
class AudioDevice {
public:
    ~AudioDevice();
    bool Open(int sampleRate, int channels);
    void Close();
    bool isOpen() const { return m_device != 0; }
    // Stereo frames waiting in the device's queue.
    int QueuedFrames() const;
    void Queue(const float* samples, int frames);

private:
    uint32_t m_device = 0;
    int m_channels = 2;
};

} // namespace Platform
