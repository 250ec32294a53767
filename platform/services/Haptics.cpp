/*
 * Gives each haptic pattern its enumerator's name, as literal text that stays valid for the whole
 * program.
 */
#include "platform/services/Haptics.h"

namespace Platform {

std::string_view ToString(HapticPattern pattern) {
    switch (pattern) {
    case HapticPattern::Selection: return "Selection";
    case HapticPattern::Success: return "Success";
    case HapticPattern::Warning: return "Warning";
    case HapticPattern::Failure: return "Failure";
    case HapticPattern::LightImpact: return "LightImpact";
    case HapticPattern::MediumImpact: return "MediumImpact";
    case HapticPattern::HeavyImpact: return "HeavyImpact";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "?";
}

} // namespace Platform
