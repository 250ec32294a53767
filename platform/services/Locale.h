#pragma once
#include <string>
#include <vector>

#include "platform/services/CultureInfo.h"

namespace Platform {

// The device's language and the platform's list of specific cultures.
class Locale {
public:
    virtual ~Locale() = default;
    // The language's English name in one word, as "French", "German", "English".
    virtual std::string systemLanguage() const = 0;
    // The specific culture the system names ("de-CH"), when it is one of specificCultures();
    // empty when only the language is known.
    virtual std::string systemCultureName() const { return {}; }
    // Specific cultures, always in the same order.
    virtual const std::vector<CultureInfo>& specificCultures() const = 0;

    // The built-in list of specific cultures, ordered by name.
    static const std::vector<CultureInfo>& BuiltInCultures();
};

} // namespace Platform
