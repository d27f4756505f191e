#pragma once
#include <SDL.h>

#include <memory>

// SDL objects held by owners that free them: no SDL_Free... or SDL_Destroy... by hand.
namespace tn {

struct SdlFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};

using SurfacePtr = std::unique_ptr<SDL_Surface, SdlFree>;
using TexturePtr = std::unique_ptr<SDL_Texture, SdlFree>;
using RendererPtr = std::unique_ptr<SDL_Renderer, SdlFree>;
using WindowPtr = std::unique_ptr<SDL_Window, SdlFree>;

}  // namespace tn
