#pragma once
#include <cstdint>
#include <string_view>

namespace Platform {

// CRC-32 of a name, as a signed int: the id of animator parameters, states and events.
constexpr int AnimationHash(std::string_view text) {
    uint32_t crc = 0xFFFFFFFFu;
    for (const char c : text) {
        crc ^= uint8_t(c);
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return int(~crc);
}

} // namespace Platform
