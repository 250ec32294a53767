/*
 * Pixels are computed on the CPU and handed over with Apply, so no image files are needed. The
 * fixed textures are function-local statics, made at the first call and shared from then on.
 * Radial turns a brightness profile over the distance from the centre into white texels whose
 * alpha alone varies, while MakeClouds first gathers a distance field from many puffs and then
 * shades it in one pass.
 */
#include "platform/render/BuiltinTextures.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Platform {
namespace {

uint8_t Byte(float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

TexturePtr Radial(int size, const char* name, float (*profile)(float)) {
    auto t = std::make_shared<Texture>(size, size, name);
    t->wrap(TextureWrap::Clamp);
    auto& px = t->mutablePixels();
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Texel centres are mapped to -1..1, so the distance is 0 at the middle, 1 at the
            // edge's midpoint and about 1.41 in the corners; the profiles must therefore give 0
            // beyond 1.
            const float dx = (x + 0.5f) / size * 2.0f - 1.0f, dy = (y + 0.5f) / size * 2.0f - 1.0f;
            const float a = profile(std::sqrt(dx * dx + dy * dy));
            uint8_t* p = &px[(size_t(y) * size + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = Byte(a);
        }
    }
    t->Apply();
    return t;
}

} // namespace

const TexturePtr& BuiltinTextures::White() {
    static const TexturePtr t = [] {
        auto w = std::make_shared<Texture>(1, 1, "white");
        w->Fill(Color::white);
        return w;
    }();
    return t;
}

const TexturePtr& BuiltinTextures::SoftDot() {
    static const TexturePtr t = Radial(64, "soft_dot", [](float r) {
        const float a = 1.0f - Smooth(r);
        return a * a;
    });
    return t;
}

const TexturePtr& BuiltinTextures::Blob() {
    // Full darkness holds up to 0.3 of the radius, then falls: at 0.65 Smooth gets 0.5 and the
    // alpha is 0.5.
    static const TexturePtr t = Radial(64, "blob", [](float r) { return 1.0f - Smooth((r - 0.3f) / 0.7f); });
    return t;
}

const TexturePtr& BuiltinTextures::Clouds() {
    static const TexturePtr t = MakeClouds(512, 256, 11, 0.6f);
    return t;
}

TexturePtr BuiltinTextures::MakeClouds(int width, int height, uint32_t seed, float coverage) {
    auto t = std::make_shared<Texture>(width, height, "clouds");
    t->wrap(TextureWrap::Repeat);
    const int w = t->width(), h = t->height();
    if (w == 0 || h == 0) return t;
    coverage = std::clamp(coverage, 0.0f, 1.0f);
    // The added constant keeps seed 0 from starting the generator at state 0, which xorshift never
    // leaves.
    uint32_t state = seed * 747796405u + 2891336453u;
    auto random = [&state] {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return float(state & 0xFFFFFF) / float(0xFFFFFF);
    };
    // Cartoon clouds: clusters of round puffs on a flat base, the texture wrapping both ways.
    // Each texel keeps its distance to the nearest puff edge and the base and size of that cloud.
    std::vector<float> distance(size_t(w) * h, 1e9f), base(size_t(w) * h, 0.0f), scale(size_t(w) * h, 1.0f);
    auto puff = [&](float cx, float cy, float r, float cloudBase, float cloudScale) {
        const int x0 = int(std::floor(cx - r - 2)), x1 = int(std::ceil(cx + r + 2));
        const int y0 = int(std::floor(cy - r - 2)), y1 = int(std::ceil(cy + r + 2));
        for (int y = y0; y <= y1; ++y) {
            const int wy = ((y % h) + h) % h;
            for (int x = x0; x <= x1; ++x) {
                const int wx = ((x % w) + w) % w;
                const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
                // Puffs are cut flat below the cloud's base line.
                const float d = std::max(std::sqrt(dx * dx + dy * dy) - r, (cloudBase - (y + 0.5f)) * 0.6f);
                const size_t i = size_t(wy) * w + wx;
                if (d < distance[i]) {
                    distance[i] = d;
                    // A texel wrapped to another row takes its base line along by the same shift,
                    // so the shading below still measures the same height above the cloud's base.
                    base[i] = cloudBase + float(wy - y);
                    scale[i] = cloudScale;
                }
            }
        }
    };
    // Clouds don't overlap (their shading would seam): each takes a free box, wrapping.
    struct Box {
        float x0, y0, x1, y1;
    };
    std::vector<Box> taken;
    // Only sideways copies are compared, because a box that crosses the top or bottom is refused
    // before it is taken.
    auto overlaps = [&](const Box& b) {
        for (const Box& o : taken)
            for (int sx = -1; sx <= 1; ++sx)
                if (b.x0 < o.x1 + float(sx * w) && b.x1 > o.x0 + float(sx * w) && b.y0 < o.y1 && b.y1 > o.y0)
                    return true;
        return false;
    };
    const int clouds = 3 + int(std::lround(coverage * 10.0f));
    // Tries are capped at 200, so a crowded texture ends with fewer clouds instead of looping on.
    // A coverage of 0.6 asks for 3 + 6 = 9.
    for (int c = 0, tries = 0; c < clouds && tries < 200; ++tries) {
        const float size = h * (0.08f + 0.07f * random());
        const float length = size * (1.6f + 2.4f * random());
        const float cx = random() * w, cy = h * (0.12f + 0.72f * random());
        const Box box{cx - length * 0.5f - size * 1.6f, cy - size, cx + length * 0.5f + size * 1.6f, cy + size * 2.6f};
        if (box.y0 < 0.0f || box.y1 > float(h) || overlaps(box)) continue;
        taken.push_back(box);
        ++c;
        // At least three puffs, which also keeps the division by puffs - 1 below from being by
        // zero.
        const int puffs = 3 + int(random() * 3.0f);
        for (int k = 0; k < puffs; ++k) {
            const float along = float(k) / float(puffs - 1);
            const float middle = 1.0f - std::abs(along - 0.5f) * 1.4f; // taller in the middle
            const float r = size * (0.6f + 0.6f * middle + 0.2f * random());
            const float x = cx - length * 0.5f + length * along;
            puff(x, cy + r * 0.3f, r, cy - size * 0.3f, size);
        }
    }
    auto& px = t->mutablePixels();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const size_t i = size_t(y) * w + x;
            // Alpha is 1 from 1.2 texels inside the edge, 0.5 on it and 0 from 1.2 outside; texels
            // no puff touched keep 1e9 and stay transparent.
            const float a = Smooth((1.2f - distance[i]) / 2.4f); // soft edge, a few texels wide
            // Lit from above: a cooler grey toward the flat bottom, brighter toward the top.
            const float height01 = std::clamp((y + 0.5f - base[i]) / (scale[i] * 1.6f), 0.0f, 1.0f);
            const float shade = 0.8f + 0.2f * Smooth(height01);
            uint8_t* p = &px[i * 4];
            p[0] = Byte(shade * 0.96f);
            p[1] = Byte(shade * 0.97f);
            p[2] = Byte(std::min(1.0f, shade * 1.02f));
            p[3] = Byte(a);
        }
    }
    t->Apply();
    return t;
}

} // namespace Platform
