/*
 * Stores an image as bytes and converts to and from float colours at the edges. Changes to pixels
 * or sampling settings raise m_version.
 */
#include "platform/mesh/Texture.h"

#include <algorithm>
#include <cmath>

namespace Platform {

namespace {
constexpr int kMaxSize = 8192;

uint8_t ToByte(float channel) { return uint8_t(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f)); }
} // namespace

// m_pixels is sized from the clamped members, so they must stay declared before it.
Texture::Texture(int width, int height, std::string name)
    : m_width(std::clamp(width, 0, kMaxSize)), m_height(std::clamp(height, 0, kMaxSize)), m_name(std::move(name)),
      m_pixels(size_t(m_width) * size_t(m_height) * 4, 0) {}

void Texture::wrap(TextureWrap value) {
    m_wrap = value;
    ++m_version;
}

void Texture::filter(TextureFilter value) {
    m_filter = value;
    ++m_version;
}

Color Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return Color::clear;
    // Four bytes per pixel: in an image 4 wide, pixel (1, 2) starts at (2 * 4 + 1) * 4 = 36.
    const uint8_t* p = &m_pixels[(size_t(y) * size_t(m_width) + size_t(x)) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture::SetPixel(int x, int y, const Color& color) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    uint8_t* p = &m_pixels[(size_t(y) * size_t(m_width) + size_t(x)) * 4];
    p[0] = ToByte(color.r);
    p[1] = ToByte(color.g);
    p[2] = ToByte(color.b);
    p[3] = ToByte(color.a);
    ++m_version;
}

void Texture::Fill(const Color& color) {
    // Converted once, then copied to each pixel; an empty image skips the loop.
    const uint8_t bytes[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
    for (size_t i = 0; i < m_pixels.size(); i += 4) std::copy(bytes, bytes + 4, &m_pixels[i]);
    ++m_version;
}

} // namespace Platform
