#pragma once
#include <string>
#include <vector>

#include "gameplay/track/LevelData.h"
#include "gameplay/track/LevelGeometry.h"

namespace Brindo {

// Every way through a level: each choice of gates (the gates a rider can touch together
// when it steers between them, in either order, or none where the row leaves a free lane)
// and each optional switch taken or not. Speeds are followed as the range [min, max] that
// the choices so far can give; every gate changes the speed by an affine map, so the ends
// of the range are always reached by some choice. Where a switch needs a speed, the slower
// choices crash there and the range goes on from the required speed.
class LevelRoutes {
public:
    // Half-width and half-length of the rider's hitbox.
    static constexpr float kRiderRadius = 0.5f * LevelGeometry::kHitboxSize.x;
    static constexpr float kRiderHalfDepth = 0.5f * LevelGeometry::kHitboxSize.z;

    struct Report {
        std::string error;      // the first way found to freeze a ride, or ""
        // Gates a rider can touch from another road than their own (where roads overlap):
        // the choices above don't count them.
        std::vector<std::string> overlaps;
        float minSpeed = 0.0f;  // over every choice, before the end
        float maxSpeed = 0.0f;
        int wins = 0;           // routes (road sequences) that can reach the terminus's end
        int crashes = 0;        // routes on which every choice crashes at a switch
        int rows = 0;           // gate rows met on some route
    };

    LevelRoutes(const LevelData& level, const LevelGeometry& geometry);

    Report Explore(float startSpeed) const;

    // The gates a rider can touch at once in a row, as index lists (in the level's gate
    // numbering), each order of a group listed.
    struct Row {
        int road = 0;
        float at = 0.0f;
        std::vector<int> gates;
        std::vector<std::vector<int>> choices;
    };
    const std::vector<Row>& rows() const { return m_rows; }
    // Where a switch brings the rider onto its new road (distance along it).
    float EntryAt(int switchIndex) const { return m_entry[size_t(switchIndex)]; }

private:
    struct Event {
        float at;
        bool isSwitch;
        int index; // row or switch
    };
    struct State;
    void Walk(State& state, int road, float from, float lo, float hi) const;
    // Whether a rider on `road` can touch gate `gate` (of another road).
    bool Reaches(int road, int gate) const;

    const LevelData& m_level;
    const LevelGeometry& m_geometry;
    std::vector<Row> m_rows;
    std::vector<float> m_entry;
    std::vector<std::vector<Event>> m_events; // per road, by distance
};

} // namespace Brindo
