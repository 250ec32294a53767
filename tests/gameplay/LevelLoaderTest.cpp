/*
 * Checks how level JSON becomes a level in memory or is refused with a message naming the file and
 * the element. Tiny and TwoRoads build good levels as JSON values, a test edits them, and Load
 * writes the value out as text and hands it to LevelLoader::LoadText, so parsing is exercised as
 * well. A result tests true when the level loaded and otherwise carries the error text. No state
 * is shared between tests, since each builds its level afresh.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "gameplay/track/LevelLoader.h"

using Brindo::LevelLoader;
using Json = nlohmann::json;

namespace {

// The smallest good level: one straight terminus road of length 50.
Json Tiny() {
    // nlohmann::json turns a brace list into an object when every entry is a pair that starts with
    // a string, and into an array otherwise. That is why follow is an object while the two shots
    // in "captures" form an array. Two is also the fewest captures the loader accepts.
    const Json follow = {{"follow", "rider"}};
    return {{"firstRoad", "main"},
            {"roads", {{{"name", "main"}, {"terminus", true}, {"points", {{0, 0, 0}, {0, 0, 50}}}}}},
            {"cameras",
             {{"start", follow}, {"ride", follow}, {"finisher", follow}, {"won", follow}, {"failed", follow},
              {"closeUp", follow}, {"captures", {follow, follow}}}}};
}

// Road "a" (length 30) switches at 25 to the terminus road "b" (from z = 20 to 80).
Json TwoRoads() {
    // Starting from Tiny keeps the cameras, which the loader demands, and replaces only the roads.
    Json level = Tiny();
    level["firstRoad"] = "a";
    level["roads"] = {{{"name", "a"}, {"points", {{0, 0, 0}, {0, 0, 30}}}},
                      {{"name", "b"}, {"terminus", true}, {"points", {{0, 0, 20}, {0, 0, 80}}}}};
    // At 25 on "a" the rider is at z = 25, which is 5 units along "b", so the switch lies where
    // both roads run. It names no side and so spans the road; limited to the left, it would let a
    // rider pass by and reach the end of "a", which one of the cases below relies on.
    level["switches"] = {{{"road", "a"}, {"at", 25}, {"to", "b"}}};
    return level;
}

// The path supplies the level's name, "tiny", and the "tiny.json" that opens each message. The
// last argument is the speed the ride begins with, and the loader applies the gates to it when it
// looks for a speed that falls too low.
LevelLoader::Result Load(const Json& level) { return LevelLoader::LoadText("levels/tiny.json", level.dump(), 15.0f); }

TEST(LevelLoaderTest, AGoodFileLoads) {
    Json level = TwoRoads();
    // Two gates at the same distance on opposite sides are a choice, so the rider takes one of
    // them. From a speed of 15 the left gives 30 and the right gives 10, and both keep the ride
    // going.
    level["gates"] = {{{"road", "a"}, {"at", 10}, {"side", "left"}, {"type", "Multiplication"}, {"gain", 2}},
                      {{"road", "a"}, {"at", 10}, {"side", "right"}, {"type", "Substraction"}, {"gain", 5}}};
    // Lane 1 fits on the default road width of 2. Distances count from the start of the named
    // road, so this row covers z = 40 to 50.
    level["coins"] = {{{"road", "b"}, {"from", 20}, {"to", 30}, {"count", 5}, {"lane", 1}}};
    const LevelLoader::Result result = Load(level);
    ASSERT_TRUE(result) << result.error;
    EXPECT_EQ(result.level->name, "tiny");
    ASSERT_EQ(result.level->roads.size(), 2u);
    EXPECT_TRUE(result.level->roads[1].terminus);
    // The level text gives no width, so 2 is the loader's default. The handle checked next is a
    // third of the way to the following point: 30 / 3 = 10 along z.
    EXPECT_FLOAT_EQ(result.level->roads[0].width, 2.0f);
    // Points given as [x, y, z] get automatic handles.
    EXPECT_EQ(result.level->roads[0].points[0].handleOut, glm::vec3(0, 0, 10));
    EXPECT_EQ(result.level->gates[1].type, Brindo::Portal::Type::Substraction);
    // The switch gives no "point", so the loader fills one in on the road being left.
    EXPECT_EQ(result.level->switches[0].point.road, "a");
}

TEST(LevelLoaderTest, LimitsHoldTheirBounds) {
    // These values sit on the edge of what is allowed and must pass. A width of 20 and a precision
    // of 1 are the very limits quoted by the messages in the table below, where 0 is refused for
    // both.
    Json level = Tiny();
    level["roads"][0]["width"] = 20;
    level["roads"][0]["precision"] = 1;
    level["cameras"]["ride"]["fov"] = 179;
    // A row may begin and end at the same distance, as a single coin does here. Only a "to" that
    // lies before "from" is refused.
    level["coins"] = {{{"road", "main"}, {"from", 10}, {"to", 10}, {"count", 1}}};
    level["events"] = {{{"road", "main"}, {"at", 5}, {"action", "SlowMotion"}, {"slowness", 10}, {"duration", 0}}};
    const LevelLoader::Result result = Load(level);
    ASSERT_TRUE(result) << result.error;
    EXPECT_EQ(result.level->roads[0].precision, 1);
    EXPECT_FLOAT_EQ(result.level->cameras.ride.fov, 179.0f);
    EXPECT_FLOAT_EQ(result.level->events[0].slowness, 10.0f);
}

TEST(LevelLoaderTest, BadFilesAreRejectedNamingTheFileAndTheElement) {
    // The label is used for tracing, edit changes a fresh copy of Tiny in place, and message is a
    // part that the loader's error must contain. An edit that needs a switch first replaces the
    // whole level with TwoRoads.
    struct Case {
        const char* what;
        std::function<void(Json&)> edit;
        const char* message;
    };
    // Each edit should leave the rest of the level good, or the loader may report some other
    // element and the expected text will not be found.
    const Case cases[] = {
        {"precision below 1", [](Json& l) { l["roads"][0]["precision"] = 0; },
         "tiny.json: roads[0].precision: must be between 1 and 5000"},
        {"a width of 0", [](Json& l) { l["roads"][0]["width"] = 0; }, "tiny.json: roads[0].width: must be above 0 and at most 20"},
        {"a number past the file's limit", [](Json& l) { l["cameras"]["ride"]["lookDamping"] = 2e6; },
         "tiny.json: cameras.ride.lookDamping: must be between -1000000 and 1000000"},
        {"a coordinate out of range",
         [](Json& l) { l["roads"][0]["points"][1] = {0, 0, 2e5}; },
         "tiny.json: roads[0].points[1][2]: must be between -100000 and 100000"},
        {"an unknown gate type",
         [](Json& l) { l["gates"] = {{{"road", "main"}, {"at", 10}, {"type", "Modulo"}}}; },
         "tiny.json: gates[0].type: expected \"Addition\", \"Substraction\", \"Multiplication\" or \"Division\", not \"Modulo\""},
        {"a negative required speed", [](Json& l) { l = TwoRoads(); l["switches"][0]["requiredSpeed"] = -2; },
         "tiny.json: switches[0].requiredSpeed: must be -1 (none) or at least 0"},
        {"a coin row running backwards",
         [](Json& l) { l["coins"] = {{{"name", "row"}, {"road", "main"}, {"from", 20}, {"to", 10}, {"count", 3}}}; },
         "tiny.json: coins[0] (\"row\"): \"to\" must lie beyond \"from\""},
        {"a camera with nothing to show", [](Json& l) { l["cameras"]["won"] = Json::object(); },
         "tiny.json: cameras.won: needs \"follow\", \"place\" or \"position\""},
        {"division by 0",
         [](Json& l) { l["gates"] = {{{"road", "main"}, {"at", 10}, {"type", "Division"}, {"gain", 0}}}; },
         "tiny.json: gates[0]: a division gate with a gain of 0"},
        {"gate on a missing road",
         [](Json& l) { l["gates"] = {{{"road", "nowhere"}, {"at", 10}, {"type", "Addition"}}}; },
         "tiny.json: gates[0]: refers to a missing road \"nowhere\""},
        {"switch to a missing road", [](Json& l) { l = TwoRoads(); l["switches"][0]["to"] = "c"; },
         "tiny.json: switches[0]: refers to a missing road \"c\""},
        {"no terminus", [](Json& l) { l["roads"][0].erase("terminus"); }, "tiny.json: roads: no road is marked \"terminus\""},
        {"first road missing", [](Json& l) { l["firstRoad"] = "other"; }, "tiny.json: firstRoad: no road named \"other\""},
        {"a choice of gates stops the rider",
         [](Json& l) {
             // The loader has to follow each side on its own. From 15 the left gate gives 20 and
             // the right gives -5, whereas applying both in turn would give 0 and miss the value
             // in the message.
             l["gates"] = {{{"road", "main"}, {"at", 10}, {"side", "left"}, {"type", "Addition"}, {"gain", 5}},
                           {{"road", "main"}, {"at", 10}, {"side", "right"}, {"type", "Substraction"}, {"gain", 20}}};
         },
         "tiny.json: gates[1]: can bring the speed to -5"},
        {"a negative multiplication",
         [](Json& l) { l["gates"] = {{{"road", "main"}, {"at", 10}, {"type", "Multiplication"}, {"gain", -1}}}; },
         "tiny.json: gates[0]: can bring the speed to -15"},
        {"a road ending nowhere", [](Json& l) { l = TwoRoads(); l["switches"][0]["side"] = "left"; },
         "tiny.json: roads[0] (\"a\"): the ride can reach its end, but it is not the terminus"},
        {"a switch the rider's body has already passed",
         [](Json& l) {
             // The switch's point lies 5 units early: the root jumps back onto "b" while the
             // body stays ahead of it, beyond b's only switch, and rides to b's end.
             l["firstRoad"] = "a";
             // The three roads run side by side along z at x = 0, 3 and 6, so the same distance on
             // each means the same z.
             l["roads"] = {{{"name", "a"}, {"points", {{0, 0, 0}, {0, 0, 30}}}},
                           {{"name", "b"}, {"points", {{3, 0, 0}, {3, 0, 60}}}},
                           {{"name", "c"}, {"terminus", true}, {"points", {{6, 0, 0}, {6, 0, 100}}}}};
             // The root lands at 20 on "b" while the body is still at 25. The switch at 21 lies
             // between the two, so the body never crosses it and "c" is never reached.
             l["switches"] = {{{"road", "a"}, {"at", 25}, {"to", "b"}, {"point", {{"road", "a"}, {"at", 20}}}},
                              {{"road", "b"}, {"at", 21}, {"to", "c"}}};
         },
         "tiny.json: roads[1] (\"b\"): the ride can reach its end, but it is not the terminus"},
        {"a ride that never ends",
         [](Json& l) {
             l = TwoRoads();
             // The ride leaves "a" at 25, and this switch brings it back at 10. It would then meet
             // the first switch again and circle through both roads for ever.
             l["switches"].push_back({{"road", "b"}, {"at", 50}, {"to", "a"}, {"point", {{"road", "a"}, {"at", 10}}}});
         },
         "tiny.json: switches[1]: leads back to road \"a\" before the point where the ride left it"},
        {"an unknown field",
         [](Json& l) { l["gates"] = {{{"road", "main"}, {"at", 10}, {"type", "Addition"}, {"gian", 5}}}; },
         "tiny.json: gates[0].gian: unknown field"},
        {"beyond the road's end",
         [](Json& l) { l["gates"] = {{{"road", "main"}, {"at", 60}, {"type", "Addition"}}}; },
         "tiny.json: gates[0]: at 60 lies beyond road \"main\" (length 50)"},
        {"a required speed with nothing to act on", [](Json& l) { l = TwoRoads(); l["switches"][0]["requiredSpeed"] = 40; },
         "tiny.json: switches[0]: a required speed needs a crashPoint"},
        {"a crash point behind the rider",
         [](Json& l) {
             // The switch puts the rider at z = 25, which is 5 along "b", while 1 along "b" is z =
             // 21 and so already behind. Both fields are set together because a required speed
             // without a crash point is refused for that reason alone.
             l = TwoRoads();
             l["switches"][0]["requiredSpeed"] = 10;
             l["switches"][0]["crashPoint"] = {{"road", "b"}, {"at", 1}};
         },
         "tiny.json: switches[0].crashPoint: lies behind the place where the switch puts the rider"},
        {"one extra shot", [](Json& l) { l["cameras"]["captures"].erase(1); }, "tiny.json: cameras.captures: at least two"},
        {"a key off the road",
         [](Json& l) { l["keys"] = {{{"road", "main"}, {"at", 10}, {"lane", 5}}}; }, "tiny.json: keys[0]: lane 5 lies off the road"},
        {"a road of one point", [](Json& l) { l["roads"][0]["points"] = {{0, 0, 0}}; },
         "tiny.json: roads[0].points: a road needs at least 2 points"},
        {"a mistyped value", [](Json& l) { l["roads"][0]["width"] = "wide"; }, "tiny.json: roads[0].width: expected a number"},
    };
    // Every case starts from a new Tiny, so no edit carries over into the next one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Json level = Tiny();
        c.edit(level);
        const LevelLoader::Result result = Load(level);
        EXPECT_FALSE(result);
        // Only a part of the error is compared, so the loader may put more text around it. On
        // failure the whole error is printed.
        EXPECT_NE(result.error.find(c.message), std::string::npos) << result.error;
    }
    // These texts bypass Load, because a Json value cannot hold a broken document. The first stops
    // in the middle of an array and must come back as an error result rather than as an exception;
    // the second is valid JSON with the wrong kind of root.
    const LevelLoader::Result garbage = LevelLoader::LoadText("levels/tiny.json", "{\"roads\": [", 15.0f);
    EXPECT_NE(garbage.error.find("tiny.json: not valid JSON"), std::string::npos) << garbage.error;
    const LevelLoader::Result array = LevelLoader::LoadText("levels/tiny.json", "[1]", 15.0f);
    EXPECT_NE(array.error.find("tiny.json: the root must be a JSON object"), std::string::npos) << array.error;
    // An unreadable path is reported in the same way as bad content, through the result's error
    // text.
    const LevelLoader::Result missing = LevelLoader::LoadFile("/nonexistent/levels/gone.json", 15.0f);
    EXPECT_NE(missing.error.find("gone.json: cannot be read"), std::string::npos) << missing.error;
}

} // namespace
