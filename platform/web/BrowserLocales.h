#pragma once
#include <vector>

#include "platform/services/SystemLocale.h"

namespace Platform {

// The languages the browser prefers (navigator.languages), most preferred first.
std::vector<LocaleTag> BrowserLocales();

} // namespace Platform
