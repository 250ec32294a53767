#pragma once
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/sim/Body.h"
#include "platform/physics/sim/JointDef.h"

namespace Platform::Sim {

// A body as the solver sees it. Index 0 is the fixed world.
struct SolverBody {
    glm::vec3 v{0.0f}, w{0.0f};
    glm::vec3 x{0.0f};
    glm::quat q{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 invMass{0.0f}; // per world axis (frozen axes are zero)
    glm::mat3 invI{0.0f};    // world
};

// One contact point between two solver bodies. Points are kept relative to each body
// (world points for the fixed world) so the position pass can measure the gap again.
struct ContactRow {
    int a = 0, b = 0;
    glm::vec3 n{0.0f}, t1{0.0f}, t2{0.0f};
    glm::vec3 rA{0.0f}, rB{0.0f};
    glm::vec3 localA{0.0f}, localB{0.0f};
    float normalMass = 0.0f, tangentMass1 = 0.0f, tangentMass2 = 0.0f;
    float normalImpulse = 0.0f, tangentImpulse1 = 0.0f, tangentImpulse2 = 0.0f;
    float target = 0.0f;   // lowest allowed normal speed
    float approach = 0.0f; // normal speed before solving (negative: closing)
    float bounce = 0.0f;
    float friction = 0.0f;
    glm::mat3 angularMass{0.0f};  // against relative turning (rolling resistance)
    glm::vec3 rollingImpulse{0.0f};
};

// Impulses a joint keeps from one step to the next, so chains settle quickly.
struct JointImpulses {
    glm::vec3 linear{0.0f};
    float angular[4] = {0.0f, 0.0f, 0.0f, 0.0f};
};

struct JointRow {
    int a = 0, b = 0;
    const JointDef* def = nullptr;
    JointImpulses* impulses = nullptr;
    glm::vec3 localA{0.0f}, localB{0.0f}; // anchors from each centre of mass, body frame
    glm::quat frameA{1.0f, 0.0f, 0.0f, 0.0f}, frameB{1.0f, 0.0f, 0.0f, 0.0f}; // relative to body rotation
    glm::vec3 rA{0.0f}, rB{0.0f};
    glm::mat3 linearMass{0.0f};
    // Angular rows: 0-1 hinge axes or 0 swing; 2 low twist, 3 high twist.
    glm::vec3 axis[4];
    float mass[4] = {0, 0, 0, 0};
    float target[4] = {0, 0, 0, 0};
    bool active[4] = {false, false, false, false};
    bool limit[4] = {false, false, false, false};
};

struct SolverSettings {
    int velocityIterations = 10;
    int positionIterations = 4;
    float restitutionThreshold = 1.0f; // impacts slower than this don't bounce
    float linearSlop = 0.005f;
    float contactBeta = 0.2f;
    float jointBeta = 0.5f;
    float maxCorrection = 0.2f;
    float rollingResistance = 0.02f; // metres: turning torque held per unit of normal force
};

class Solver {
public:
    std::vector<SolverBody> bodies;
    std::vector<ContactRow> contacts;
    std::vector<JointRow> joints;

    void PrepareJoints(float dt);
    void WarmStart();
    void SolveVelocities();
    // Bounces of the contacts that closed fast enough, from their speed before solving.
    void ApplyRestitution();
    void IntegratePositions(float dt);
    void SolvePositions();

    SolverSettings settings;

private:
    void Apply(int a, int b, const glm::vec3& rA, const glm::vec3& rB, const glm::vec3& impulse);
    void ApplyAngular(int a, int b, const glm::vec3& impulse);
};

// Twist about the frame's x axis and the swing that follows it, of rotation r = swing * twist.
void SwingTwist(const glm::quat& r, float& twist, glm::vec3& swingAxis, float& swing);

} // namespace Platform::Sim
