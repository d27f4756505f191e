/*
 * Counts the frames passed to drawn() and, for those due, copies the renderer's pixels into an RGB
 * surface and saves it as a numbered PNG.
 */
#include "platform/sdl/frame_recorder.h"

#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/sdl/sdl_owners.h"

namespace tn {

FrameRecorder::FrameRecorder(std::string folder, int every)
    : folder_(std::move(folder)), every_(every < 1 ? 1 : every) {
    std::error_code ignored;  // a folder that cannot be made fails the first frame's write
    std::filesystem::create_directories(folder_, ignored);
}

bool FrameRecorder::drawn(SDL_Renderer* renderer) {
    // With every_ at 3, the counts 0, 3 and 6 are kept: the first, fourth and seventh frames. The
    // constructor's floor of 1 prevents a division by zero.
    if (presented_++ % every_ != 0) return true;
    int w = 0, h = 0;
    // An output without a size is skipped, not failed, and uses up no file number.
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) return true;
    SurfacePtr frame(SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24));
    if (!frame) {
        error_ = std::string("recording: ") + SDL_GetError();
        return false;
    }
    // The whole output: no clip, no viewport.
    SDL_Rect clip{};
    SDL_RenderGetClipRect(renderer, &clip);
    SDL_RenderSetClipRect(renderer, nullptr);
    const bool read = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, frame->pixels,
                                           frame->pitch) == 0;
    // SDL reports an empty rectangle when clipping is off; set back as it is, it would clip
    // everything away.
    SDL_RenderSetClipRect(renderer, SDL_RectEmpty(&clip) ? nullptr : &clip);
    char name[32];
    std::snprintf(name, sizeof name, "/frame_%05ld.png", ++kept_);
    const std::string file = folder_ + name;
    if (!read || IMG_SavePNG(frame.get(), file.c_str()) != 0) {
        error_ = "recording: " + file + ": " + SDL_GetError();
        return false;
    }
    return true;
}

}  // namespace tn
