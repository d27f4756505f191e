#include "platform/sdl/picture_raster.h"

#include <SDL_image.h>

namespace tn {
namespace {

// Whether every pixel of the top left `w` x `h` of an RGBA32 surface is opaque (false for any
// other format).
bool isOpaque(const SDL_Surface* s, int w, int h) {
    if (s->format->format != SDL_PIXELFORMAT_RGBA32) return false;
    for (int y = 0; y < h; ++y) {
        const Uint8* row = static_cast<const Uint8*>(s->pixels) + size_t(y) * s->pitch;
        for (int x = 0; x < w; ++x)
            if (row[x * 4 + 3] != 255) return false;
    }
    return true;
}

}  // namespace

Raster rasterise(const std::string& file, const PictureSource& src, RasterSize size,
                 PictureDiskCache* disk) {
    SurfacePtr surface;
    if (src.svg && disk) surface = disk->load(src.hash, size.width, size.height);
    bool kept = surface != nullptr;
    if (!kept) {
        SDL_RWops* rw = SDL_RWFromConstMem(src.bytes.data(), static_cast<int>(src.bytes.size()));
        surface.reset(src.svg ? IMG_LoadSizedSVG_RW(rw, size.width, size.height)
                              : IMG_Load_RW(rw, 0));
        SDL_RWclose(rw);
    }
    if (!surface || surface->w <= 0 || surface->h <= 0)
        return {nullptr, file + ": not a picture that can be drawn (" + IMG_GetError() + ")"};
    if (src.svg && disk && !kept) disk->store(src.hash, size.width, size.height, surface.get());
    // The rasteriser rounds its sides up: a picture one pixel longer than drawn on its shorter
    // side (1200 x 801 for 1200 x 800) loses that last, mostly see-through row, so that it is
    // copied pixel for pixel, and opaque when the rest is.
    int w = surface->w, h = surface->h;
    if (src.svg && size.other > 0) {
        if (size.width && h == size.other + 1) --h;
        if (size.height && w == size.other + 1) --w;
    }
    bool opaque = isOpaque(surface.get(), w, h);
    return {std::move(surface), {}, opaque, w, h};
}

}  // namespace tn
