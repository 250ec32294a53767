/*
 * Checks that AnimatorControllerBuilder turns its chained calls into a controller with the right
 * indices and hashes, and that Build rejects a faulty description. Names are resolved in Build and
 * not while the calls are made, which lets a transition come before its states and lets the faults
 * surface in one place.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/animation/AnimationHash.h"
#include "platform/animation/AnimatorControllerBuilder.h"

using namespace Platform;

TEST(AnimatorControllerBuilder, FaultsAreRejectedWithTheirNames) {
    struct Case {
        const char* label;
        // A plain function pointer is enough because the lambdas in the table capture nothing;
        // they work on the builder passed in.
        void (*author)(AnimatorControllerBuilder&);
        const char* message;
    };
    const Case cases[] = {
        {"unknown destination", [](AnimatorControllerBuilder& b) { b.Transition("Idle", "Flip").If("Go"); },
         "no state 'Flip'"},
        {"unknown source", [](AnimatorControllerBuilder& b) { b.Transition("Ride", "Idle").If("Go"); },
         "no state 'Ride'"},
        {"unknown parameter", [](AnimatorControllerBuilder& b) { b.AnyState("Idle").If("Jump"); },
         "no parameter 'Jump'"},
        {"condition of the wrong kind", [](AnimatorControllerBuilder& b) { b.Transition("Idle", "Idle").Greater("Go", 1); },
         "doesn't fit a trigger"},
        {"equality on a float", [](AnimatorControllerBuilder& b) { b.Float("f").AnyState("Idle").Equals("f", 1); },
         "doesn't fit a float"},
        {"nothing to wait for", [](AnimatorControllerBuilder& b) { b.Transition("Idle", "Idle"); },
         "neither conditions nor an exit time"},
        {"state twice", [](AnimatorControllerBuilder& b) { b.State("Idle", nullptr); }, "'Idle' appears twice"},
        {"parameter twice", [](AnimatorControllerBuilder& b) { b.Trigger("Go"); }, "'Go' is declared twice"},
        {"speed parameter not a float", [](AnimatorControllerBuilder& b) { b.State("Ride", nullptr).SpeedParameter("Go"); },
         "not a float parameter"},
        {"empty layer", [](AnimatorControllerBuilder& b) { b.Layer("Arms"); }, "layer 'Arms' has no state"},
    };
    for (const Case& c : cases) {
        // Every case starts from a description that is valid but for what it adds. The duplicate
        // cases rely on Go and Idle being declared here already.
        AnimatorControllerBuilder b("Rider");
        b.Trigger("Go");
        b.State("Idle", nullptr);
        // This call stands outside the try block, so the builder must hold a fault back until
        // Build; an exception thrown here would not be caught by the handler below.
        c.author(b);
        try {
            b.Build();
            ADD_FAILURE() << c.label << ": built";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.label << ": " << e.what();
            // The message must also name the controller, so that a fault can be traced when
            // several are built.
            EXPECT_NE(std::string(e.what()).find("'Rider'"), std::string::npos) << c.label;
        }
    }
}

TEST(AnimatorControllerBuilder, TransitionsMayNameStatesAddedLaterAndHashesMatchTheNames) {
    AnimatorControllerBuilder b("Rider");
    b.Trigger("Flip");
    b.Transition("Idle", "Flip").If("Flip").NormalizedDuration(0.5f).Offset(0.25f);
    b.State("Idle", nullptr);
    // Added second, so its index is 1. Default overrides the first state, which makes defaultState
    // 1 below.
    b.State("Flip", nullptr).Default();
    const AnimatorControllerPtr c = b.Build();
    const AnimatorControllerLayer& base = c->layers().at(0);
    EXPECT_EQ(base.name, "Base");
    EXPECT_EQ(base.defaultState, 1);
    ASSERT_EQ(base.states[0].transitions.size(), 1u);
    const AnimatorStateTransition& t = base.states[0].transitions[0];
    EXPECT_EQ(t.destinationState, 1);
    // NormalizedDuration gives the blend as a fraction of the source state's length, not in
    // seconds, which this flag records.
    EXPECT_FALSE(t.hasFixedDuration);
    EXPECT_FLOAT_EQ(t.offset, 0.25f);
    EXPECT_EQ(c->FindState(0, AnimationHash("Base.Flip")), 1);
    EXPECT_EQ(c->FindState(0, AnimationHash("Flip")), 1);
    // The standard CRC-32 check value.
    EXPECT_EQ(uint32_t(AnimationHash("123456789")), 0xCBF43926u);
}
