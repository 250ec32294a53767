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
    // What a GPU backend did for it (zero with none).
    int programSwitches = 0; // programs made current
    int stateChanges = 0;    // blend, depth, culling, offset and scissor switches
    int uniformUploads = 0;  // uniform values set
    int bufferUploads = 0;   // streamed buffers filled (quads, instances)
    int copies = 0;          // pictures copied between framebuffers: resolves, upscales
};

} // namespace Platform
