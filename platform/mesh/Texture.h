#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Color.h"

namespace Platform {

enum class TextureWrap { Repeat, Clamp };
enum class TextureFilter { Bilinear, Point };

// An RGBA8 image made by code. Row 0 is the bottom row (v = 0), as texture coordinates
// read it. Every change bumps version(), so a renderer knows when to upload again.
class Texture {
public:
    // Sizes are clamped to [0, 8192]; the pixels start transparent black.
    Texture(int width, int height, std::string name = "");

    int width() const { return m_width; }
    int height() const { return m_height; }
    const std::string& name() const { return m_name; }
    void name(std::string value) { m_name = std::move(value); }
    TextureWrap wrap() const { return m_wrap; }
    void wrap(TextureWrap value);
    TextureFilter filter() const { return m_filter; }
    void filter(TextureFilter value);

    // width × height × 4 bytes, row by row from the bottom.
    const std::vector<uint8_t>& pixels() const { return m_pixels; }
    // Direct access for bulk writes; call Apply() afterwards.
    std::vector<uint8_t>& mutablePixels() { return m_pixels; }
    void Apply() { ++m_version; }

    // Outside the image: GetPixel gives clear, SetPixel does nothing.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, const Color& color);
    void Fill(const Color& color);

    uint64_t version() const { return m_version; }

private:
    int m_width;
    int m_height;
    std::string m_name;
    std::vector<uint8_t> m_pixels;
    TextureWrap m_wrap = TextureWrap::Repeat;
    TextureFilter m_filter = TextureFilter::Bilinear;
    uint64_t m_version = 1;
};

using TexturePtr = std::shared_ptr<Texture>;

} // namespace Platform
