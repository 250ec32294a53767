#pragma once
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace Platform {

// Observable state written by the runner's --state-json: each subsystem adds a field.
class StateReport {
public:
    static void Register(std::string field, std::function<nlohmann::json()> provider);
    static void Unregister(const std::string& field);
    static nlohmann::json Collect();
};

} // namespace Platform
