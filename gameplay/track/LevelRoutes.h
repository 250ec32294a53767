#pragma once
#include <string>
#include <vector>

#include "gameplay/track/LevelData.h"
#include "gameplay/track/LevelGeometry.h"

namespace Brindo {

// Every way through a level: each choice of gates (the one gate of a row a rider takes where
// it crosses the row, or none where the row leaves a free lane)
// and each optional switch taken or not. Speeds are followed as the range [min, max] that
// the choices so far can give; every gate changes the speed by an affine map, so the ends
// of the range are always reached by some choice. Where a switch needs a speed, the slower
// choices crash there and the range goes on from the required speed. The body's place is
// followed too: an element behind the body when it arrives on a road, or beyond where the
// body stops at the road's end, is never touched.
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

    // Gates side by side on a road (in the level's gate numbering) and what a rider crossing
    // them can take: one gate each, or none where the row leaves a free lane.
    struct Row {
        int road = 0;
        float at = 0.0f;
        std::vector<int> gates;
        std::vector<std::vector<int>> choices;
    };
    const std::vector<Row>& rows() const { return m_rows; }
    // The level's gate rows: gates of one road closer than kRowSpan along it, in the order of
    // the roads and of the distance along them.
    static constexpr float kRowSpan = 0.5f;
    static std::vector<std::vector<int>> GateRows(const LevelData& level);
    // The row a gate belongs to.
    int RowOf(int gate) const { return m_rowOf[size_t(gate)]; }
    // The gate a rider at sideways offset `offset` takes when it crosses `row`: when it
    // touches any gate of the row, the row's gate nearest its middle (RiderRules::NearerGate),
    // else none (-1).
    int GateTaken(const Row& row, float offset) const;
    // Where a switch brings the rider onto its new road (distance along it).
    float EntryAt(int switchIndex) const { return m_entry[size_t(switchIndex)]; }

private:
    struct Event {
        float at;
        bool isSwitch;
        int index; // row or switch
    };
    struct State;
    // `drift`: how far the rider's body is ahead of its root along the road (a switch keeps
    // the body where it was while the root jumps to the new road).
    void Walk(State& state, int road, float from, float lo, float hi, float drift) const;
    // Whether a rider on `road` can touch gate `gate` (of another road).
    bool Reaches(int road, int gate) const;

    const LevelData& m_level;
    const LevelGeometry& m_geometry;
    std::vector<Row> m_rows;
    std::vector<int> m_rowOf; // per gate
    std::vector<float> m_entry;
    std::vector<std::vector<Event>> m_events; // per road, by distance
};

} // namespace Brindo
