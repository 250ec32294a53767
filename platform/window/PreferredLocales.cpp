/*
 * Walks SDL's list, which ends at an entry without a language, and gives a missing country as an
 * empty string.
 */
#include "platform/window/PreferredLocales.h"

#include <SDL.h>

namespace Platform {

std::vector<LocaleTag> PreferredLocales() {
    std::vector<LocaleTag> tags;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return tags;
    for (const SDL_Locale* l = locales; l->language; ++l)
        tags.push_back(LocaleTag{l->language, l->country ? l->country : ""});
    SDL_free(locales);
    return tags;
}

} // namespace Platform
