#pragma once
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "data/NumberRange.h"
#include "platform/math/Color.h"

namespace Brindo {

// Reads the members of one JSON object of an authored or saved file: Read for a required
// member, Optional for one that may be absent (the target then keeps its value, its
// default). A missing, mistyped, out-of-range or unknown member throws a ConfigError
// naming the file and the member's path (for instance "ui.firstChestItemIndex" or
// "roads[2].points[0]").
//
// Values read: bool, whole numbers of any integer type (a value the type can't hold is
// refused), float, std::string, Platform::Color, glm::vec3, and std::vector or std::optional
// of these.
// A NumberRange bounds every number of the value (each element, each coordinate).
class ConfigReader {
public:
    // Reads and parses the file; its root must be an object.
    static nlohmann::json ParseFile(const std::string& path);
    // Parses a file's text; `file` names it in messages. The root must be an object.
    static nlohmann::json ParseText(const std::string& file, std::string_view text);

    // `value` is an object, or any value for the reader of a list entry (see Items).
    ConfigReader(const std::string& file, const nlohmann::json& value, std::string path = "");

    // Numbers beyond ±limit are refused here and in the readers made from this one.
    void numberLimit(double limit) { m_numberLimit = limit; }

    template <class T>
    void Read(std::string_view name, T& out, const NumberRange& range = {}) {
        Convert(Member(name), Path(name), out, range);
    }
    // True when the member is present (and then read).
    template <class T>
    bool Optional(std::string_view name, T& out, const NumberRange& range = {}) {
        const nlohmann::json* value = Find(name);
        if (value) Convert(*value, Path(name), out, range);
        return value != nullptr;
    }
    // The value this reader holds, for list entries that are not objects.
    template <class T>
    void ReadValue(T& out, const NumberRange& range = {}) const {
        Convert(*m_value, m_path, out, range);
    }

    // An enumeration authored by name. `names` is either a parse function (returning
    // nullopt for an unknown name) or a list of {name, value} pairs, which the message
    // for an unknown name lists.
    template <class E, class Names>
    void ReadEnum(std::string_view name, E& out, const Names& names) {
        ConvertEnum(Member(name), Path(name), out, names);
    }
    template <class E, class Names>
    bool OptionalEnum(std::string_view name, E& out, const Names& names) {
        const nlohmann::json* value = Find(name);
        if (value) ConvertEnum(*value, Path(name), out, names);
        return value != nullptr;
    }

    ConfigReader Object(std::string_view name);
    std::optional<ConfigReader> OptionalObject(std::string_view name);
    std::vector<ConfigReader> ObjectArray(std::string_view name);
    // None when the member is absent.
    std::vector<ConfigReader> OptionalObjectArray(std::string_view name);
    // The entries of a list, objects or not (isObject tells).
    std::vector<ConfigReader> Items(std::string_view name);

    bool Has(std::string_view name);
    bool isObject() const { return m_value->is_object(); }

    // Throws for a member that no read asked for.
    void Finish() const;

    [[noreturn]] void Fail(std::string_view name, const std::string& problem) const;
    // A problem with this object as a whole.
    [[noreturn]] void Fail(const std::string& problem) const;
    std::string Path(std::string_view name) const;
    const std::string& path() const { return m_path; }
    const std::string& file() const { return *m_file; }

private:
    const nlohmann::json& Member(std::string_view name);
    const nlohmann::json* Find(std::string_view name);
    const nlohmann::json& AsObject() const;
    ConfigReader Child(const nlohmann::json& value, std::string path) const;
    [[noreturn]] void FailAt(const std::string& path, const std::string& problem) const;
    void CheckNumber(double value, const std::string& path, const NumberRange& range) const;
    std::string Text(const nlohmann::json& value, const std::string& path) const;
    [[noreturn]] void FailChoice(const std::string& path, const std::string& text,
                                 const std::vector<std::string_view>& choices) const;

    void Convert(const nlohmann::json& value, const std::string& path, bool& out, const NumberRange&) const;
    void Convert(const nlohmann::json& value, const std::string& path, float& out, const NumberRange& range) const;
    void Convert(const nlohmann::json& value, const std::string& path, std::string& out, const NumberRange&) const;
    void Convert(const nlohmann::json& value, const std::string& path, Platform::Color& out, const NumberRange&) const;
    void Convert(const nlohmann::json& value, const std::string& path, glm::vec3& out, const NumberRange& range) const;

    template <class T>
        requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
    void Convert(const nlohmann::json& value, const std::string& path, T& out, const NumberRange& range) const {
        using Limits = std::numeric_limits<T>;
        if (!value.is_number_integer()) FailAt(path, "expected a whole number");
        bool fits = false;
        if (value.is_number_unsigned()) {
            const uint64_t v = value.get<uint64_t>();
            fits = v <= uint64_t(Limits::max());
        } else {
            const int64_t v = value.get<int64_t>();
            fits = v >= int64_t(Limits::min()) && (v <= 0 || uint64_t(v) <= uint64_t(Limits::max()));
        }
        if (!fits)
            FailAt(path, "out of range (" + std::to_string(Limits::min()) + " to " + std::to_string(Limits::max()) +
                             ")");
        const T v = value.is_number_unsigned() ? T(value.get<uint64_t>()) : T(value.get<int64_t>());
        CheckNumber(double(v), path, range);
        out = v;
    }

    template <class T>
    void Convert(const nlohmann::json& value, const std::string& path, std::vector<T>& out,
                 const NumberRange& range) const {
        if (!value.is_array()) FailAt(path, "expected a list");
        std::vector<T> items;
        items.reserve(value.size());
        for (size_t i = 0; i < value.size(); ++i) {
            T item{};
            Convert(value[i], path + "[" + std::to_string(i) + "]", item, range);
            items.push_back(std::move(item));
        }
        out = std::move(items);
    }

    template <class T>
    void Convert(const nlohmann::json& value, const std::string& path, std::optional<T>& out,
                 const NumberRange& range) const {
        T item{};
        Convert(value, path, item, range);
        out = std::move(item);
    }

    template <class E, class Names>
    void ConvertEnum(const nlohmann::json& value, const std::string& path, E& out, const Names& names) const {
        const std::string text = Text(value, path);
        if constexpr (std::is_invocable_v<const Names&, std::string_view>) {
            const std::optional<E> parsed = names(text);
            if (!parsed) FailAt(path, "unknown value \"" + text + "\"");
            out = *parsed;
        } else {
            std::vector<std::string_view> choices;
            for (const auto& [choice, choiceValue] : names) {
                if (choice == text) {
                    out = choiceValue;
                    return;
                }
                choices.push_back(choice);
            }
            FailChoice(path, text, choices);
        }
    }

    const std::string* m_file;
    const nlohmann::json* m_value;
    std::string m_path;
    std::vector<std::string> m_read;
    double m_numberLimit = std::numeric_limits<double>::max();
};

} // namespace Brindo
