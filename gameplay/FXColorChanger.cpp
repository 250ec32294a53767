/*
 * Plays and recolours the listed particle systems, skipping empty references. ShiftHue replaces
 * only the hue, through WithHue, while ChangeColor replaces everything but the alpha.
 */
#include "gameplay/FXColorChanger.h"

#include "platform/particles/ParticleSystem.h"

namespace Brindo {

Platform::Color FXColorChanger::WithHue(const Platform::Color& color, float hue) {
    float h = 0, s = 0, v = 0;
    Platform::Color::RGBToHSV(color, h, s, v);
    // HSV carries no alpha, so it is put back afterwards. Grey has zero saturation and therefore
    // stays grey whatever the hue.
    return Platform::Color::HSVToRGB(hue, s, v).WithAlpha(color.a);
}

void FXColorChanger::Play(int index) {
    if (index < 0 || size_t(index) >= m_fxList.size()) return;
    if (Platform::ParticleSystem* fx = m_fxList[size_t(index)].get()) fx->Play(true);
}

void FXColorChanger::ShiftHue() { ShiftHue(m_targetColor); }

void FXColorChanger::ShiftHue(const Platform::Color& color) {
    float hue = 0, s = 0, v = 0;
    Platform::Color::RGBToHSV(color, hue, s, v);
    for (const auto& ref : m_fxList) {
        Platform::ParticleSystem* fx = ref.get();
        if (!fx) continue;
        fx->main.startColor = WithHue(fx->main.startColor, hue);
        const Platform::Gradient& old = fx->colorOverLifetime.gradient;
        // The keys are copied, recoloured and put into a new gradient together with the old alpha
        // keys and mode; old refers to the gradient being replaced, so it must be read before the
        // assignment.
        std::vector<Platform::GradientColorKey> keys = old.colorKeys();
        for (auto& key : keys) key.color = WithHue(key.color, hue);
        fx->colorOverLifetime.gradient = Platform::Gradient(std::move(keys), old.alphaKeys(), old.mode());
    }
}

void FXColorChanger::ChangeColor(const Platform::Color& color) {
    for (const auto& ref : m_fxList)
        if (Platform::ParticleSystem* fx = ref.get()) fx->main.startColor = color.WithAlpha(fx->main.startColor.a);
}

} // namespace Brindo
