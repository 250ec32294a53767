/*
 * Reads JSON configuration field by field and throws a ConfigError naming the file and the field's
 * path when a value doesn't fit. ParseText yields the root object; a reader wraps one value of
 * that tree, and Object and Items hand out readers for nested values. Lookups pass through Find,
 * which notes the names it found, and Finish reports the keys left over, so it must be called
 * after the fields have been read.
 */
#include "data/ConfigReader.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "data/ConfigError.h"

namespace Brindo {

using nlohmann::json;

json ConfigReader::ParseFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ConfigError(path, "", "file is missing or cannot be read");
    std::ostringstream text;
    // An empty file gets this far and leaves an empty text, which ParseText then rejects as
    // invalid JSON.
    text << in.rdbuf();
    return ParseText(path, text.str());
}

// Parser exceptions are turned into ConfigError, so callers have one type to catch. A list or a
// bare number is valid JSON but is refused as a root.
json ConfigReader::ParseText(const std::string& file, std::string_view text) {
    json root;
    try {
        root = json::parse(text.begin(), text.end());
    } catch (const json::exception& e) {
        throw ConfigError(file, "", std::string("not valid JSON (") + e.what() + ")");
    }
    if (!root.is_object()) throw ConfigError(file, "", "the root must be a JSON object");
    return root;
}

// Keeps the addresses of the file name and the value, not copies, so both must outlive the reader
// and its children. Only the path is owned.
ConfigReader::ConfigReader(const std::string& file, const json& value, std::string path)
    : m_file(&file), m_value(&value), m_path(std::move(path)) {}

// The child takes over the number limit as it is now; a later change on the parent doesn't reach
// it. Its list of read names starts empty, so it needs its own Finish.
ConfigReader ConfigReader::Child(const json& value, std::string path) const {
    ConfigReader child(*m_file, value, std::move(path));
    child.m_numberLimit = m_numberLimit;
    return child;
}

// At the root the path is just the name; below it, "ads" and "banner" give "ads.banner".
std::string ConfigReader::Path(std::string_view name) const {
    return m_path.empty() ? std::string(name) : m_path + "." + std::string(name);
}

void ConfigReader::FailAt(const std::string& path, const std::string& problem) const {
    throw ConfigError(*m_file, path, problem);
}

void ConfigReader::Fail(std::string_view name, const std::string& problem) const { FailAt(Path(name), problem); }

void ConfigReader::Fail(const std::string& problem) const { FailAt(m_path, problem); }

const json& ConfigReader::AsObject() const {
    if (!m_value->is_object()) Fail("expected an object");
    return *m_value;
}

// A name is noted only when the field exists. A field holding null counts as present, so it fails
// later on its type and not as missing. The pointer returned leads into the JSON tree.
const json* ConfigReader::Find(std::string_view name) {
    const json& object = AsObject();
    const auto it = object.find(name);
    if (it == object.end()) return nullptr;
    m_read.emplace_back(name);
    return &*it;
}

const json& ConfigReader::Member(std::string_view name) {
    const json* value = Find(name);
    if (!value) Fail(name, "missing");
    return *value;
}

// Asking is enough to mark the field as read, so Finish will accept it even if its value is never
// fetched.
bool ConfigReader::Has(std::string_view name) { return Find(name) != nullptr; }

// A value must pass both the reader's own limit and the field's range. With a limit of 100, a
// value of 150 fails even where the range would allow 200, and the message then describes the
// limit.
void ConfigReader::CheckNumber(double value, const std::string& path, const NumberRange& range) const {
    const NumberRange limit{-m_numberLimit, m_numberLimit};
    if (!limit.Contains(value)) FailAt(path, limit.Describe());
    if (!range.Contains(value)) FailAt(path, range.Describe());
}

std::string ConfigReader::Text(const json& value, const std::string& path) const {
    if (!value.is_string()) FailAt(path, "expected a text");
    return value.get<std::string>();
}

// Three choices read as: expected "A", "B" or "C", not "D". A single choice gets no separator.
void ConfigReader::FailChoice(const std::string& path, const std::string& text,
                              const std::vector<std::string_view>& choices) const {
    std::string expected;
    for (size_t i = 0; i < choices.size(); ++i) {
        if (i > 0) expected += i + 1 == choices.size() ? " or " : ", ";
        expected.append("\"").append(choices[i]).append("\"");
    }
    FailAt(path, "expected " + expected + ", not \"" + text + "\"");
}

void ConfigReader::Convert(const json& value, const std::string& path, bool& out, const NumberRange&) const {
    if (!value.is_boolean()) FailAt(path, "expected true or false");
    out = value.get<bool>();
}

void ConfigReader::Convert(const json& value, const std::string& path, float& out, const NumberRange& range) const {
    if (!value.is_number()) FailAt(path, "expected a number");
    const double v = value.get<double>();
    // Checked in double: a value past the float's range can't be converted.
    if (!std::isfinite(v) || std::fabs(v) > double(std::numeric_limits<float>::max()))
        FailAt(path, "out of range for a float");
    CheckNumber(v, path, range);
    out = float(v);
}

void ConfigReader::Convert(const json& value, const std::string& path, std::string& out, const NumberRange&) const {
    out = Text(value, path);
}

void ConfigReader::Convert(const json& value, const std::string& path, Platform::Color& out,
                           const NumberRange&) const {
    if (value.is_string()) {
        const std::optional<Platform::Color> colour = Platform::Color::FromHex(value.get<std::string>());
        if (!colour) FailAt(path, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        out = *colour;
        return;
    }
    if (!value.is_array() || (value.size() != 3 && value.size() != 4))
        FailAt(path, "expected a colour [r, g, b], [r, g, b, a] or \"#RRGGBB\"");
    // Three components leave alpha at 1. The colour is built apart from the output, so a bad
    // component leaves the caller's value unchanged.
    Platform::Color colour(0.0f, 0.0f, 0.0f, 1.0f);
    for (size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_number()) FailAt(path, "colour components must be numbers");
        const double c = value[i].get<double>();
        // Written as a negated test so that a NaN would fail as well.
        if (!(c >= 0.0 && c <= 1.0)) FailAt(path, "colour components must be between 0 and 1");
        colour[int(i)] = float(c);
    }
    out = colour;
}

// The range applies to each component separately, and an error names the one at fault, such as
// "offset[1]".
void ConfigReader::Convert(const json& value, const std::string& path, glm::vec3& out, const NumberRange& range) const {
    if (!value.is_array() || value.size() != 3) FailAt(path, "expected [x, y, z]");
    glm::vec3 v;
    for (int i = 0; i < 3; ++i) Convert(value[size_t(i)], path + "[" + std::to_string(i) + "]", v[i], range);
    out = v;
}

ConfigReader ConfigReader::Object(std::string_view name) {
    const json& value = Member(name);
    if (!value.is_object()) Fail(name, "expected an object");
    return Child(value, Path(name));
}

// Only an absent field gives nullopt; one that is present but isn't an object still throws.
std::optional<ConfigReader> ConfigReader::OptionalObject(std::string_view name) {
    if (!Has(name)) return std::nullopt;
    return Object(name);
}

// Elements may be of any type, since nothing is checked here beyond the list itself. The third
// element of "items" gets the path "items[2]".
std::vector<ConfigReader> ConfigReader::Items(std::string_view name) {
    const json& value = Member(name);
    if (!value.is_array()) Fail(name, "expected a list");
    std::vector<ConfigReader> readers;
    readers.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i)
        readers.push_back(Child(value[i], Path(name) + "[" + std::to_string(i) + "]"));
    return readers;
}

// Checks the elements up front, so a wrong one is reported under its own index before any of them
// is read.
std::vector<ConfigReader> ConfigReader::ObjectArray(std::string_view name) {
    std::vector<ConfigReader> readers = Items(name);
    for (const ConfigReader& reader : readers)
        if (!reader.isObject()) reader.Fail("expected an object");
    return readers;
}

std::vector<ConfigReader> ConfigReader::OptionalObjectArray(std::string_view name) {
    if (!Has(name)) return {};
    return ObjectArray(name);
}

// Covers this reader's own level only and throws at the first key that was never looked up, which
// catches misspelt optional fields.
void ConfigReader::Finish() const {
    for (const auto& [key, value] : AsObject().items()) {
        bool known = false;
        for (const std::string& read : m_read) known = known || read == key;
        if (!known) Fail(key, "unknown field");
    }
}

} // namespace Brindo
