#pragma once
#include <vector>

#include "platform/services/SystemLocale.h"

namespace Platform {

// The player's preferred locales as SDL reports them, most preferred first; empty when
// the system tells nothing. Needs no window.
std::vector<LocaleTag> PreferredLocales();

} // namespace Platform
