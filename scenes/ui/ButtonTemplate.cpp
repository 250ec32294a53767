/*
 * Builds the interface's buttons and its sound player. Both button builders follow the same
 * course: switch the root off, create the look and the sparks, add the PushButton and set its
 * members, let the caller's configure function adjust them, then restore the root's active state.
 * The auto-equip button is an ordinary push button with a tick box added afterwards. Spark speed
 * and size are scaled from the button's height, so one set of constants serves large and small
 * buttons.
 */
#include "scenes/ui/ButtonTemplate.h"

#include "app/ButtonNames.h"
#include "gameplay/GameClips.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/sprites/SpriteAtlas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/framework/PushButton.h"
#include "ui/framework/UISounds.h"

namespace Brindo {
namespace {

using Platform::Color;
using Platform::GameObject;
using Platform::ParticleSystem;
using Platform::UI::RectTransform;
namespace Style = UI::Style;

constexpr const char* kGlowSprite = "glow";
constexpr float kUnlockGlowScale = 1.6f;   // the unlock glow's size over the button's
constexpr float kSparkSize = 0.16f;        // spark size per unit of button height
// Over the longest lifetime the fastest spark travels 2.2 * 0.45 = 0.99, about one button height.
constexpr float kSparkReach = 2.2f;        // how far sparks fly, in button heights per second
constexpr float kSparkLifetime = 0.45f;
constexpr int kClickSparks = 14;
constexpr int kUnlockSparks = 40;

// A one-shot burst of sparks from the button's middle, fading out as they fly.
ParticleSystem* Sparks(RectTransform* parent, const char* name, int count, float height, const Color& color) {
    // A button 170 high gets speeds from 187 to 374, sizes from 13.6 to 27.2 and a start radius of
    // 34. The lower bounds of the ranges keep the sparks from moving as one ring.
    GameObject* go = GameObject::Create<RectTransform>(name, parent);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->main.duration = 0.1f;
    ps->main.loop = false;
    ps->main.playOnAwake = false;
    ps->main.startLifetime = {0.6f * kSparkLifetime, kSparkLifetime};
    ps->main.startSpeed = {0.5f * kSparkReach * height, kSparkReach * height};
    ps->main.startSize = {0.5f * kSparkSize * height, kSparkSize * height};
    ps->main.startColor = color;
    // The cap equals one burst, so quick repeated clicks can't pile up more live sparks than a
    // single click gives.
    ps->main.maxParticles = count;
    ps->emission.rateOverTime = 0.0f;
    ps->emission.bursts = {Platform::ParticleBurst{0.0f, count, 1, 0.01f}};
    ps->shape.type = Platform::ParticleShapeType::Sphere;
    ps->shape.radius = 0.2f * height;
    ps->colorOverLifetime.enabled = true;
    // Each spark begins white, reaches its colour at 40% of its life, and stays opaque until half
    // of it before fading to nothing.
    ps->colorOverLifetime.gradient = Platform::Gradient({{Color::white, 0.0f}, {color, 0.4f}, {color, 1.0f}},
                                                        {{1.0f, 0.0f}, {1.0f, 0.5f}, {0.0f, 1.0f}});
    ps->Reserve();  // a button often shows long after it was built
    return ps;
}

} // namespace

UI::PushButton* BuildPushButton(Platform::Transform* parent, const Style::ButtonSpec& options,
                                const std::function<void(UI::PushButton&)>& configure) {
    Style::ButtonLook look = Style::BuildButtonLook(parent, options);
    GameObject* root = look.root->gameObject();
    // The state is remembered so that a root that was already off isn't switched on by building
    // the button.
    const bool wasActive = root->activeSelf();
    root->SetActive(false);  // the button wakes once its members are set

    const float height = options.size.y;
    ParticleSystem* sparks = Sparks(look.root, "ClickSparks", kClickSparks, height, Style::kSelected);

    // A 560 by 170 button gets a glow of 896 by 272. The aspect is released below so that the glow
    // follows the button's shape.
    RectTransform* unlock = Style::Centered("UnlockFX", look.root, glm::vec2(0.0f), kUnlockGlowScale * options.size);
    Style::Icon(unlock, kGlowSprite, Style::kSelected)->preserveAspect(false);
    // The sparks are a child of the glow, so they can't be seen until the glow's object is
    // switched on.
    ParticleSystem* unlockSparks = Sparks(unlock, "UnlockSparks", kUnlockSparks, height, Style::kCoin);
    unlock->gameObject()->SetActive(false);

    auto* button = root->AddComponent<UI::PushButton>();
    button->targetGraphic(look.face);
    button->transition(Platform::UI::Transition::None);  // the squash and the veil show the state
    button->m_animationTransform = look.animation;
    button->m_fadeGroup = look.fadeGroup;
    button->m_blackVeilGameObject = look.veil;
    button->m_selectedGameObject = look.selected;
    button->m_clickParticles = sparks;
    // The label goes in as the first entry; BuildAutoEquipButton and the bonus cards' panel read
    // it back with front().
    button->m_texts = {look.label};
    button->m_icons = {look.icon};
    button->m_notificationParent = look.badge;
    button->m_notificationText = look.badgeText;
    button->m_unlockFXGO = unlock->gameObject();
    button->m_unlockPS = unlockSparks;
    button->m_shineImage = look.shine;
    button->m_bounceOnClick = true;
    // Runs after the defaults, so it can override any of them, and before the button wakes, so the
    // button starts with the final values.
    if (configure) configure(*button);
    root->SetActive(wasActive);
    return button;
}

UI::PushButton* BuildPlainPushButton(Platform::Transform* parent, const std::string& name, glm::vec2 size,
                                     RectTransform** face, const std::function<void(UI::PushButton&)>& configure) {
    RectTransform* root = Style::Centered(name, parent, glm::vec2(0.0f), size);
    GameObject* go = root->gameObject();
    const bool wasActive = go->activeSelf();
    go->SetActive(false);  // the button wakes once its members are set
    auto* hit = go->AddComponent<Platform::UI::Image>();
    // Fully transparent, but still a graphic with a rectangle, which gives the button an area to
    // be touched.
    hit->color(Color(1.0f, 1.0f, 1.0f, 0.0f));
    RectTransform* animated = Style::Stretched("Animated", root);
    // The sparks hang on the root and not on the animated part, so the squash doesn't distort
    // them. Being created later, they are drawn over what the caller puts in that part.
    ParticleSystem* sparks = Sparks(root, "ClickSparks", kClickSparks, size.y, Style::kSelected);
    auto* button = go->AddComponent<UI::PushButton>();
    button->targetGraphic(hit);
    button->transition(Platform::UI::Transition::None);
    button->m_animationTransform = animated;
    button->m_clickParticles = sparks;
    button->m_bounceOnClick = true;
    if (configure) configure(*button);
    go->SetActive(wasActive);
    // Null is allowed for callers that draw elsewhere, as the bonus cards do.
    if (face) *face = animated;
    return button;
}

UI::PushButton* BuildAutoEquipButton(RectTransform* slot, GameObject** tick) {
    constexpr float kTickBox = 70.0f;
    constexpr Color kTickBoxColor{0.98f, 0.97f, 0.94f};
    // This is the slot's real size just when its anchors coincide, as Style::Centered makes them.
    // A stretched slot would give a difference from its parent instead.
    const glm::vec2 size = slot->sizeDelta();
    UI::PushButton* button =
        BuildPushButton(slot, Style::Button(ButtonNames::kAutoEquip, "AUTO-EQUIP", Style::Tone::Grey, "", size));
    // Room for the box before the label.
    Platform::UI::Text* label = button->m_texts.front().get();
    // The label stands in a layout row that sets its position, so it is shifted by padding of 70 +
    // 40 = 110. Moving the label itself would be undone by the layout.
    if (auto* row = label->transform()->parent()->gameObject()->GetComponent<Platform::UI::HorizontalLayoutGroup>())
        row->padding({kTickBox + 40.0f, 0.0f, 0.0f, 0.0f});
    label->fontSize(Style::kFontBody);
    // For a button 110 high the centre is at x = 65, so the box runs from 30 to 100. The vertical
    // offset of half the edge height centres it on the raised face. Its parent is the animated
    // part, so it squashes with the button.
    RectTransform* box = Style::MakeRect("TickBox", button->m_animationTransform.get(), glm::vec2(0.0f, 0.5f),
                                         glm::vec2(0.0f, 0.5f), glm::vec2(0.5f),
                                         glm::vec2(0.5f * size.y + 10.0f, 0.5f * Style::kEdgeHeight), glm::vec2(kTickBox));
    Style::RoundedBox(box, kTickBoxColor, Style::kRadiusSmall);
    // The negative margin lets the tick reach 6 beyond the box on each side, 82 against 70.
    RectTransform* check = Style::Stretched("Tick", box, -6.0f);
    Style::Icon(check, "check", Style::ColorsOf(Style::Tone::Green).face);
    if (tick) *tick = check->gameObject();
    return button;
}

UI::UISounds* BuildUISounds() {
    GameObject* go = GameObject::Create("UISounds");
    auto* click = go->AddComponent<Platform::AudioSource>();
    click->clip = GameClips::Get(GameClips::kClick);
    click->volume = GameClips::Volume(GameClips::kClick);
    auto* sounds = go->AddComponent<UI::UISounds>();
    sounds->m_clicSound = click;
    // Each sound gets a source of its own on the same object, so it keeps its own clip and volume,
    // and starting one doesn't cut another off.
    const auto source = [go](std::string_view clip) {
        auto* s = go->AddComponent<Platform::AudioSource>();
        s->clip = GameClips::Get(clip);
        s->volume = GameClips::Volume(clip);
        return s;
    };
    sounds->m_coinsSound = source(GameClips::kCoin);
    sounds->m_rewardSound = source(GameClips::kWin);
    sounds->m_flipSound = source(GameClips::kWhoosh);
    return sounds;
}

} // namespace Brindo
