#pragma once
#include <stdexcept>
#include <string>

namespace Brindo {

// A configuration or catalogue file that is missing or holds a bad value. what() reads
// "<file>: <field>: <problem>" (the field part is left out when the whole file is at fault).
class ConfigError : public std::runtime_error {
public:
    ConfigError(std::string file, std::string field, const std::string& problem)
        : std::runtime_error(Compose(file, field, problem)), m_file(std::move(file)), m_field(std::move(field)) {}

    const std::string& file() const { return m_file; }
    const std::string& field() const { return m_field; }

private:
    static std::string Compose(const std::string& file, const std::string& field, const std::string& problem) {
        return field.empty() ? file + ": " + problem : file + ": " + field + ": " + problem;
    }
    std::string m_file;
    std::string m_field;
};

} // namespace Brindo
