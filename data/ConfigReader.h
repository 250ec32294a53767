#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/math/Color.h"

namespace Brindo {

// Reads the members of one JSON object of an authored file. Every member is required;
// a missing, mistyped, out-of-range or unknown member throws a ConfigError naming the
// file and the member's path (for instance "ui.firstChestItemIndex").
class ConfigReader {
public:
    // Reads and parses the file; its root must be an object.
    static nlohmann::json ParseFile(const std::string& path);

    ConfigReader(const std::string& file, const nlohmann::json& object, std::string path = "");

    void Read(std::string_view name, int32_t& out);
    void Read(std::string_view name, uint64_t& out);
    void Read(std::string_view name, float& out);
    void Read(std::string_view name, bool& out);
    void Read(std::string_view name, std::string& out);
    void Read(std::string_view name, std::vector<int32_t>& out);
    void Read(std::string_view name, std::vector<std::string>& out);
    // A colour as [r, g, b] or [r, g, b, a], each 0 to 1, or as "#RRGGBB" / "#RRGGBBAA".
    void Read(std::string_view name, Platform::Color& out);

    // An enumeration authored by name; parse returns nullopt for an unknown name.
    template <class E, class Parse>
    void ReadEnum(std::string_view name, E& out, Parse parse) {
        const std::string text = String(name);
        const std::optional<E> value = parse(text);
        if (!value) Fail(name, "unknown value \"" + text + "\"");
        out = *value;
    }

    ConfigReader Object(std::string_view name);
    std::vector<ConfigReader> ObjectArray(std::string_view name);

    // Throws for a member that no Read asked for.
    void Finish() const;

    [[noreturn]] void Fail(std::string_view name, const std::string& problem) const;
    std::string Path(std::string_view name) const;
    const std::string& file() const { return *m_file; }

private:
    const nlohmann::json& Member(std::string_view name);
    std::string String(std::string_view name);

    const std::string* m_file;
    const nlohmann::json* m_object;
    std::string m_path;
    std::vector<std::string> m_read;
};

} // namespace Brindo
