/*
 * Follows a system locale from text to the answer the game reads. ParseLocaleTag splits a name
 * into language and country, ChooseSystemLocale matches such tags or environment values against
 * the built-in cultures, and SystemLocale reports the choice or a fallback. The environment is
 * passed in as a function, so the process's own variables play no part.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/services/SystemLocale.h"

using namespace Platform;

namespace {

// An empty culture name leaves a trailing slash, as in "French/", which keeps a known language
// without a culture distinct from "none".
std::string Describe(const std::optional<SystemLocaleChoice>& choice) {
    return choice ? choice->language + "/" + choice->cultureName : "none";
}

} // namespace

// Case is normalised ("ES_mx" gives es/MX) and anything from a dot on is dropped. A missing
// country still yields a tag, while "C", "POSIX" and non-letters yield none.
TEST(SystemLocale, ParsesTheWaysSystemsNameLocales) {
    const struct {
        const char* text;
        const char* expected; // "language/COUNTRY", or "none"
    } cases[] = {
        {"fr_FR.UTF-8", "fr/FR"}, {"de_CH.utf8@euro", "de/CH"}, {"pt-BR", "pt/BR"}, {"en", "en/"},
        {"ES_mx", "es/MX"},       {"C", "none"},                {"POSIX", "none"}, {"C.UTF-8", "none"},
        {"", "none"},             {"12_34", "none"},            {"de_", "de/"},
    };
    for (const auto& c : cases) {
        const auto tag = ParseLocaleTag(c.text);
        EXPECT_EQ(tag ? tag->language + "/" + tag->country : "none", c.expected) << c.text;
    }
}

TEST(SystemLocale, PreferredLocalesFirstThenTheEnvironment) {
    // Expectations depend on this real list: "de" with "BE" gives "German/" because no such
    // culture is matched, and "sr" is passed over as unknown.
    const auto& cultures = Locale::BuiltInCultures();
    const struct {
        std::vector<LocaleTag> preferred;
        std::map<std::string, std::string> environment;
        const char* expected;
    } cases[] = {
        // The first preferred locale with a known language wins; the country picks the culture.
        {{{"de", "CH"}, {"en", "US"}}, {{"LANG", "fr_FR.UTF-8"}}, "German/de-CH"},
        {{{"sr", "RS"}, {"es", "MX"}}, {}, "Spanish/es-MX"},
        {{{"fr", ""}}, {}, "French/"},
        {{{"de", "BE"}}, {}, "German/"},
        {{{"nb", "NO"}}, {}, "Norwegian/nb-NO"},
        {{{"zh", "TW"}}, {}, "Chinese/zh-TW"},
        // Nothing from the list: LC_ALL, then LC_NUMERIC, then LANG; the first one set decides.
        {{}, {{"LC_ALL", "it_IT.UTF-8"}, {"LC_NUMERIC", "de_DE"}, {"LANG", "fr_FR"}}, "Italian/it-IT"},
        {{{"xx", ""}}, {{"LC_NUMERIC", "de_DE"}, {"LANG", "fr_FR"}}, "German/de-DE"},
        {{}, {{"LC_ALL", ""}, {"LANG", "pt_BR.UTF-8"}}, "Portuguese/pt-BR"},
        {{}, {{"LC_ALL", "C"}, {"LANG", "fr_FR"}}, "none"},
        {{}, {{"LANG", "C.UTF-8"}}, "none"},
        {{}, {{"LANG", "sr_RS"}}, "none"},
        {{}, {}, "none"},
    };
    for (const auto& c : cases) {
        const auto choice = ChooseSystemLocale(
            c.preferred,
            [&](const char* name) -> const char* {
                // Answers like getenv: null for an unset variable, an empty string for one set to
                // nothing. The cases expect an empty LC_ALL to be passed over, whereas "C" settles
                // on none even with LANG set. The pointer stays valid because the map belongs to
                // the case table.
                const auto it = c.environment.find(name);
                return it == c.environment.end() ? nullptr : it->second.c_str();
            },
            cultures);
        EXPECT_EQ(Describe(choice), c.expected) << c.expected;
    }
}

TEST(SystemLocale, UnknownSystemsReadAsEnglish) {
    // Without a choice the language falls back to English, but the culture name stays empty, so
    // callers can tell it from a detected one.
    const SystemLocale unknown(std::nullopt);
    EXPECT_EQ(unknown.systemLanguage(), "English");
    EXPECT_EQ(unknown.systemCultureName(), "");
    const SystemLocale swiss(SystemLocaleChoice{"German", "de-CH"});
    EXPECT_EQ(swiss.systemLanguage(), "German");
    EXPECT_EQ(swiss.systemCultureName(), "de-CH");
}
