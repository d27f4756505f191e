/*
 * Joins each entry of SDL's locale list, which ends at a null language, into one string; without a
 * list the result is empty.
 */
#include "platform/sdl/device_languages.h"

#include <SDL.h>

namespace tn {

std::vector<std::string> deviceLanguages() {
    std::vector<std::string> out;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return out;
    for (const SDL_Locale* l = locales; l->language; ++l)
        out.push_back(std::string(l->language) + (l->country ? std::string("-") + l->country : ""));
    SDL_free(locales);
    return out;
}

}  // namespace tn
