#pragma once
#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string>

#include "platform/sdl/picture_disk_cache.h"
#include "platform/sdl/sdl_owners.h"

// One picture made into pixels at one size, on any thread: an SVG rasterised (or read back from
// the disk cache, and kept there when rasterised), a PNG decoded.
namespace tn {

// A picture's file as the texture cache reads it once.
struct PictureSource {
    bool svg = false;
    std::optional<SDL_Color> flat;
    uint64_t hash = 0;  // of the bytes: an SVG's name on disk
    std::string bytes;  // the file, kept for SVGs to rasterise at other sizes
    std::string error;  // why it cannot be drawn; empty when it can
    bool reported = false;
};

// The size a picture is made at.
struct RasterSize {
    int step;           // the texture cache's key: the size step of the longer side
    int side;           // the longer side rasterised (at most the step)
    int top;            // the longer side at the top of the step, within the budget
    int width, height;  // `side` on the longer; 0 on the other keeps the aspect
    int other = 0;      // the shorter side, as drawn (0: unknown)
};

struct Raster {
    SurfacePtr surface;
    std::string error;
    bool opaque = false;
    int width = 0, height = 0;  // the part of the surface that makes the texture
};

// `src` (the picture `file`) at `size`, or no surface and `error` saying why. Reads only `src`
// (and the disk cache, when given).
Raster rasterise(const std::string& file, const PictureSource& src, RasterSize size,
                 PictureDiskCache* disk = nullptr);

}  // namespace tn
