#pragma once
#include "platform/services/Locale.h"

namespace Platform {

// A settable system language over the built-in culture list.
class HeadlessLocale : public Locale {
public:
    std::string systemLanguage() const override { return language; }
    const std::vector<CultureInfo>& specificCultures() const override { return BuiltInCultures(); }

    std::string language = "English";
};

} // namespace Platform
