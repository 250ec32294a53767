#pragma once

namespace Platform {

// What the last frame drew.
struct RenderStats {
    int drawCalls = 0;
    int triangles = 0;
    int views = 0;
    int meshes = 0;     // mesh renderers drawn (after culling)
    int culled = 0;     // mesh renderers outside every frustum they were tested against
    int quads = 0;      // batched quads
    int meshUploads = 0;
    int textureUploads = 0;
};

} // namespace Platform
