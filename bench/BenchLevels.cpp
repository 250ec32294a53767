#include "bench/BenchLevels.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "gameplay/track/LevelGeometry.h"
#include "gameplay/track/LevelLoader.h"
#include "platform/core/Files.h"

namespace BenchLevels {
namespace {

using nlohmann::json;

constexpr const char* kSource = "levels/level_01.json";
constexpr float kStartSpeed = 15.0f;

std::string SourceText() {
    const auto text = Platform::Files::ReadText(Platform::Files::Resource(kSource));
    if (!text) throw std::runtime_error(std::string("can't read ") + kSource);
    return *text;
}

// The first road's length as the game measures it.
float RoadLength(const std::string& text) {
    const auto file = Brindo::LevelLoader::LoadText(kSource, text, kStartSpeed);
    if (!file) throw std::runtime_error(file.error);
    return Brindo::LevelGeometry(*file.level).length(0);
}

void Shift(json& place, const char* field, float by) { place[field] = place[field].get<float>() + by; }

} // namespace

std::string Normal() { return SourceText(); }

// Copies of the road joined end to end make one road: the first as it is (the ride measured
// is on it), the others with every other point, so the whole keeps within a road's points.
// Each copy's gates and coins are shifted by where the copy starts, as the game measures it.
std::string Long(int copies) {
    const std::string text = SourceText();
    const json level = json::parse(text);
    const json& points = level["roads"][0]["points"];
    json out = level;
    json& road = out["roads"][0];
    out["gates"] = json::array();
    out["coins"] = json::array();
    road["precision"] = level["roads"][0]["precision"].get<int>() * copies;
    // The road up to the end of the copies so far, without what stands on it.
    json prefix = level;
    prefix["gates"] = prefix["coins"] = json::array();
    prefix.erase("finisher");
    float start = 0.0f; // of the copy being added, along the road
    for (int k = 0; k < copies; ++k) {
        if (k > 0) {
            const json& end = road["points"].back();
            const size_t last = points.size() - 1;
            for (size_t i = 1; i <= last; ++i) {
                if (i % 2 == 1 && i != last) continue;
                json p = points[i];
                for (int axis = 0; axis < 3; ++axis) p[axis] = p[axis].get<float>() + end[axis].get<float>();
                road["points"].push_back(p);
            }
        }
        for (json gate : level["gates"]) {
            Shift(gate, "at", start);
            out["gates"].push_back(gate);
        }
        for (json row : level["coins"]) {
            Shift(row, "from", start);
            Shift(row, "to", start);
            out["coins"].push_back(row);
        }
        if (k + 1 == copies) break;
        prefix["roads"][0]["points"] = road["points"];
        start = RoadLength(prefix.dump());
    }
    Shift(out["finisher"], "at", start);
    Shift(out["cameras"]["finisher"]["place"], "at", start);
    return out.dump();
}

// Gates side by side every few units and three full lanes of coins.
std::string Dense() {
    const std::string text = SourceText();
    const float length = RoadLength(text);
    json out = json::parse(text);
    constexpr float kFirst = 10.0f, kGateSpacing = 6.0f, kMargin = 16.0f;
    out["gates"] = json::array();
    for (float at = kFirst; at < length - kMargin; at += kGateSpacing) {
        out["gates"].push_back({{"road", "start"}, {"at", at}, {"side", "left"}, {"type", "Addition"}, {"gain", 1}});
        out["gates"].push_back({{"road", "start"}, {"at", at}, {"side", "right"}, {"type", "Addition"}, {"gain", 2}});
    }
    out["coins"] = json::array();
    for (float lane : {-1.6f, 0.0f, 1.6f})
        out["coins"].push_back({{"road", "start"}, {"from", kFirst + 3.0f}, {"to", length - kMargin}, {"count", 100}, {"lane", lane}});
    return out.dump();
}

} // namespace BenchLevels
