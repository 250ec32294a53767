/*
 * Checks speed gates by what they show and what they do to a speed, and the conversion of floats
 * to text. The fixture builds each gate as a small object tree, sets it up and refreshes it; the
 * tests then read its label, bonus flag and panel colour back through its accessors. Speed rules
 * are tested through the static functions, which need no scene. Cases that the gate does not cover
 * are seen through the captured log, so a test that triggers two of them clears the log in
 * between.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "gameplay/track/GeneralNumber.h"
#include "gameplay/rider/RiderRules.h"
#include "gameplay/track/Portal.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessApp.h"
#include "platform/core/Log.h"
#include "platform/mesh/Material.h"
#include "platform/mesh/MeshRenderer.h"
#include "platform/text/TextLabel3D.h"

using Brindo::Portal;
using Type = Brindo::Portal::Type;

namespace {

class PortalTest : public ::testing::Test {
protected:
    // A gate with its label and panel; the panel shares one material with another renderer.
    Portal* MakeGate(Type type, float gain) {
        auto* root = Platform::GameObject::Create("Gate");
        auto* label = Platform::GameObject::Create("Label", root->transform())->AddComponent<Platform::TextLabel3D>();
        auto* panel = Platform::GameObject::Create("Panel", root->transform())->AddComponent<Platform::MeshRenderer>();
        panel->sharedMaterial(shared);
        auto* portal = root->AddComponent<Portal>();
        portal->type(type);
        portal->gain(gain);
        portal->gainText(label);
        portal->bg(panel);
        portal->bonusColor(bonus);
        portal->malusColor(malus);
        // Called once type, gain, label, panel and colours are all set, so that what the tests
        // read reflects these values and not those of a fresh component.
        portal->Refresh();
        return portal;
    }

    // Members are built in the order they are declared, so the app exists before the log capture
    // and the material, and outlives both.
    Platform::HeadlessApp app;
    Platform::Log::Capture log;
    Platform::MaterialPtr shared = std::make_shared<Platform::Material>("Transparent");
    Platform::Color bonus{0, 0, 1, 0.5f}, malus{1, 0, 0, 0.5f};
};

TEST_F(PortalTest, LabelsAndColoursFollowTheOperationAndTheSignOfTheGain) {
    struct Case {
        Type type;
        float gain;
        const char* label;
        bool bonus;
    };
    // Substraction shows the effect and not the stored sign: a gain of -3 adds 3, so it reads "+3"
    // and is a bonus. The neutral factor 1 counts as a bonus for Multiplication but not for
    // Division.
    const Case cases[] = {
        {Type::Addition, 10, "+10", true},       {Type::Addition, -5, "-5", false},
        {Type::Addition, 0, "+0", true},         {Type::Substraction, -3, "+3", true},
        {Type::Substraction, 5, "-5", false},    {Type::Multiplication, 0.5f, "x0.5", false},
        {Type::Multiplication, 2, "x2", true},   {Type::Multiplication, 1, "x1", true},
        {Type::Multiplication, -2, "x-2", false}, {Type::Division, 0.5f, "/0.5", true},
        {Type::Division, 2, "/2", false},        {Type::Division, -2, "/-2", false},
        {Type::Division, 1, "/1", false},        {Type::Addition, 31.4f, "+31.4", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Portal* gate = MakeGate(c.type, c.gain);
        EXPECT_EQ(gate->gainText()->text(), c.label);
        EXPECT_EQ(gate->IsBonus(), c.bonus);
        EXPECT_EQ(gate->bg()->material()->GetColor(Platform::Material::kColor), c.bonus ? bonus : malus);
    }
    // Each panel coloured its own copy of the material.
    EXPECT_EQ(shared->GetColor(Platform::Material::kColor), Platform::Color::white);
    EXPECT_FALSE(log.Contains("Unreachable"));
}

// Zero is neither above nor below zero, and NaN compares false with every number, so neither fits
// a rule split by comparisons.
TEST_F(PortalTest, UncoveredCasesLogUnreachableAndShowNoPrefix) {
    Portal* zero = MakeGate(Type::Substraction, 0);
    EXPECT_EQ(zero->gainText()->text(), "0");
    EXPECT_TRUE(log.Contains("Unreachable"));
    // Without this, the message left by the zero gate would satisfy the second check too.
    log.Clear();
    Portal* nan = MakeGate(Type::Multiplication, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(nan->GetSymbol(), "");
    EXPECT_TRUE(log.Contains("Unreachable"));
    // A type outside the enumeration helps and leaves the speed alone.
    EXPECT_TRUE(Portal::IsBonus(Type(7), -1));
    // The arguments are type, gain and current speed, so 20 is the untouched speed and 3 the
    // ignored gain.
    EXPECT_EQ(Portal::CalculateSpeed(Type(7), 3, 20), 20);
}

TEST_F(PortalTest, AGateChangesTheSpeedOnce) {
    Portal* gate = MakeGate(Type::Multiplication, 2);
    EXPECT_FLOAT_EQ(gate->Consume(15.7f), 31.4f);
    EXPECT_TRUE(gate->used);
    // A used gate hands back the speed it is given: 31.4 stays 31.4 and does not double again to
    // 62.8.
    EXPECT_FLOAT_EQ(gate->Consume(31.4f), 31.4f);
    EXPECT_FLOAT_EQ(Portal::CalculateSpeed(Type::Addition, 10, 15), 25);
    EXPECT_FLOAT_EQ(Portal::CalculateSpeed(Type::Substraction, 10, 15), 5);
    EXPECT_FLOAT_EQ(Portal::CalculateSpeed(Type::Division, 4, 10), 2.5f);
    // No gate takes the rider past its top speed.
    EXPECT_FLOAT_EQ(Portal::CalculateSpeed(Type::Multiplication, 400, 15), Brindo::RiderRules::kMaxSpeed);
    // Dividing by a tiny gain speeds the rider up: 15 / 0.000001 is 15 million, so the cap has to
    // hold here as well.
    EXPECT_FLOAT_EQ(Portal::CalculateSpeed(Type::Division, 1e-6f, 15), Brindo::RiderRules::kMaxSpeed);
    EXPECT_FLOAT_EQ(Portal::CalculateSpeed(Type::Addition, 1000, 15), Brindo::RiderRules::kMaxSpeed);
}

// Small and large values switch to an exponent: 0.0001 is still written out while 0.00001 becomes
// "1E-05", with at least two exponent digits. 31.4f must not show the float's inexact tail.
TEST(GeneralNumberTest, ShortestDigitsLikeTheGeneralFormat) {
    EXPECT_EQ(Brindo::GeneralNumber::Format(10), "10");
    EXPECT_EQ(Brindo::GeneralNumber::Format(0.5f), "0.5");
    EXPECT_EQ(Brindo::GeneralNumber::Format(31.4f), "31.4");
    EXPECT_EQ(Brindo::GeneralNumber::Format(-1), "-1");
    EXPECT_EQ(Brindo::GeneralNumber::Format(0.1f), "0.1");
    EXPECT_EQ(Brindo::GeneralNumber::Format(1234567), "1234567");
    EXPECT_EQ(Brindo::GeneralNumber::Format(0.0001f), "0.0001");
    EXPECT_EQ(Brindo::GeneralNumber::Format(0.00001f), "1E-05");
    EXPECT_EQ(Brindo::GeneralNumber::Format(2.5e15f), "2.5E+15");
    EXPECT_EQ(Brindo::GeneralNumber::Format(std::numeric_limits<float>::infinity()), "Infinity");
}

} // namespace
