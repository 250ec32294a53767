/*
 * Finds parameters by a linear search over a short fixed list; an unknown name returns false and
 * leaves the record and the caller's value untouched.
 */
#include "platform/services/HeadlessMixerParameters.h"

namespace Platform {

bool HeadlessMixerParameters::SetFloat(std::string_view name, float value) {
    for (auto& [key, current] : m_parameters) {
        if (key == name) {
            current = value;
            // Repeats are recorded too, even when the value stays the same.
            sets.emplace_back(key, value);
            return true;
        }
    }
    return false;
}

bool HeadlessMixerParameters::GetFloat(std::string_view name, float& value) const {
    for (const auto& [key, current] : m_parameters) {
        if (key == name) {
            value = current;
            return true;
        }
    }
    return false;
}

} // namespace Platform
