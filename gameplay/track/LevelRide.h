#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "gameplay/track/LevelData.h"
#include "gameplay/track/LevelGeometry.h"
#include "gameplay/track/LevelRoutes.h"

namespace Brindo {

// A ride through a level without the engine, for the level checker: the rider's walker
// along the roads at its pace (RiderRules), frames of 1/60 s with the trigger
// tests of 0.02 s physics steps in between, the same trigger volumes as the level builder
// makes, and the rider's reactions to them (gates applied once, switches moving the rider
// to the nearest point of their new road and tagging their crash point, crashes, jumps and
// landings, pickups counted once, slow motions stretching real time). A bot steers it:
// sideways at a limited rate, never while in the air, within the road's width.
class LevelRide {
public:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr float kFixedStep = 0.02f;
    static constexpr float kSteerSpeed = 6.0f;    // the bot's sideways speed, units per second
    // Time kept in hand before a row for a slow frame or a finger put down again.
    static constexpr float kReactionSeconds = 0.3f;
    static constexpr float kTimeLimit = 240.0f;   // real seconds
    static constexpr int kPathFrames = 6;         // frames between two points of a ride's path

    // Best: the gates that give the most speed, optional switches it is fast enough for,
    // pickups when no gate is near. Worst: the gates that give the least, nothing else.
    enum class Bot { Best, Worst };
    enum class Outcome { Won, Crashed, Stuck, Stopped, TimedOut };

    struct Result {
        Outcome outcome = Outcome::TimedOut;
        std::string detail;         // what ended the ride
        float seconds = 0.0f;       // real time from the start to the end
        float gameSeconds = 0.0f;
        float startSpeed = 0.0f;
        float topSpeed = 0.0f;
        float endSpeed = 0.0f;
        float fastAt = -1.0f;       // real time the speed first reached the `fast` speed of Run
        int gates = 0;              // gates applied
        int switches = 0;           // switches taken
        int jumps = 0;              // times in the air
        int coins = 0, keys = 0;    // pickups collected
        bool finisher = false;      // the finisher started
        float maxDrift = 0.0f;      // largest off-road offset left by a switch (up and along)
        std::vector<std::string> timeline;
        // Where the rider's body went, every kPathFrames frames, and its speed there.
        struct PathPoint {
            glm::vec3 position;
            float speed;
        };
        std::vector<PathPoint> path;
    };

    LevelRide(const LevelData& level, const LevelGeometry& geometry, const LevelRoutes& routes);

    // `fast`: a speed whose first reaching is noted in Result::fastAt.
    Result Run(Bot bot, float startSpeed, float fast = 0.0f) const;

    // The bot's wish: the sideways offset it steers toward with its root `here` units along
    // `road`, at offset `current` and speed `speed` (the runner's bot steers the real rider by it).
    float TargetLane(Bot bot, int road, float here, float current, float speed) const;

    static std::string OutcomeName(Outcome outcome);
    // `value` with `digits` decimals, as the ride's notes and the checker write speeds and times.
    static std::string Fixed(float value, int digits = 1);

private:
    enum class Kind { Gate, Switch, CrashPoint, Aerial, Landing, Event, Finisher, Coin, Key };
    struct Volume {
        Kind kind;
        int index;            // in its list (for a crash point: its switch)
        TriggerBox box;
        bool sphere = false;  // pickups: a sphere at box.center of radius halfExtents.x
    };
    enum class CrashPoint : uint8_t;
    struct State;
    static constexpr int kLaneSamples = 80; // offsets across the road weighed for a row of gates

    float ChooseLane(Bot bot, const LevelRoutes::Row& row, float width, float current, float speed) const;
    void RecordPath(State& state) const;
    // The phases of a frame of the ride.
    void StepPhysics(State& state) const;
    void Steer(State& state, Bot bot) const;
    // False when the ride ended before the frame's clocks.
    bool Walk(State& state) const;
    void AdvanceClocks(State& state) const;
    // The rider's reactions to the volumes it enters.
    void Enter(State& state, size_t volume, const RoadPose& pose) const;
    void TakeSwitch(State& state, int index, const RoadPose& pose) const;
    void StartEvent(State& state, const EventData& event) const;

    const LevelData& m_level;
    const LevelGeometry& m_geometry;
    const LevelRoutes& m_routes;
    std::vector<Volume> m_volumes;
};

} // namespace Brindo
