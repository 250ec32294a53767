/*
 * Turns a fixed table of named colour sets into sky materials. Get() looks in its cache first,
 * then in the table, and builds and stores a material on the first request for a name; Has()
 * consults the table alone and builds nothing.
 */
#include "gameplay/SkyboxLibrary.h"

#include <map>

namespace Brindo {
namespace {

struct SkyLook {
    Platform::Color top, horizon, bottom, clouds;
};

// A new sky needs only a row here, since both Get() and Has() read this table.
const std::map<std::string, SkyLook, std::less<>>& Looks() {
    static const std::map<std::string, SkyLook, std::less<>> looks = {
        {"sky_meadow_day", {{0.25f, 0.52f, 0.92f}, {0.75f, 0.86f, 0.95f}, {0.55f, 0.68f, 0.52f}, {1, 1, 1, 0.85f}}},
        {"sky_desert_sunset", {{0.36f, 0.30f, 0.62f}, {0.98f, 0.72f, 0.52f}, {0.80f, 0.55f, 0.38f}, {1.0f, 0.86f, 0.76f, 0.7f}}},
        {"sky_alpine_dusk", {{0.14f, 0.16f, 0.38f}, {0.55f, 0.55f, 0.78f}, {0.42f, 0.44f, 0.56f}, {0.85f, 0.82f, 0.95f, 0.6f}}},
        {"sky_city_night", {{0.02f, 0.02f, 0.08f}, {0.10f, 0.09f, 0.22f}, {0.05f, 0.05f, 0.12f}, {0.45f, 0.45f, 0.6f, 0.35f}}},
    };
    return looks;
}

} // namespace

Platform::MaterialPtr SkyboxLibrary::Get(const std::string& name) {
    // The cache shares ownership and is never emptied, so a material outlives its users, and a
    // change made through one pointer shows for every holder.
    static std::map<std::string, Platform::MaterialPtr, std::less<>> made;
    if (auto it = made.find(name); it != made.end()) return it->second;
    auto look = Looks().find(name);
    // Unknown names are not cached; ThemeManager logs a warning on the null and keeps the sky it
    // had.
    if (look == Looks().end()) return nullptr;
    auto material = std::make_shared<Platform::Material>("Sky", name);
    material->SetColor("_Color0", look->second.top);
    material->SetColor("_Color1", look->second.horizon);
    material->SetColor("_Color2", look->second.bottom);
    material->SetColor("_CloudColor", look->second.clouds);
    material->SetVector("_Tiling", glm::vec4(1.0f, 1.0f, 0.0f, 0.0f));
    material->SetVector("_Offset", glm::vec4(0.0f));
    material->SetVector("_PreOffset", glm::vec4(0.0f));
    made.emplace(name, material);
    return material;
}

bool SkyboxLibrary::Has(const std::string& name) { return Looks().count(name) > 0; }

} // namespace Brindo
