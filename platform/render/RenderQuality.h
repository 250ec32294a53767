#pragma once

namespace Platform {

// How much a frame's picture costs to draw: full quality is the look as made; the lower
// steps give up, in turn, multisampling, particle detail, shadows and resolution, for a
// machine that can't draw the full picture in time (a software renderer, a weak phone).
struct RenderQuality {
    static constexpr int kFull = 0;
    static constexpr int kLowest = 4;

    int msaaSamples = 4;         // samples per pixel of the 3D picture and render targets (1: none)
    float renderScale = 1.0f;    // size of the 3D picture against the screen's
    float particleDetail = 1.0f; // share of each particle system's particles drawn
    bool shadows = true;         // blob shadows under things

    // The settings of a step, kFull to kLowest (clamped).
    static RenderQuality Step(int step);
    bool operator==(const RenderQuality&) const = default;
};

} // namespace Platform
