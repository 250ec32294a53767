/*
 * Turns the browser's language list into locale tags, keeping its order and skipping entries that
 * don't parse.
 */
#include "platform/web/BrowserLocales.h"

#include <emscripten.h>

#include <cstdlib>
#include <string_view>

namespace Platform {
namespace {

// The tags joined by commas, in memory the caller frees.
EM_JS(char*, sb_browser_languages, (), {
    const list = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || ""];
    return allocateUTF8(list.join(","));
});

} // namespace

std::vector<LocaleTag> BrowserLocales() {
    std::vector<LocaleTag> tags;
    char* joined = sb_browser_languages();
    if (!joined) return tags;
    std::string_view rest(joined);
    while (!rest.empty()) {
        // For "en-US,de" the comma is at 5, giving "en-US" and then "de"; with no comma left,
        // substr takes the remainder and the loop ends.
        const size_t comma = rest.find(',');
        if (auto tag = ParseLocaleTag(rest.substr(0, comma))) tags.push_back(*tag);
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    }
    // Freed only now, because `rest` points into this memory.
    std::free(joined);
    return tags;
}

} // namespace Platform
