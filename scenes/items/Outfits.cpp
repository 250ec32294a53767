/*
 * Holds a constant table of outfits, each with the rider's colours and one accessory, and builds
 * the accessories out of simple meshes. Find and All give out rows of the table; Dress takes a
 * row's accessory and hangs its parts on the rider's own transforms, so that they move with the
 * head, spine or pelvis. Two-sided parts go through Pair, which mirrors them, and the materials
 * come from Lit and Glow. Nothing is remembered between calls.
 */
#include "scenes/items/Outfits.h"

#include <array>

#include "platform/mesh/Material.h"
#include "platform/mesh/MeshGenerators.h"
#include "scenes/Build.h"

namespace Brindo::Outfits {
namespace {

using Platform::Color;
using Platform::MaterialPtr;
using Platform::MeshGenerators;
using Platform::Transform;

// Shared by the rows below, so a change here recolours each outfit that names the constant. kWhite
// and kBlack also colour accessory parts in Dress, such as the spoiler's struts and the pirate's
// skull.
constexpr Color kSkin{1.0f, 0.78f, 0.62f};
constexpr Color kWhite{0.96f, 0.96f, 0.96f};
constexpr Color kBlack{0.1f, 0.1f, 0.12f};
constexpr Color kVisor{0.1f, 0.15f, 0.3f};

// helmet, stripe, visor, jersey, pants, skin, glove, shoe
constexpr std::array<Look, 16> kOutfits = {{
    {"outfit_classic", {1.0f, 0.25f, 0.3f}, kWhite, kVisor, {0.1f, 0.65f, 1.0f}, {0.15f, 0.2f, 0.45f}, kSkin,
     {1.0f, 0.45f, 0.1f}, kWhite, Accessory::None},
    {"outfit_crimson", kWhite, {0.85f, 0.1f, 0.15f}, kBlack, {0.85f, 0.1f, 0.15f}, kBlack, kSkin, kBlack, {0.85f, 0.1f, 0.15f},
     Accessory::None},
    {"outfit_ocean", {0.1f, 0.55f, 0.85f}, {0.6f, 0.95f, 1.0f}, {0.05f, 0.2f, 0.35f}, {0.1f, 0.8f, 0.8f}, {0.05f, 0.3f, 0.5f},
     kSkin, {0.98f, 0.85f, 0.3f}, {0.05f, 0.3f, 0.5f}, Accessory::Fin},
    {"outfit_racer", kBlack, {1.0f, 0.85f, 0.1f}, {0.9f, 0.5f, 0.1f}, kWhite, kBlack, kSkin, {0.95f, 0.15f, 0.15f}, kBlack,
     Accessory::Spoiler},
    {"outfit_ninja", {0.12f, 0.12f, 0.16f}, {0.85f, 0.1f, 0.15f}, kBlack, {0.15f, 0.15f, 0.2f}, {0.12f, 0.12f, 0.16f},
     {0.85f, 0.7f, 0.55f}, {0.12f, 0.12f, 0.16f}, {0.12f, 0.12f, 0.16f}, Accessory::Headband},
    {"outfit_astronaut", kWhite, {0.95f, 0.45f, 0.1f}, {0.95f, 0.75f, 0.2f}, kWhite, {0.85f, 0.87f, 0.9f}, kSkin,
     {0.3f, 0.35f, 0.45f}, {0.3f, 0.35f, 0.45f}, Accessory::SpaceHelmet},
    {"outfit_pirate", {0.15f, 0.12f, 0.1f}, {0.95f, 0.85f, 0.3f}, kBlack, {0.9f, 0.2f, 0.2f}, {0.2f, 0.2f, 0.28f},
     {0.95f, 0.72f, 0.55f}, {0.55f, 0.35f, 0.2f}, {0.3f, 0.2f, 0.12f}, Accessory::PirateHat},
    {"outfit_knight", {0.78f, 0.8f, 0.84f}, {0.9f, 0.15f, 0.2f}, kBlack, {0.7f, 0.72f, 0.78f}, {0.5f, 0.52f, 0.58f}, kSkin,
     {0.5f, 0.52f, 0.58f}, {0.4f, 0.42f, 0.48f}, Accessory::Plume},
    {"outfit_robot", {0.6f, 0.65f, 0.7f}, {0.3f, 0.9f, 1.0f}, {0.1f, 0.5f, 0.7f}, {0.55f, 0.6f, 0.66f}, {0.4f, 0.44f, 0.5f},
     {0.7f, 0.74f, 0.78f}, {0.3f, 0.9f, 1.0f}, {0.3f, 0.32f, 0.36f}, Accessory::Antenna},
    {"outfit_golden", {1.0f, 0.8f, 0.2f}, kWhite, {0.55f, 0.3f, 0.05f}, {1.0f, 0.78f, 0.2f}, {0.95f, 0.7f, 0.15f}, kSkin,
     kWhite, {1.0f, 0.8f, 0.2f}, Accessory::Crown},
    {"outfit_cowboy", {0.55f, 0.35f, 0.2f}, {0.85f, 0.7f, 0.45f}, kBlack, {0.8f, 0.3f, 0.2f}, {0.25f, 0.35f, 0.6f}, kSkin,
     {0.55f, 0.35f, 0.2f}, {0.4f, 0.25f, 0.12f}, Accessory::CowboyHat},
    {"outfit_viking", {0.55f, 0.56f, 0.6f}, {0.95f, 0.85f, 0.55f}, kBlack, {0.55f, 0.3f, 0.15f}, {0.35f, 0.25f, 0.18f},
     {0.98f, 0.78f, 0.62f}, {0.8f, 0.75f, 0.65f}, {0.35f, 0.25f, 0.18f}, Accessory::Horns},
    {"outfit_bunny", {1.0f, 0.7f, 0.82f}, kWhite, {0.9f, 0.3f, 0.5f}, {1.0f, 0.8f, 0.88f}, kWhite, kSkin, kWhite,
     {1.0f, 0.55f, 0.7f}, Accessory::BunnyEars},
    {"outfit_firefighter", {0.95f, 0.15f, 0.12f}, {1.0f, 0.85f, 0.1f}, kBlack, {0.95f, 0.75f, 0.3f}, {0.2f, 0.2f, 0.22f}, kSkin,
     kBlack, kBlack, Accessory::FireCrest},
    {"outfit_alien", {0.35f, 0.9f, 0.35f}, {0.75f, 0.35f, 0.95f}, kBlack, {0.45f, 0.2f, 0.6f}, {0.3f, 0.15f, 0.45f},
     {0.5f, 0.95f, 0.45f}, {0.5f, 0.95f, 0.45f}, {0.75f, 0.35f, 0.95f}, Accessory::Antennae},
    {"outfit_devil", {0.75f, 0.08f, 0.1f}, {0.1f, 0.1f, 0.1f}, {0.98f, 0.55f, 0.1f}, {0.85f, 0.1f, 0.12f}, kBlack, kSkin,
     kBlack, {0.75f, 0.08f, 0.1f}, Accessory::DevilHorns},
}};

MaterialPtr Lit(const Color& color, float gloss = 0.6f) { return Build::Lit("Outfit", color, gloss, 0.5f, 0.35f); }

// The emission is set after Lit has returned, which relies on that material belonging to this part
// alone; on a shared one, the other parts would glow too.
MaterialPtr Glow(const Color& color) {
    MaterialPtr m = Lit(color, 0.9f);
    m->SetColor("_EmissionColor", color);
    return m;
}

// Where the helmet's top and its back are, in the head's frame.
constexpr glm::vec3 kHelmetTop{0.0f, 0.32f, -0.015f};
// It lies 0.14 below the top. Parts placed from these two points follow a change of helmet size,
// but horns, ears, stalks, the eye patch and the visor slit use plain coordinates and must be
// moved by hand.
constexpr glm::vec3 kHelmetCentre{0.0f, 0.18f, -0.015f};

// Adds a part at each side of the head, given the one at +x. Mirroring in x negates the x position
// and the turns about y and z, while the turn about x stays. The viking horn at x = 0.15 turned
// -55 about z leans outward to +x; its twin stands at -0.15 turned +55 and leans outward to -x.
void Pair(Transform* head, const char* name, const Platform::MeshPtr& mesh, const MaterialPtr& material, glm::vec3 at,
          glm::vec3 euler, glm::vec3 scale = glm::vec3(1.0f)) {
    for (float side : {-1.0f, 1.0f})
        Build::Part(head, name, mesh, material, {at.x * side, at.y, at.z}, {euler.x, euler.y * side, euler.z * side}, scale);
}

} // namespace

// Walks the table and returns a reference into it, so the result stays valid for the whole run. An
// unknown name gives the first row, which therefore has to remain the kDefault outfit.
const Look& Find(std::string_view name) {
    for (const Look& look : kOutfits)
        if (look.name == name) return look;
    return kOutfits.front();
}

std::span<const Look> All() { return kOutfits; }

// Only adds parts and removes none, so dressing the same rider twice leaves both sets on. The
// switch has no default case, which lets a compiler warn when a new accessory has no case here.
void Dress(Accessory accessory, Transform* head, Transform* spine, Transform* pelvis) {
    switch (accessory) {
    case Accessory::None: break;
    case Accessory::Fin:
        Build::Part(head, "Fin", MeshGenerators::Wedge({0.03f, 0.16f, 0.2f}), Lit({0.1f, 0.55f, 0.85f}),
                    kHelmetTop + glm::vec3(0.0f, 0.04f, -0.04f), {0.0f, 180.0f, 0.0f});
        break;
    case Accessory::Spoiler: {
        const MaterialPtr wing = Lit({1.0f, 0.85f, 0.1f});
        Build::Part(spine, "Spoiler", MeshGenerators::Box({0.42f, 0.03f, 0.12f}), wing, {0.0f, 0.46f, -0.2f}, {-10.0f, 0.0f, 0.0f});
        for (float side : {-1.0f, 1.0f})
            Build::Part(spine, "Strut", MeshGenerators::Box({0.02f, 0.1f, 0.02f}), Lit(kBlack), {0.12f * side, 0.42f, -0.14f});
        break;
    }
    case Accessory::Headband: {
        const MaterialPtr red = Lit({0.85f, 0.1f, 0.15f});
        Build::Part(head, "Band", MeshGenerators::Torus(0.16f, 0.02f, 24, 6), red, kHelmetCentre + glm::vec3(0.0f, 0.02f, 0.0f), {},
                    {1.0f, 1.0f, 1.12f});
        // Each tail is 0.2 long and centred at z = -0.26, so it runs from about -0.16 to -0.36: it
        // starts at the band and hangs out behind the head.
        Pair(head, "Tail", MeshGenerators::Box({0.03f, 0.02f, 0.2f}), red, {0.03f, 0.17f, -0.26f}, {15.0f, 12.0f, 0.0f});
        break;
    }
    case Accessory::SpaceHelmet:
        Build::Part(head, "Dome", MeshGenerators::Sphere(0.2f, 20, 14), Lit({0.75f, 0.88f, 1.0f}, 0.95f), kHelmetCentre);
        // The visor is a second sphere that shows only in front. Squeezed to 0.85 and 0.55, it
        // stays inside the dome at the sides and top; moved 0.01 ahead, it reaches 0.211 in front,
        // past the dome's 0.2, but only 0.191 behind.
        Build::Part(head, "GoldVisor", MeshGenerators::Sphere(0.201f, 20, 14), Lit({0.95f, 0.75f, 0.2f}, 0.95f),
                    kHelmetCentre + glm::vec3(0.0f, -0.01f, 0.01f), {}, {0.85f, 0.55f, 1.0f});
        Build::Part(spine, "Pack", MeshGenerators::Box({0.3f, 0.34f, 0.14f}), Lit(kWhite), {0.0f, 0.26f, -0.16f});
        break;
    case Accessory::PirateHat: {
        const MaterialPtr black = Lit({0.1f, 0.09f, 0.08f}, 0.3f);
        Build::Part(head, "Brim", MeshGenerators::Cylinder(0.24f, 0.02f, 20), black, kHelmetTop + glm::vec3(0.0f, -0.03f, 0.0f),
                    {}, {1.0f, 1.0f, 0.8f});
        Build::Part(head, "Crown", MeshGenerators::Sphere(0.13f, 16, 10), black, kHelmetTop + glm::vec3(0.0f, -0.01f, 0.0f), {},
                    {1.2f, 0.8f, 0.9f});
        // The hat's crown is about 0.108 deep at this height, so a ball centred at 0.11 sits half
        // sunk in its front.
        Build::Part(head, "Skull", MeshGenerators::Sphere(0.03f, 10, 6), Lit(kWhite), kHelmetTop + glm::vec3(0.0f, 0.03f, 0.11f));
        // A single part, not a Pair, so only one eye is covered.
        Build::Part(head, "Patch", MeshGenerators::Box({0.07f, 0.06f, 0.02f}), black, {0.05f, 0.16f, 0.13f});
        break;
    }
    case Accessory::Plume:
        Build::Part(head, "Plume", MeshGenerators::Capsule(0.05f, 0.32f, 10, 4), Lit({0.9f, 0.15f, 0.2f}, 0.2f),
                    kHelmetTop + glm::vec3(0.0f, 0.04f, -0.08f), {-60.0f, 0.0f, 0.0f});
        Build::Part(head, "Slit", MeshGenerators::Box({0.2f, 0.025f, 0.05f}), Lit(kBlack), {0.0f, 0.19f, 0.14f});
        break;
    case Accessory::Antenna:
        Build::Part(head, "Rod", MeshGenerators::Cylinder(0.012f, 0.18f, 8), Lit({0.6f, 0.65f, 0.7f}),
                    kHelmetTop + glm::vec3(0.0f, 0.08f, 0.0f));
        // The rod is centred at 0.08 and 0.18 long, so it ends at 0.17, inside the bulb.
        Build::Part(head, "Bulb", MeshGenerators::Sphere(0.04f, 12, 8), Glow({0.3f, 0.9f, 1.0f}),
                    kHelmetTop + glm::vec3(0.0f, 0.18f, 0.0f));
        break;
    case Accessory::Crown: {
        const MaterialPtr gold = Lit({1.0f, 0.82f, 0.2f}, 0.95f);
        Build::Part(head, "Band", MeshGenerators::Cylinder(0.11f, 0.05f, 18), gold, kHelmetTop + glm::vec3(0.0f, 0.0f, 0.0f));
        for (int i = 0; i < 6; ++i) {
            // Six points stand 60 degrees apart on a ring of 0.1, just inside the band's 0.11.
            // Angle 0 gives x = 0 and z = 0.1, so the first point is at the front, above the
            // jewel.
            const float a = glm::radians(60.0f * float(i));
            Build::Part(head, "Point", MeshGenerators::Cone(0.03f, 0.0f, 0.08f, 8), gold,
                        kHelmetTop + glm::vec3(0.1f * std::sin(a), 0.06f, 0.1f * std::cos(a)));
        }
        Build::Part(head, "Jewel", MeshGenerators::Sphere(0.025f, 10, 6), Glow({0.9f, 0.1f, 0.3f}),
                    kHelmetTop + glm::vec3(0.0f, 0.0f, 0.11f));
        break;
    }
    case Accessory::CowboyHat: {
        const MaterialPtr leather = Lit({0.55f, 0.35f, 0.2f}, 0.3f);
        Build::Part(head, "Brim", MeshGenerators::Cylinder(0.27f, 0.02f, 24), leather, kHelmetTop + glm::vec3(0.0f, -0.04f, 0.0f));
        Build::Part(head, "Crown", MeshGenerators::Cone(0.13f, 0.1f, 0.14f, 16), leather, kHelmetTop + glm::vec3(0.0f, 0.03f, 0.0f));
        Build::Part(head, "Band", MeshGenerators::Cylinder(0.131f, 0.03f, 16), Lit(kBlack), kHelmetTop);
        break;
    }
    case Accessory::Horns:
        Pair(head, "Horn", MeshGenerators::Cone(0.045f, 0.0f, 0.2f, 10), Lit({0.95f, 0.9f, 0.78f}, 0.4f),
             {0.15f, 0.25f, -0.01f}, {0.0f, 0.0f, -55.0f});
        break;
    case Accessory::BunnyEars:
        Pair(head, "Ear", MeshGenerators::Capsule(0.05f, 0.3f, 10, 4), Lit({1.0f, 0.75f, 0.85f}, 0.3f), {0.07f, 0.42f, -0.03f},
             {0.0f, 0.0f, -12.0f}, {1.0f, 1.0f, 0.45f});
        // The ears are flattened to 0.45 of their depth, so their front lies at -0.03 + 0.0225 =
        // -0.0075. The inner part reaches 0.0135 and so shows ahead of them.
        Pair(head, "Inner", MeshGenerators::Capsule(0.03f, 0.22f, 10, 4), Lit({1.0f, 0.5f, 0.65f}, 0.3f), {0.072f, 0.42f, 0.0f},
             {0.0f, 0.0f, -12.0f}, {1.0f, 1.0f, 0.45f});
        break;
    case Accessory::FireCrest:
        Build::Part(head, "Crest", MeshGenerators::Box({0.05f, 0.06f, 0.36f}), Lit({0.95f, 0.15f, 0.12f}),
                    kHelmetTop + glm::vec3(0.0f, 0.0f, -0.02f));
        Build::Part(head, "Badge", MeshGenerators::Box({0.09f, 0.08f, 0.02f}), Lit({1.0f, 0.85f, 0.2f}, 0.9f),
                    kHelmetCentre + glm::vec3(0.0f, 0.1f, 0.16f), {-20.0f, 0.0f, 0.0f});
        // Stretched by 1.25 and moved back 0.03, the brim reaches 0.28 behind the helmet's centre
        // but 0.22 ahead of it.
        Build::Part(head, "Brim", MeshGenerators::Cylinder(0.2f, 0.015f, 20), Lit({0.95f, 0.15f, 0.12f}),
                    kHelmetCentre + glm::vec3(0.0f, 0.01f, -0.03f), {-8.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.25f});
        break;
    case Accessory::Antennae:
        Pair(head, "Stalk", MeshGenerators::Cylinder(0.012f, 0.2f, 8), Lit({0.5f, 0.95f, 0.45f}), {0.07f, 0.38f, 0.0f},
             {0.0f, 0.0f, -20.0f});
        // The ball sits on the stalk's upper end: half of its 0.2 length, tilted 20 degrees from
        // (0.07, 0.38), ends near (0.104, 0.474). Move both together.
        Pair(head, "Ball", MeshGenerators::Sphere(0.035f, 12, 8), Glow({0.75f, 0.35f, 0.95f}), {0.105f, 0.475f, 0.0f}, {});
        break;
    case Accessory::DevilHorns: {
        const MaterialPtr red = Lit({0.6f, 0.05f, 0.08f});
        Pair(head, "Horn", MeshGenerators::Cone(0.035f, 0.0f, 0.11f, 10), red, {0.08f, 0.33f, 0.05f}, {0.0f, 0.0f, -20.0f});
        // The tail hangs on the pelvis, so it follows the hips and not the head. Pitched by -60,
        // its upper end leans back to about y = 0.11, z = -0.4, which is where the tip is placed.
        Build::Part(pelvis, "Tail", MeshGenerators::Cylinder(0.015f, 0.35f, 8), red, {0.0f, 0.02f, -0.25f}, {-60.0f, 0.0f, 0.0f});
        Build::Part(pelvis, "Tip", MeshGenerators::Cone(0.04f, 0.0f, 0.08f, 8), red, {0.0f, 0.11f, -0.4f}, {-60.0f, 0.0f, 0.0f});
        break;
    }
    }
}

} // namespace Brindo::Outfits
