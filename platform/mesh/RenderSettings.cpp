/*
 * Keeps one set of sky and fog values for the whole program behind static accessors, and derives
 * from them the distance where fog hides everything.
 */
#include "platform/mesh/RenderSettings.h"

#include <cmath>
#include <limits>

namespace Platform {

namespace {
struct State {
    MaterialPtr skybox;
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fogDensity = 0.01f;
};
State& S() {
    // Created on first use, so it is ready even for calls made during static initialization.
    static State state;
    return state;
}
} // namespace

const MaterialPtr& RenderSettings::skybox() { return S().skybox; }
void RenderSettings::skybox(MaterialPtr value) { S().skybox = std::move(value); }
bool RenderSettings::fog() { return S().fog; }
void RenderSettings::fog(bool value) { S().fog = value; }
const Color& RenderSettings::fogColor() { return S().fogColor; }
void RenderSettings::fogColor(const Color& value) { S().fogColor = value; }
float RenderSettings::fogDensity() { return S().fogDensity; }
// Written so that NaN, which fails the comparison, also becomes 0.
void RenderSettings::fogDensity(float value) { S().fogDensity = value > 0.0f ? value : 0.0f; }
float RenderSettings::fogEnd() {
    constexpr float kHidden = 1.0f / 1024.0f;
    if (!S().fog || S().fogDensity <= 0.0f) return std::numeric_limits<float>::infinity();
    // Solves exp(-density * d) = 1/1024 for d: ln 1024 is about 6.93, so density 0.01 gives about
    // 693.
    return -std::log(kHidden) / S().fogDensity;
}
void RenderSettings::Reset() { S() = State(); }

} // namespace Platform
