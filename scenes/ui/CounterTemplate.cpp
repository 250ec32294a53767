/*
 * Builds a currency counter as a small tree of rects and hands the pieces to a CurrencyCounter
 * component on its root. The root is switched off first; then the pill, icon, amount and two spark
 * systems are made under a Shake rect, the component's members are filled, the caller's configure
 * runs, and the root returns to the state it had. Both spark systems hang from the icon, so they
 * go wherever it goes.
 */
#include "scenes/ui/CounterTemplate.h"

#include "platform/core/GameObject.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/framework/CurrencyCounter.h"

namespace Brindo {
namespace {

using Platform::Color;
using Platform::GameObject;
using Platform::ParticleSystem;
using Platform::UI::RectTransform;
namespace Style = UI::Style;

constexpr Color kBackColor{0.04f, 0.05f, 0.14f, 0.55f};
constexpr float kIconScale = 1.25f;      // the icon stands out of the pill, per unit of its height
constexpr float kTextPadding = 24.0f;    // between the icon and the amount
constexpr int kSparkCount = 24;
constexpr float kSparkSpeed = 260.0f;    // canvas units per second
constexpr float kSparkSize = 22.0f;
constexpr float kLoopSparksPerSecond = 18.0f;

// One recipe serves both effects: the loop emits 18 sparks a second, the burst throws all 24 at
// time zero. With lives of at most 0.6 s the loop has about 11 alive at once, well under the cap
// of 24 that the burst fills.
ParticleSystem* Sparks(RectTransform* parent, const char* name, const Color& color, bool loop) {
    GameObject* go = GameObject::Create<RectTransform>(name, parent);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->main.duration = loop ? 1.0f : 0.1f;
    ps->main.loop = loop;
    ps->main.playOnAwake = false;
    ps->main.startLifetime = {0.3f, 0.6f};
    ps->main.startSpeed = {0.4f * kSparkSpeed, kSparkSpeed};
    ps->main.startSize = {0.5f * kSparkSize, kSparkSize};
    ps->main.startColor = color;
    ps->main.maxParticles = kSparkCount;
    ps->emission.rateOverTime = loop ? kLoopSparksPerSecond : 0.0f;
    if (!loop) ps->emission.bursts = {Platform::ParticleBurst{0.0f, kSparkCount, 1, 0.01f}};
    ps->shape.type = Platform::ParticleShapeType::Sphere;
    ps->shape.radius = 10.0f;
    ps->colorOverLifetime.enabled = true;
    ps->colorOverLifetime.gradient =
        Platform::Gradient({{Color::white, 0.0f}, {color, 0.5f}}, {{1.0f, 0.0f}, {1.0f, 0.5f}, {0.0f, 1.0f}});
    ps->Reserve();  // built with a hidden screen
    return ps;
}

} // namespace

UI::CurrencyCounter* BuildCurrencyCounter(Platform::Transform* parent, const CounterOptions& options,
                                          const std::function<void(UI::CurrencyCounter&)>& configure) {
    RectTransform* root = Style::Centered(options.name, parent, glm::vec2(0.0f), options.size);
    GameObject* rootObject = root->gameObject();
    const bool wasActive = rootObject->activeSelf();
    rootObject->SetActive(false);  // the counter wakes once its members are set
    auto* group = rootObject->AddComponent<Platform::UI::CanvasGroup>();
    group->blocksRaycasts(false);

    RectTransform* shake = Style::Stretched("Shake", root);
    const float height = options.size.y;
    RectTransform* back = Style::Stretched("Back", shake);
    // The pill starts at the icon's centre, so its round left end stays behind the icon: at a
    // height of 100 it starts at x = 50, while the icon, 125 wide, spans -12.5 to 112.5.
    back->offsetMin(glm::vec2(0.5f * height, 0.0f));
    Style::Pill(back, kBackColor);

    const float iconSide = kIconScale * height;
    RectTransform* icon = Style::MakeRect("Icon", shake, glm::vec2(0.0f, 0.5f), glm::vec2(0.0f, 0.5f),
                                          glm::vec2(0.5f), glm::vec2(0.5f * height, 0.0f), glm::vec2(iconSide));
    Style::Icon(icon, options.icon, options.iconColor);

    RectTransform* amount = Style::Stretched("Amount", shake);
    // At a height of 100 the text starts at 124, clear of the icon's right edge.
    amount->offsetMin(glm::vec2(height + kTextPadding, 0.0f));
    amount->offsetMax(glm::vec2(-kTextPadding, 0.0f));
    auto* text = Style::Label(amount, "0", Style::kFontHeading, Style::kLabel, Style::kInk,
                              Platform::TextAnchor::MiddleCenter);

    ParticleSystem* burst = Sparks(icon, "Burst", Style::kCoin, false);
    ParticleSystem* loop = Sparks(icon, "Loop", Style::kCoin, true);

    auto* counter = rootObject->AddComponent<UI::CurrencyCounter>();
    counter->m_iconRect = icon;
    counter->m_counterTextArray = {text};
    counter->m_canvasGroup = group;
    counter->m_rectTransformParent = root;
    counter->m_shakeParent = shake;
    counter->m_burstParticleSystem = burst;
    counter->m_loopParticleSystem = loop;
    counter->m_useFade = true;
    counter->m_useEndLoopBurst = true;
    // Runs after the defaults above, so the caller's values win. An empty function is skipped
    // because calling one throws std::bad_function_call.
    if (configure) configure(*counter);
    // Puts back the earlier state instead of forcing the counter on.
    rootObject->SetActive(wasActive);
    return counter;
}

} // namespace Brindo
