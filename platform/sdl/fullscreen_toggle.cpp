/*
 * Switches a window between desktop full screen and its former size, which is read before the
 * switch because afterwards the query would give the screen's.
 */
#include "platform/sdl/fullscreen_toggle.h"

#include <SDL.h>

namespace tn {

void FullscreenToggle::toggle(SDL_Window* window) {
    if (!(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN)) {
        SDL_GetWindowSize(window, &windowedWidth_, &windowedHeight_);
        SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
        return;
    }
    SDL_SetWindowFullscreen(window, 0);
    // Both are 0 until toggle() itself has gone full screen, so there may be no size to restore.
    if (windowedWidth_ > 0 && windowedHeight_ > 0)
        SDL_SetWindowSize(window, windowedWidth_, windowedHeight_);
}

}  // namespace tn
