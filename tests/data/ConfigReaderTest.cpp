/*
 * Pins down how ConfigReader turns JSON into typed values and how it words its errors. A reader
 * stands for one object or value and knows its path from the root, so nested readers can name
 * places such as a.b[1].d. Read demands a field, Optional leaves the target alone when the field
 * is absent, and Finish refuses fields that nothing has read. The error cases sit in a table and
 * run through ErrorOf, which turns a thrown ConfigError into text to compare.
 */
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "data/CatalogueEnums.h"
#include "data/ConfigError.h"
#include "data/ConfigReader.h"

using namespace Brindo;
using nlohmann::json;

namespace {

// Only a name to show in messages; the JSON comes from strings and no such file is opened.
const std::string kFile = "file.json";

enum class Side { Left, Right };
// The error for an unknown value lists these names in this order.
constexpr std::pair<std::string_view, Side> kSides[] = {{"left", Side::Left}, {"right", Side::Right}};

// The message of the ConfigError `read` throws, or "" when it reads.
std::string ErrorOf(const std::string& text, const std::function<void(ConfigReader&)>& read) {
    // Parsing is inside the try as well, because the errors for bad syntax and a wrong root come
    // up before `read` is called. Other exception types pass through and fail the test.
    try {
        const json root = ConfigReader::ParseText(kFile, text);
        ConfigReader r(kFile, root);
        read(r);
    } catch (const ConfigError& e) {
        return e.what();
    }
    return "";
}

TEST(ConfigReader, OptionalReadsKeepTheirDefaultsWhenAbsent) {
    const json root = json::parse(R"({"count": 7, "place": [1, 2, 3], "pos": [4, 5, 6], "nested": {"on": true}})");
    ConfigReader r(kFile, root);
    // The targets start with values that differ from the JSON, so a skipped read and an unwanted
    // write both show: count must go from 1 to 7, and missingCount must stay 1.
    int32_t count = 1, missingCount = 1;
    uint64_t big = 9;
    std::string name = "default";
    glm::vec3 place(0.0f), spot(-1.0f);
    // An optional target tells absent from present by itself: it stays empty when there is no
    // field, with no default needed.
    std::optional<glm::vec3> pos, none;
    Side side = Side::Right;
    EXPECT_TRUE(r.Optional("count", count));
    EXPECT_FALSE(r.Optional("missingCount", missingCount));
    EXPECT_FALSE(r.Optional("big", big));
    EXPECT_FALSE(r.Optional("name", name));
    EXPECT_TRUE(r.Optional("place", place));
    EXPECT_FALSE(r.Optional("spot", spot));
    EXPECT_TRUE(r.Optional("pos", pos));
    EXPECT_FALSE(r.Optional("none", none));
    EXPECT_FALSE(r.OptionalEnum("side", side, kSides));
    EXPECT_FALSE(r.OptionalObject("absent"));
    EXPECT_TRUE(r.OptionalObjectArray("absentList").empty());
    std::optional<ConfigReader> nested = r.OptionalObject("nested");
    ASSERT_TRUE(nested);
    bool on = false;
    nested->Read("on", on);
    // Each reader answers for its own fields, so the nested one is finished separately from the
    // root.
    nested->Finish();
    // Every field in the text has been read by now, and asking for absent ones does no harm, so
    // this must not throw.
    r.Finish();

    EXPECT_EQ(count, 7);
    EXPECT_EQ(missingCount, 1);
    EXPECT_EQ(big, 9u);
    EXPECT_EQ(name, "default");
    EXPECT_EQ(place, glm::vec3(1, 2, 3));
    EXPECT_EQ(spot, glm::vec3(-1.0f));
    EXPECT_EQ(pos, glm::vec3(4, 5, 6));
    EXPECT_FALSE(none);
    EXPECT_EQ(side, Side::Right);
    EXPECT_TRUE(on);
}

TEST(ConfigReader, ListEntriesMayBeObjectsOrValues) {
    const json root = json::parse(R"({"points": [[0, 0, 1], {"position": [0, 0, 2]}]})");
    ConfigReader r(kFile, root);
    std::vector<ConfigReader> items = r.Items("points");
    ASSERT_EQ(items.size(), 2u);
    glm::vec3 first(0.0f), second(0.0f);
    // A bare value has no field names and is read whole with ReadValue, while an object entry is
    // read by field. Callers have to ask isObject first to know which applies.
    ASSERT_FALSE(items[0].isObject());
    items[0].ReadValue(first);
    ASSERT_TRUE(items[1].isObject());
    items[1].Read("position", second);
    EXPECT_EQ(first.z, 1.0f);
    EXPECT_EQ(second.z, 2.0f);
    EXPECT_EQ(items[1].path(), "points[1]");
}

TEST(ConfigReader, ErrorsNameTheFileTheFieldAndTheProblem) {
    struct Case {
        const char* text;
        std::function<void(ConfigReader&)> read;
        const char* message; // "" when it reads
    };
    // The rows share these targets by reference. What lands in them isn't checked, only whether an
    // error comes and how it reads.
    int32_t i32 = 0;
    uint32_t u32 = 0;
    float f = 0.0f;
    bool b = false;
    std::string s;
    std::vector<int32_t> list;
    glm::vec3 v(0.0f);
    Side side = Side::Left;
    Banner banner = Banner::None;
    // The numbers sit right at the limits: 2147483648 is one more than an int32_t holds,
    // 4294967295 just fits a uint32_t, and 1e39 is beyond the largest float, about 3.4e38. A null
    // is a wrong type and not an absent field, so even Optional refuses it. The third value in a
    // range such as {0, 20, true} shuts out the lower bound itself.
    const Case cases[] = {
        {R"({})", [&](ConfigReader& r) { r.Read("a", i32); }, "file.json: a: missing"},
        {R"({"a": "1"})", [&](ConfigReader& r) { r.Read("a", i32); }, "file.json: a: expected a whole number"},
        {R"({"a": 1.5})", [&](ConfigReader& r) { r.Optional("a", i32); }, "file.json: a: expected a whole number"},
        {R"({"a": 2147483648})", [&](ConfigReader& r) { r.Read("a", i32); },
         "file.json: a: out of range (-2147483648 to 2147483647)"},
        {R"({"a": -1})", [&](ConfigReader& r) { r.Read("a", u32); }, "file.json: a: out of range (0 to 4294967295)"},
        {R"({"a": 4294967295})", [&](ConfigReader& r) { r.Read("a", u32); }, ""},
        {R"({"a": 1e39})", [&](ConfigReader& r) { r.Read("a", f); }, "file.json: a: out of range for a float"},
        {R"({"a": 1})", [&](ConfigReader& r) { r.Read("a", b); }, "file.json: a: expected true or false"},
        {R"({"a": null})", [&](ConfigReader& r) { r.Optional("a", s); }, "file.json: a: expected a text"},
        // Ranges, with their bounds included unless said otherwise.
        {R"({"a": 0})", [&](ConfigReader& r) { r.Read("a", i32, {.min = 1}); }, "file.json: a: must be at least 1"},
        {R"({"a": 1})", [&](ConfigReader& r) { r.Read("a", i32, {.min = 1}); }, ""},
        {R"({"a": -0.5})", [&](ConfigReader& r) { r.Read("a", f, {.min = 0}); }, "file.json: a: must not be negative"},
        {R"({"a": 0})", [&](ConfigReader& r) { r.Read("a", f, {0, 20, true}); },
         "file.json: a: must be above 0 and at most 20"},
        {R"({"a": 180})", [&](ConfigReader& r) { r.Optional("a", f, {1, 179}); }, "file.json: a: must be between 1 and 179"},
        {R"({"a": [1, 2, 300]})", [&](ConfigReader& r) { r.Read("a", list, {0, 100}); },
         "file.json: a[2]: must be between 0 and 100"},
        {R"({"a": [1, "x"]})", [&](ConfigReader& r) { r.Read("a", list); }, "file.json: a[1]: expected a whole number"},
        {R"({"a": [1, 2]})", [&](ConfigReader& r) { r.Read("a", v); }, "file.json: a: expected [x, y, z]"},
        // The number limit carries to nested objects.
        {R"({"b": {"a": [0, 0, 2e6]}})",
         [&](ConfigReader& r) {
             // Set on the root before the nested reader is made, which must take it over. The
             // third number, 2e6, is above 1e6, so the error points at index 2.
             r.numberLimit(1e6);
             r.Object("b").Read("a", v);
         },
         "file.json: b.a[2]: must be between -1000000 and 1000000"},
        {R"({"a": "up"})", [&](ConfigReader& r) { r.ReadEnum("a", side, kSides); },
         "file.json: a: expected \"left\" or \"right\", not \"up\""},
        {R"({"a": "Middle"})", [&](ConfigReader& r) { r.ReadEnum("a", banner, ParseBanner); },
         "file.json: a: unknown value \"Middle\""},
        {R"({"a": {"b": [{"c": 1}, {"c": 2, "d": 3}]}})",
         [&](ConfigReader& r) {
             // The first entry has only c and passes Finish. The second also has d, which nothing
             // reads, so the error names b[1].d.
             for (ConfigReader& item : r.Object("a").ObjectArray("b")) {
                 item.Read("c", i32);
                 item.Finish();
             }
         },
         "file.json: a.b[1].d: unknown field"},
        {R"({"a": [{}, 5]})", [&](ConfigReader& r) { r.ObjectArray("a"); }, "file.json: a[1]: expected an object"},
        {R"({"a": 5})", [&](ConfigReader& r) { r.Object("a"); }, "file.json: a: expected an object"},
        {R"({"a": {"b": 1}})", [&](ConfigReader& r) { r.Object("a").Fail("not here"); }, "file.json: a: not here"},
        {R"({"a": )", [&](ConfigReader&) {}, "file.json: not valid JSON"},
        {R"([1])", [&](ConfigReader&) {}, "file.json: the root must be a JSON object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string error = ErrorOf(c.text, c.read);
        // An empty message needs its own branch, since every text starts with "" and the prefix
        // test would then pass on any error. The other rows compare only the start, which leaves
        // room for further detail after it.
        if (std::string(c.message).empty())
            EXPECT_EQ(error, "");
        else
            EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
    }
}

} // namespace
