#include "data/ConfigReader.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "data/ConfigError.h"

namespace Brindo {

using nlohmann::json;

namespace {

// An integer JSON value that fits in 32 signed bits.
bool AsInt32(const json& value, int32_t& out) {
    if (value.is_number_unsigned()) {
        const uint64_t v = value.get<uint64_t>();
        if (v > uint64_t(std::numeric_limits<int32_t>::max())) return false;
        out = int32_t(v);
        return true;
    }
    const int64_t v = value.get<int64_t>();
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return false;
    out = int32_t(v);
    return true;
}

} // namespace

json ConfigReader::ParseFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ConfigError(path, "", "file is missing or cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    json root;
    try {
        root = json::parse(text.str());
    } catch (const json::exception& e) {
        throw ConfigError(path, "", std::string("not valid JSON (") + e.what() + ")");
    }
    if (!root.is_object()) throw ConfigError(path, "", "the root must be a JSON object");
    return root;
}

ConfigReader::ConfigReader(const std::string& file, const json& object, std::string path)
    : m_file(&file), m_object(&object), m_path(std::move(path)) {}

std::string ConfigReader::Path(std::string_view name) const {
    return m_path.empty() ? std::string(name) : m_path + "." + std::string(name);
}

void ConfigReader::Fail(std::string_view name, const std::string& problem) const {
    throw ConfigError(*m_file, Path(name), problem);
}

const json& ConfigReader::Member(std::string_view name) {
    const auto it = m_object->find(name);
    if (it == m_object->end()) Fail(name, "missing");
    m_read.emplace_back(name);
    return *it;
}

std::string ConfigReader::String(std::string_view name) {
    const json& value = Member(name);
    if (!value.is_string()) Fail(name, "expected a text");
    return value.get<std::string>();
}

void ConfigReader::Read(std::string_view name, int32_t& out) {
    const json& value = Member(name);
    if (!value.is_number_integer()) Fail(name, "expected a whole number");
    if (!AsInt32(value, out)) Fail(name, "out of range for a 32-bit integer");
}

void ConfigReader::Read(std::string_view name, uint64_t& out) {
    const json& value = Member(name);
    if (!value.is_number_unsigned()) Fail(name, "expected a whole number, 0 or more");
    out = value.get<uint64_t>();
}

void ConfigReader::Read(std::string_view name, float& out) {
    const json& value = Member(name);
    if (!value.is_number()) Fail(name, "expected a number");
    const double v = value.get<double>();
    if (!std::isfinite(float(v))) Fail(name, "out of range for a float");
    out = float(v);
}

void ConfigReader::Read(std::string_view name, bool& out) {
    const json& value = Member(name);
    if (!value.is_boolean()) Fail(name, "expected true or false");
    out = value.get<bool>();
}

void ConfigReader::Read(std::string_view name, std::string& out) { out = String(name); }

void ConfigReader::Read(std::string_view name, std::vector<int32_t>& out) {
    const json& value = Member(name);
    if (!value.is_array()) Fail(name, "expected an array of whole numbers");
    std::vector<int32_t> result;
    for (size_t i = 0; i < value.size(); ++i) {
        const json& item = value[i];
        const std::string at = std::string(name) + "[" + std::to_string(i) + "]";
        int32_t v = 0;
        if (!item.is_number_integer()) Fail(at, "expected a whole number");
        if (!AsInt32(item, v)) Fail(at, "out of range for a 32-bit integer");
        result.push_back(v);
    }
    out = std::move(result);
}

void ConfigReader::Read(std::string_view name, std::vector<std::string>& out) {
    const json& value = Member(name);
    if (!value.is_array()) Fail(name, "expected an array of texts");
    std::vector<std::string> result;
    for (size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_string()) Fail(std::string(name) + "[" + std::to_string(i) + "]", "expected a text");
        result.push_back(value[i].get<std::string>());
    }
    out = std::move(result);
}

void ConfigReader::Read(std::string_view name, Platform::Color& out) {
    const json& value = Member(name);
    if (value.is_string()) {
        const std::optional<Platform::Color> colour = Platform::Color::FromHex(value.get<std::string>());
        if (!colour) Fail(name, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        out = *colour;
        return;
    }
    if (!value.is_array() || (value.size() != 3 && value.size() != 4))
        Fail(name, "expected a colour [r, g, b], [r, g, b, a] or \"#RRGGBB\"");
    Platform::Color colour(0.0f, 0.0f, 0.0f, 1.0f);
    for (size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_number()) Fail(name, "colour components must be numbers");
        const double c = value[i].get<double>();
        if (!(c >= 0.0 && c <= 1.0)) Fail(name, "colour components must be between 0 and 1");
        colour[int(i)] = float(c);
    }
    out = colour;
}

ConfigReader ConfigReader::Object(std::string_view name) {
    const json& value = Member(name);
    if (!value.is_object()) Fail(name, "expected an object");
    return ConfigReader(*m_file, value, Path(name));
}

std::vector<ConfigReader> ConfigReader::ObjectArray(std::string_view name) {
    const json& value = Member(name);
    if (!value.is_array()) Fail(name, "expected an array of objects");
    std::vector<ConfigReader> readers;
    for (size_t i = 0; i < value.size(); ++i) {
        const std::string at = std::string(name) + "[" + std::to_string(i) + "]";
        if (!value[i].is_object()) Fail(at, "expected an object");
        readers.emplace_back(*m_file, value[i], Path(at));
    }
    return readers;
}

void ConfigReader::Finish() const {
    for (const auto& [key, value] : m_object->items()) {
        bool known = false;
        for (const std::string& read : m_read) known = known || read == key;
        if (!known) Fail(key, "unknown field");
    }
}

} // namespace Brindo
