#pragma once
#include <cstdint>
#include <vector>

namespace Platform {

// The sound card, fed from the main thread by queueing mixed samples: SDL's audio queue on
// the desktop, an OpenAL stream (Web Audio) in the browser.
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
    uint32_t m_device = 0; // SDL's device id; in the browser, the OpenAL source
    int m_channels = 2;
#if defined(__EMSCRIPTEN__)
    void Reclaim();
    void* m_alDevice = nullptr;
    void* m_alContext = nullptr;
    int m_sampleRate = 0;
    std::vector<uint32_t> m_freeBuffers;
    std::vector<int> m_queuedFrames; // per buffer in the source's queue, oldest first
    std::vector<int16_t> m_pcm;
#endif
};

} // namespace Platform
