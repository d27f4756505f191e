#pragma once
#include <SDL.h>

#include <string_view>

namespace tn {

// SDL's CPU renderer: it draws into pixels in memory (a window's stay from one frame to the
// next), its textures are in memory too, and it scales a copy through a temporary the size of
// what it draws.
inline bool isCpuRenderer(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && info.name &&
           std::string_view(info.name) == "software";
}

}  // namespace tn
