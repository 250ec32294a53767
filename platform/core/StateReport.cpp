/*
 * Keeps a list of named callbacks and calls them in order of registration to build one JSON
 * object. Values are made at the moment of Collect, so a provider must be unregistered before
 * anything it captured goes away.
 */
#include "platform/core/StateReport.h"

#include <vector>

namespace Platform {
namespace {
std::vector<std::pair<std::string, std::function<nlohmann::json()>>>& Providers() {
    static std::vector<std::pair<std::string, std::function<nlohmann::json()>>> providers;
    return providers;
}
} // namespace

void StateReport::Register(std::string field, std::function<nlohmann::json()> provider) {
    for (auto& p : Providers())
        if (p.first == field) {
            p.second = std::move(provider);
            return;
        }
    Providers().emplace_back(std::move(field), std::move(provider));
}

void StateReport::Unregister(const std::string& field) {
    std::erase_if(Providers(), [&](const auto& p) { return p.first == field; });
}

nlohmann::json StateReport::Collect() {
    // Starts as an object so that no providers gives {} and not null.
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [field, provider] : Providers()) out[field] = provider();
    return out;
}

} // namespace Platform
