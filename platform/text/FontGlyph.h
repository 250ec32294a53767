#pragma once

#include <cstdint>
#include <vector>

namespace Platform {

// One glyph of a font. Metrics are in em units (multiply by the font size); the plane
// bounds place the atlas rectangle relative to the pen on the baseline, y up.
struct FontGlyph {
    char32_t codepoint = 0;
    int glyphIndex = 0;       // index in the font file, for kerning
    float advance = 0;
    float planeLeft = 0, planeBottom = 0, planeRight = 0, planeTop = 0;
    int atlasX = 0, atlasY = 0, atlasWidth = 0, atlasHeight = 0;  // texels; (x, y) is the lower-left one
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // lower-left and upper-right texture coordinates

    bool HasQuad() const { return atlasWidth > 0 && atlasHeight > 0; }
};

// Single-channel signed-distance image of a font's glyphs. A texel reads 0.5 (128) on
// the outline, more inside, less outside; the whole 0..1 range spans `distanceRange`
// atlas pixels. Glyphs were rasterised at `emSize` pixels per em, so text drawn at
// `size` pixels per em is (value - 0.5) * distanceRange * size / emSize screen pixels
// from the outline: fill where that is > 0, outline where it is > -width * size.
struct FontAtlasImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height bytes, bottom row first (v 0), like Texture
    float emSize = 0;
    float distanceRange = 0;
};

}  // namespace Platform
