#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace Platform {

// An off-screen picture a camera draws into (the shop preview), shown by the interface's
// raw images. The game sets its name and size; the renderer owns what it draws.
struct RenderTarget {
    std::string name;
    int width = 256;
    int height = 256;
    bool depthBuffer = true;
    // Filled by the renderer: its handle for the picture (0 until first drawn) and the
    // frame it was last drawn in.
    uint32_t textureHandle = 0;
    int renderedFrame = -1;

    static std::shared_ptr<RenderTarget> Create(std::string name, int width, int height) {
        auto target = std::make_shared<RenderTarget>();
        target->name = std::move(name);
        target->width = width > 0 ? width : 1;
        target->height = height > 0 ? height : 1;
        return target;
    }
};

using RenderTargetPtr = std::shared_ptr<RenderTarget>;

} // namespace Platform
