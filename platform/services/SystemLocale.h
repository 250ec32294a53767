#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/Locale.h"

namespace Platform {

// A locale as systems name it: an ISO 639 language code ("fr") and, when known, an
// ISO 3166 country code ("FR").
struct LocaleTag {
    std::string language;
    std::string country;
};

// "fr_FR.UTF-8@euro", "pt-BR", "de": nothing for an empty text, "C" and "POSIX".
std::optional<LocaleTag> ParseLocaleTag(std::string_view text);

// What the player's system says: the language's English name ("French") and, when the
// country is known and listed, the specific culture's name ("fr-FR").
struct SystemLocaleChoice {
    std::string language;
    std::string cultureName;
};

// Reads the environment variable of that name; nullptr when it is not set.
using EnvironmentReader = std::function<const char*(const char*)>;

// The first of the preferred locales whose language has a culture in `cultures`; else the
// first of the environment variables LC_ALL, LC_NUMERIC and LANG that is set, when its
// language has one. Nothing otherwise.
std::optional<SystemLocaleChoice> ChooseSystemLocale(const std::vector<LocaleTag>& preferred,
                                                     const EnvironmentReader& environment,
                                                     const std::vector<CultureInfo>& cultures);

// The player's language and culture over the built-in culture list; English when the
// system named nothing we know.
class SystemLocale : public Locale {
public:
    explicit SystemLocale(std::optional<SystemLocaleChoice> choice);
    std::string systemLanguage() const override { return m_choice.language; }
    std::string systemCultureName() const override { return m_choice.cultureName; }
    const std::vector<CultureInfo>& specificCultures() const override { return BuiltInCultures(); }

private:
    SystemLocaleChoice m_choice;
};

} // namespace Platform
