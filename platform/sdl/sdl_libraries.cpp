#include "platform/sdl/sdl_libraries.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/sdl/pixel_memory.h"

namespace tn {

SdlLibraries::SdlLibraries(uint32_t subsystems) : subsystems_(subsystems) {
    PixelMemory::install();  // before SDL starts a thread
    // On a phone: the back key is the game's, and the screen stays landscape (SDL's activity
    // would otherwise let a resizable window turn with the device).
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, kOrientations);
    if (SDL_InitSubSystem(subsystems) != 0) {
        error_ = std::string("SDL: ") + SDL_GetError();
        return;
    }
    sdl_ = true;
    if (TTF_Init() != 0) {
        error_ = std::string("SDL_ttf: ") + TTF_GetError();
        return;
    }
    ttf_ = true;
}

SdlLibraries::~SdlLibraries() {
    if (ttf_) TTF_Quit();
    if (sdl_) SDL_QuitSubSystem(subsystems_);
}

}  // namespace tn
