/*
 * Registers the builders for gates, switches, coins and keys, and makes the road's material. A
 * builder gives the root its trigger and gameplay component and hangs the drawn parts below it,
 * with meshes and materials from one shared set made on first use. Gates and switches are then
 * sized by the public Fit functions, which find the parts by child name, so the names used in both
 * places have to agree.
 */
#include "scenes/TrackTemplates.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "gameplay/Tags.h"
#include "gameplay/track/CollectibleKey.h"
#include "gameplay/track/CollectibleSoftCurrency.h"
#include "gameplay/track/GiveWay.h"
#include "gameplay/track/LevelGeometry.h"
#include "gameplay/track/Portal.h"
#include "gameplay/track/SplineChanger.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/core/Transform.h"
#include "platform/math/Gradient.h"
#include "platform/mesh/LODGroup.h"
#include "platform/mesh/MeshGenerators.h"
#include "platform/mesh/MeshRenderer.h"
#include "platform/mesh/Texture.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/text/TextLabel3D.h"
#include "scenes/Build.h"

namespace Brindo {

using Platform::Color;
using Platform::GameObject;
using Platform::MaterialPtr;
using Platform::MeshGenerators;
using Platform::MeshPtr;
using Platform::Transform;

namespace {

constexpr float kGateHeight = 2.6f;
constexpr float kPostRadius = 0.07f;
constexpr float kSignHeight = 3.4f;
// A gate's panel stands this far in from each side of its span, so gates side by side show
// a gap between them and read as two choices; its label keeps to this share of the panel.
constexpr float kPanelInset = 0.15f;
constexpr float kLabelFill = 0.8f;
constexpr float kSwitchBoardWidth = 3.2f;
// Keys are drawn larger than their pick-up volume, so they read from the ride camera.
constexpr float kKeyScale = 1.8f;
// A coin: a disc in a gold ring, and its coarser shapes for when it is small on screen.
constexpr float kCoinDiscRadius = 0.28f, kCoinThickness = 0.07f, kCoinRimRadius = 0.29f, kCoinRimTube = 0.05f;
// The coin's outer diameter, ring included: 2 * (0.29 + 0.05) = 0.68. The switching heights and
// the LOD group must use the same measure, so both take it from here.
constexpr float kCoinSize = 2.0f * (kCoinRimRadius + kCoinRimTube);
struct CoinShape {
    int around, tube, disc; // the ring's segments around and across, the disc's sides
};
// Finest first: Looks measures each shape against the entry after it, and BuildPickup lists its
// levels in this order.
constexpr std::array<CoinShape, 4> kCoinShapes{{{24, 8, 20}, {12, 6, 10}, {8, 4, 8}, {6, 3, 6}}};
// A coarser shape is drawn only where no point of it lies more than a quarter of a pixel from
// the finest on the portrait screen (960 pixels tall), so the two can't be told apart; a coin
// under a quarter of a pixel is not drawn.
constexpr float kCoinPixelError = 0.25f, kCoinViewPixels = 960.0f;
const Build::LabelLook kGateLabelLook{1.1f, Color::white, Color(0.05f, 0.05f, 0.15f), 0.1f};
const Build::LabelLook kSwitchLabelLook{0.8f, Color::white, Color(0.02f, 0.02f, 0.06f), 0.08f};

// Gold that glows a little, so pickups read as shiny even in shade and fog.
MaterialPtr Shiny(MaterialPtr material, const Color& glow) {
    // Changes the material it is handed and returns the same one, so pass it one that no matt part
    // shares.
    material->SetColor("_EmissionColor", glow);
    material->SetFloat("_Specular", 1.0f);
    return material;
}

// The meshes and materials the builders share. The coin arrays start empty and are filled in the
// constructor, one entry per coin shape.
struct Looks {
    MeshPtr box = MeshGenerators::Box();
    MeshPtr post = MeshGenerators::Cylinder(kPostRadius, 1.0f, 10);
    std::array<MeshPtr, kCoinShapes.size()> coins, coinRims;
    std::array<float, kCoinShapes.size()> coinHeights{}; // where each shape gives way to the next
    MeshPtr ring = MeshGenerators::Torus(0.16f, 0.05f, 16, 8);
    MaterialPtr panel = [] {
        auto m = std::make_shared<Platform::Material>("Transparent", "GatePanel");
        m->color(Color(1.0f, 1.0f, 1.0f, 0.55f));
        m->SetFloat("_DoubleSided", 1.0f);
        return m;
    }();
    MaterialPtr postMat = Build::Lit("Track", Color(0.95f, 0.95f, 0.97f), 0.6f, 0.5f, 0.3f);
    MaterialPtr sign = Build::Lit("Track", Color(0.12f, 0.14f, 0.22f), 0.3f, 0.5f, 0.3f);
    MaterialPtr stripes = Build::Lit("Track", Color(1.0f, 0.78f, 0.1f), 0.5f, 0.5f, 0.3f);
    MaterialPtr gold = Shiny(Build::Lit("Track", Color(1.0f, 0.72f, 0.1f), 0.9f, 0.5f, 0.5f), Color(0.4f, 0.25f, 0.0f));
    MaterialPtr rimGold = Shiny(Build::Lit("Track", Color(1.0f, 0.9f, 0.45f), 0.95f, 0.5f, 0.6f), Color(0.55f, 0.42f, 0.1f));
    MaterialPtr keyGold = Shiny(Build::Lit("Track", Color(1.0f, 0.78f, 0.2f), 0.95f, 0.5f, 0.7f), Color(0.6f, 0.4f, 0.05f));

    Looks() {
        for (size_t i = 0; i < kCoinShapes.size(); ++i) {
            const CoinShape& shape = kCoinShapes[i];
            coins[i] = MeshGenerators::Cylinder(kCoinDiscRadius, kCoinThickness, shape.disc);
            coinRims[i] = MeshGenerators::Torus(kCoinRimRadius, kCoinRimTube, shape.around, shape.tube);
            float departs = kCoinSize; // past the last shape: all of it
            // Shape i has to last until the next one is close enough, so the next one's error
            // counts. From shape 0 to 1, 12 segments on the outer radius 0.34 cut in by up to 0.34
            // * (1 - cos 15°), about 0.012, and 6 sides on the tube by about 0.007, together near
            // 0.018. The 10-sided disc strays by 0.014, so the ring decides.
            if (i + 1 < kCoinShapes.size()) {
                const CoinShape& next = kCoinShapes[i + 1];
                departs = std::max(MeshGenerators::ChordDepth(kCoinRimRadius + kCoinRimTube, next.around) +
                                       MeshGenerators::ChordDepth(kCoinRimTube, next.tube),
                                   MeshGenerators::ChordDepth(kCoinDiscRadius, next.disc));
            }
            coinHeights[i] = Platform::LODGroup::TransitionHeight(kCoinSize, departs, kCoinViewPixels, kCoinPixelError);
        }
    }
};

// Made on the first call and kept from then on. The const guards the pointers, not the materials
// behind them, which are shared between builds.
const Looks& Look() {
    static const Looks looks;
    return looks;
}

// Eight a second living at most 0.9 seconds means about 7 alive at a time, under the limit of 16.
// The gradient stays white, leaving the hue to the start colour; its alpha rises from 0 to 1 over
// the first 0.3 of a life and falls back, so particles don't pop in or out.
Platform::ParticleSystem* Sparkle(Transform* parent, const Color& color) {
    auto* ps = Build::Child(parent, "Idle")->gameObject()->AddComponent<Platform::ParticleSystem>();
    ps->main.duration = 1.0f;
    ps->main.loop = true;
    ps->main.startLifetime = {0.5f, 0.9f};
    ps->main.startSpeed = {0.2f, 0.5f};
    ps->main.startSize = {0.05f, 0.12f};
    ps->main.startColor = color;
    ps->main.maxParticles = 16;
    ps->emission.rateOverTime = 8.0f;
    ps->shape.type = Platform::ParticleShapeType::Sphere;
    ps->shape.radius = 0.35f;
    ps->colorOverLifetime.enabled = true;
    ps->colorOverLifetime.gradient =
        Platform::Gradient({{Color::white, 0.0f}, {Color::white, 1.0f}}, {{0.0f, 0.0f}, {1.0f, 0.3f}, {0.0f, 1.0f}});
    return ps;
}

// The particle limit equals the burst's count, so the whole burst fits. World space leaves the
// particles where they were thrown, even if the parent moves. Nothing plays until the effect is
// started.
Platform::ParticleSystem* Burst(Transform* parent, const Color& color, int count) {
    auto* ps = Build::Child(parent, "Burst")->gameObject()->AddComponent<Platform::ParticleSystem>();
    ps->main.duration = 0.5f;
    ps->main.loop = false;
    ps->main.playOnAwake = false;
    ps->main.startLifetime = {0.3f, 0.6f};
    ps->main.startSpeed = {2.0f, 4.0f};
    ps->main.startSize = {0.08f, 0.18f};
    ps->main.startColor = color;
    ps->main.gravityModifier = 0.3f;
    ps->main.simulationSpace = Platform::ParticleSimulationSpace::World;
    ps->main.maxParticles = count;
    ps->emission.rateOverTime = 0.0f;
    ps->emission.bursts = {Platform::ParticleBurst{0.0f, count, 1, 0.01f}};
    ps->shape.type = Platform::ParticleShapeType::Sphere;
    ps->shape.radius = 0.2f;
    ps->colorOverLifetime.enabled = true;
    ps->colorOverLifetime.gradient =
        Platform::Gradient({{Color::white, 0.0f}, {Color::white, 1.0f}}, {{1.0f, 0.0f}, {1.0f, 0.6f}, {0.0f, 1.0f}});
    return ps;
}

// The panel's width, the posts' spacing and the label's limit come from FitGate, which runs last
// because it looks the parts up. Until then both posts stand in the middle.
void BuildGate(GameObject& root) {
    const Looks& look = Look();
    Transform* top = root.transform();
    root.tag(Tags::kPortal);
    Build::TriggerBox(root);
    Transform* frame = Build::Child(top, std::string(TrackTemplates::kGateFrame));
    auto* panel = Build::Part(frame, "Panel", look.box, look.panel, {0.0f, 0.5f * kGateHeight, 0.0f});
    panel->sortingOrder(Build::kPanelDrawOrder);
    // The panel is 0.06 thick with its face at z = -0.03, so the label stands just in front of it.
    auto* label = Build::Label(frame, "Label", {0.0f, 0.55f * kGateHeight, -0.06f}, kGateLabelLook);
    Build::Part(frame, "PostL", look.post, look.postMat, {0.0f, 0.5f * kGateHeight, 0.0f});
    Build::Part(frame, "PostR", look.post, look.postMat, {0.0f, 0.5f * kGateHeight, 0.0f});
    root.AddComponent<GiveWay>()->shown = Platform::Ref<Transform>(frame);
    auto* portal = root.AddComponent<Portal>();
    portal->gainText(label);
    portal->bg(panel);
    portal->bonusColor(Color(0.2f, 0.85f, 0.35f, 0.6f));
    portal->malusColor(Color(1.0f, 0.2f, 0.25f, 0.55f));
    TrackTemplates::FitGate(root, 3.5f, 0.0f, 2.5f);
}

void BuildSwitch(GameObject& root) {
    const Looks& look = Look();
    Transform* top = root.transform();
    root.tag(Tags::kSplineChanger);
    Build::TriggerBox(root);
    Transform* point = Build::Child(top, "Point");
    Transform* stand = Build::Child(top, std::string(TrackTemplates::kSwitchStand));
    // The panel's origin is at the sign's height and its parts are placed from there: posts 3.4
    // long, centred 1.7 lower, reach from the sign down to the ground.
    Transform* panel = Build::Child(stand, "Panel", {0.0f, kSignHeight, 0.0f});
    Transform* sign = Build::Child(panel, "Sign");
    Build::Part(sign, "Board", look.box, look.sign, {0.0f, 0.0f, 0.05f}, {}, {kSwitchBoardWidth, 1.1f, 0.1f});
    Build::Part(sign, "Stripe", look.box, look.stripes, {0.0f, -0.62f, 0.05f}, {}, {3.4f, 0.14f, 0.12f});
    auto* label = Build::Label(sign, "Label", {0.0f, 0.0f, -0.02f}, kSwitchLabelLook);
    label->maxWidth(kSwitchBoardWidth * kLabelFill);
    const glm::vec3 postScale(1.0f, kSignHeight, 1.0f);
    Build::Part(panel, "PostL", look.post, look.postMat, {0.0f, -0.5f * kSignHeight, 0.1f}, {}, postScale);
    Build::Part(panel, "PostR", look.post, look.postMat, {0.0f, -0.5f * kSignHeight, 0.1f}, {}, postScale);
    root.AddComponent<GiveWay>()->shown = Platform::Ref<Transform>(stand);
    auto* changer = root.AddComponent<SplineChanger>();
    changer->text(label);
    changer->pointTransform(point);
    changer->bonusColor(Color(0.35f, 1.0f, 0.45f));
    changer->malusColor(Color(1.0f, 0.3f, 0.3f));
    // Comes last, as it looks up the stand and the posts by name. It puts the posts at x = -2.5
    // and 2.5.
    TrackTemplates::FitSwitch(root, 7.0f, LevelGeometry::kSwitchDepth, 0.0f, 5.0f);
}

// T is the gameplay component and has to offer renderer, loopPS and collisionPS; key picks the
// shape and the effects. A caller must keep the two matched. The trigger sits on the root and the
// drawing on Body, so scaling the key's body by 1.8 leaves the pick-up radius as it is.
template <class T>
void BuildPickup(GameObject& root, float radius, bool key) {
    const Looks& look = Look();
    Build::TriggerSphere(root, radius);
    Transform* body = Build::Child(root.transform(), "Body");
    // Discs and rings are generated lying flat around the y axis; a quarter turn about x stands
    // them on edge.
    const glm::vec3 upright(90.0f, 0.0f, 0.0f);
    Platform::MeshRenderer* shown = nullptr;
    if (key) {
        body->localScale(glm::vec3(kKeyScale));
        shown = Build::Part(body, "Bow", look.ring, look.keyGold, {0.0f, 0.22f, 0.0f}, upright);
        Build::Part(body, "Shaft", look.box, look.keyGold, {0.0f, -0.1f, 0.0f}, {}, {0.07f, 0.5f, 0.07f});
        Build::Part(body, "Bit", look.box, look.keyGold, {0.07f, -0.28f, 0.0f}, {}, {0.14f, 0.08f, 0.07f});
    } else {
        std::vector<Platform::LOD> lods;
        for (size_t i = 0; i < kCoinShapes.size(); ++i) {
            const std::string level = i == 0 ? "" : std::to_string(i);
            auto* disc = Build::Part(body, "Disc" + level, look.coins[i], look.gold, {}, upright);
            auto* rim = Build::Part(body, "Rim" + level, look.coinRims[i], look.rimGold, {}, upright);
            if (i == 0) shown = disc;
            lods.push_back({look.coinHeights[i], {disc, rim}});
        }
        auto* group = body->gameObject()->AddComponent<Platform::LODGroup>();
        group->size(kCoinSize);
        group->SetLODs(std::move(lods));
    }
    const Color glow = key ? Color(1.0f, 0.7f, 0.3f) : Color(1.0f, 0.92f, 0.4f);
    auto* collectible = root.AddComponent<T>();
    collectible->renderer(shown);
    collectible->loopPS(Sparkle(root.transform(), glow));
    collectible->collisionPS(Burst(root.transform(), glow, key ? 30 : 14));
}

// Made once and shared by the road materials. The grain is computed, not random, so it is the same
// in each run: pixel (1, 0) gives 7 % 5 = 2 and is lightened by 0.024, where 0.048 is the most.
std::shared_ptr<Platform::Texture> RoadTexture() {
    static const std::shared_ptr<Platform::Texture> texture = [] {
        auto t = std::make_shared<Platform::Texture>(64, 64, "Road");
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                // Asphalt with a little grain, white edge lines, a dashed middle line.
                const float grain = float((x * 7 + y * 13) % 5) * 0.012f;
                Color c(0.30f + grain, 0.31f + grain, 0.34f + grain);
                // Three pixels at each edge are white, x 0 to 2 and 61 to 63. The middle line
                // fills 32 of the 64 rows, so one repeat of the texture is one dash and one gap.
                if (x < 3 || x > 60) c = Color(0.95f, 0.95f, 0.95f);
                else if ((x == 31 || x == 32) && y < 32) c = Color(1.0f, 0.85f, 0.2f);
                t->SetPixel(x, y, c);
            }
        }
        t->Apply();
        return t;
    }();
    return texture;
}

} // namespace

// Sets whole positions and sizes rather than adding to them, so a gate can be fitted again. The
// trigger stays centred on the root while the frame moves by panelOffset. A part that isn't found
// is skipped.
void TrackTemplates::FitGate(GameObject& gate, float triggerWidth, float panelOffset, float panelWidth) {
    Transform* root = gate.transform();
    if (auto* trigger = gate.GetComponent<Platform::BoxCollider>()) {
        trigger->center({0.0f, 0.5f * LevelGeometry::kTriggerHeight, 0.0f});
        trigger->size({triggerWidth, LevelGeometry::kTriggerHeight, LevelGeometry::kGateDepth});
    }
    // The inset comes off both sides: 2.5 becomes 2.2, with posts at -1.1 and 1.1 and a label at
    // most 1.76 wide. Below a width of 0.6 the half takes over, so a panel of 0.4 shows 0.2
    // instead of 0.1, and a narrower one doesn't turn negative.
    const float shown = std::max(panelWidth - 2.0f * kPanelInset, 0.5f * panelWidth);
    Transform* frame = root->Find(kGateFrame);
    if (!frame) return;
    frame->localPosition({panelOffset, 0.0f, 0.0f});
    if (Transform* panel = frame->Find("Panel")) panel->localScale({shown, kGateHeight, 0.06f});
    if (Transform* label = frame->Find("Label"))
        if (auto* text = label->gameObject()->GetComponent<Platform::TextLabel3D>()) text->maxWidth(shown * kLabelFill);
    for (float side : {-1.0f, 1.0f}) {
        if (Transform* post = frame->Find(side < 0 ? "PostL" : "PostR")) {
            post->localPosition({side * 0.5f * shown, 0.5f * kGateHeight, 0.0f});
            post->localScale({1.0f, kGateHeight, 1.0f});
        }
    }
}

// Works like FitGate, but only the posts follow panelWidth; the board, the stripe and the label
// keep the sizes BuildSwitch gave them.
void TrackTemplates::FitSwitch(GameObject& sw, float triggerWidth, float depth, float panelOffset, float panelWidth) {
    Transform* root = sw.transform();
    if (auto* trigger = sw.GetComponent<Platform::BoxCollider>()) {
        trigger->center({0.0f, 0.5f * LevelGeometry::kTriggerHeight, 0.0f});
        trigger->size({triggerWidth, LevelGeometry::kTriggerHeight, depth});
    }
    Transform* stand = root->Find(kSwitchStand);
    if (!stand) return;
    stand->localPosition({panelOffset, 0.0f, 0.0f});
    for (float side : {-1.0f, 1.0f})
        if (Transform* post = stand->Find(side < 0 ? "Panel/PostL" : "Panel/PostR"))
            post->localPosition({side * 0.5f * panelWidth, -0.5f * kSignHeight, 0.1f});
}

// Each call makes a new material, so tint and tiling belong to one road while the texture is
// shared. Along the road, a length of 30 with a repeat of 6 gives 5 dashes. A repeat of zero or
// less lays the texture once over the length and avoids the division.
MaterialPtr TrackTemplates::RoadMaterial(const Color& tint, float length, float repeat) {
    auto material = std::make_shared<Platform::Material>("Lit", "Road");
    material->color(tint);
    material->mainTexture(RoadTexture());
    material->SetVector("_Tiling", glm::vec4(1.0f, repeat > 0.0f ? length / repeat : 1.0f, 0.0f, 0.0f));
    material->SetFloat("_DoubleSided", 1.0f);
    material->SetFloat("_Glossiness", 0.2f);
    return material;
}

// The lambdas are where each pickup's component type is matched to its radius and its shape.
void TrackTemplates::Register() {
    Platform::Templates::Register(std::string(kGate), BuildGate);
    Platform::Templates::Register(std::string(kSwitch), BuildSwitch);
    Platform::Templates::Register(std::string(kCoin),
                                  [](GameObject& root) { BuildPickup<CollectibleSoftCurrency>(root, LevelGeometry::kCoinRadius, false); });
    Platform::Templates::Register(std::string(kKey),
                                  [](GameObject& root) { BuildPickup<CollectibleKey>(root, LevelGeometry::kKeyRadius, true); });
}

} // namespace Brindo
