#pragma once
#include "platform/math/Color.h"
#include "platform/mesh/Material.h"

namespace Platform {

// The scene's look: the sky material and exponential distance fog.
class RenderSettings {
public:
    static const MaterialPtr& skybox();
    static void skybox(MaterialPtr value);
    static bool fog();
    static void fog(bool value);
    static const Color& fogColor();
    static void fogColor(const Color& value);
    // Fog factor exp(-density × distance); never below 0.
    static float fogDensity();
    static void fogDensity(float value);
    // Past this distance the fog hides everything: its factor is below 1/1024, less than a
    // colour step of anything drawn. Infinite while the fog is off.
    static float fogEnd();

    // Back to the defaults: no sky, fog off, grey fog of density 0.01.
    static void Reset();
};

} // namespace Platform
