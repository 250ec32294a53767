#pragma once
#include <string_view>

namespace Platform::Shaders {

// GLSL bodies written for both OpenGL 3.3 core and OpenGL ES 3.0: GlProgram puts the
// #version line and precisions in front.

// Meshes: sun, hemisphere ambient, specular, rim and exponential fog; UNLIT skips lighting.
extern const std::string_view kMeshVertex;
extern const std::string_view kMeshFragment;
// The sky behind everything: a vertical gradient by view elevation and a screen-mapped
// cloud texture scrolled by tiling and offsets.
extern const std::string_view kSkyVertex;
extern const std::string_view kSkyFragment;
// Textured quads (particles, shadows, interface); SDF reads distance-field glyphs with an outline.
extern const std::string_view kQuadVertex;
extern const std::string_view kQuadFragment;
// Copies a texture over the whole viewport (a picture smaller than the screen, scaled up).
extern const std::string_view kBlitVertex;
extern const std::string_view kBlitFragment;

} // namespace Platform::Shaders
