/*
 * Works out the player's language and culture from a list of preferred locales or, failing that,
 * from the locale environment variables. Text from the environment is parsed into a tag, and tags
 * from either source are matched against the given culture list. The resulting choice, or none, is
 * what SystemLocale is built from.
 */
#include "platform/services/SystemLocale.h"

#include <cctype>

namespace Platform {
namespace {

// Must be an English language name, the same form that Match cuts out of a culture's English name.
constexpr const char* kDefaultLanguage = "English";
// The locale variables that decide how numbers are written, strongest first.
constexpr const char* kNumericVariables[] = {"LC_ALL", "LC_NUMERIC", "LANG"};

// The cast matters: std::tolower is undefined for negative values other than EOF, which a plain
// char can hold.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string Upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = char(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// Empty text is not letters, so a tag such as "_FR" with no language is refused.
bool IsLetters(std::string_view text) {
    for (char c : text)
        if (!std::isalpha(static_cast<unsigned char>(c))) return false;
    return !text.empty();
}

// The choice for one tag: the language of the first culture of that language ("French"
// from "French (Canada)"), and the culture of that exact country when it is listed.
std::optional<SystemLocaleChoice> Match(const LocaleTag& tag, const std::vector<CultureInfo>& cultures) {
    // With no country this ends in a bare "-", which is why the comparison below first checks that
    // the country is there.
    const std::string exact = tag.language + "-" + tag.country;
    const CultureInfo* first = nullptr;
    const CultureInfo* same = nullptr;
    for (const CultureInfo& culture : cultures) {
        const std::string_view name = culture.name;
        // The name must be longer than the language and have '-' right after it, so "fr" matches
        // "fr-FR" but not a name starting with "fra". The size test comes first to keep the index
        // in range.
        if (name.size() <= tag.language.size() || name.substr(0, tag.language.size()) != tag.language ||
            name[tag.language.size()] != '-')
            continue;
        if (!first) first = &culture;
        if (!tag.country.empty() && name == exact) same = &culture;
    }
    if (!first) return std::nullopt;
    const std::string& english = first->englishName;
    SystemLocaleChoice choice;
    // Cuts at the first space or bracket; a name with neither is taken whole.
    choice.language = english.substr(0, english.find_first_of(" ("));
    if (same) choice.cultureName = same->name;
    return choice;
}

} // namespace

std::optional<LocaleTag> ParseLocaleTag(std::string_view text) {
    // language[_territory][.codeset][@modifier]; BCP 47 writes '-' for '_'.
    text = text.substr(0, text.find_first_of(".@"));
    // Tested after the suffix is cut, so "C.UTF-8" counts as "C".
    if (text.empty() || text == "C" || text == "POSIX") return std::nullopt;
    const size_t split = text.find_first_of("_-");
    const std::string_view language = text.substr(0, split);
    const std::string_view country = split == std::string_view::npos ? std::string_view() : text.substr(split + 1);
    // Only one separator is accepted: in "zh-Hans-CN" the country part would be "Hans-CN", whose
    // '-' is no letter, so the result is nothing.
    if (!IsLetters(language) || (!country.empty() && !IsLetters(country))) return std::nullopt;
    return LocaleTag{Lower(language), Upper(country)};
}

std::optional<SystemLocaleChoice> ChooseSystemLocale(const std::vector<LocaleTag>& preferred,
                                                     const EnvironmentReader& environment,
                                                     const std::vector<CultureInfo>& cultures) {
    // Callers may pass tags in any case, while Match compares exactly, so they are brought to the
    // "fr" and "FR" forms first.
    for (const LocaleTag& tag : preferred)
        if (auto choice = Match(LocaleTag{Lower(tag.language), Upper(tag.country)}, cultures)) return choice;
    if (!environment) return std::nullopt;
    // As the C library reads them: the first variable set decides, "C" included.
    for (const char* variable : kNumericVariables) {
        const char* value = environment(variable);
        // A variable set to empty text counts as not set.
        if (!value || !*value) continue;
        const auto tag = ParseLocaleTag(value);
        // Returns even without a match: with LC_ALL=C and LANG=fr_FR the answer is nothing, not
        // French.
        return tag ? Match(*tag, cultures) : std::nullopt;
    }
    return std::nullopt;
}

SystemLocale::SystemLocale(std::optional<SystemLocaleChoice> choice)
    : m_choice(choice.value_or(SystemLocaleChoice{kDefaultLanguage, {}})) {}

} // namespace Platform
