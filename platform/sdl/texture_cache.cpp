#include "platform/sdl/texture_cache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"

namespace tn {
namespace {

bool endsWithSvg(const std::string& file) {
    if (file.size() < 4) return false;
    std::string ext = file.substr(file.size() - 4);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return ext == ".svg";
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}

TextureCache::~TextureCache() {
    clear();
}

int TextureCache::sizeStep(float pixels) {
    // Steps of 2^(k/4), from 8 (k = 12) to 4096 (k = 48), rounded up to whole pixels.
    for (int k = 12; k < 48; ++k) {
        int step = static_cast<int>(std::ceil(std::exp2(k / 4.0)));
        if (pixels <= step) return step;
    }
    return 4096;
}

TextureCache::Source& TextureCache::source(const std::string& file) {
    auto it = sources_.find(file);
    if (it != sources_.end()) return it->second;
    Source& src = sources_[file];
    src.svg = endsWithSvg(file);
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    if (in) bytes << in.rdbuf();
    if (!in || bytes.str().empty())
        src.error = file + ": cannot read the picture";
    else
        src.bytes = bytes.str();
    return src;
}

SDL_Texture* TextureCache::make(const std::string& file, Source& src, int width, int height) {
    SDL_RWops* rw = SDL_RWFromConstMem(src.bytes.data(), static_cast<int>(src.bytes.size()));
    SDL_Surface* surface = src.svg ? IMG_LoadSizedSVG_RW(rw, width, height) : IMG_Load_RW(rw, 0);
    SDL_RWclose(rw);
    if (!surface || surface->w <= 0 || surface->h <= 0) {
        src.error = file + ": not a picture that can be drawn (" + IMG_GetError() + ")";
        if (surface) SDL_FreeSurface(surface);
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (!texture) {
        src.error = file + ": cannot make a texture (" + SDL_GetError() + ")";
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    if (!src.svg) src.bytes.clear();  // decoded once for good
    return texture;
}

SDL_Texture* TextureCache::get(const Sprite& sprite, float pixelWidth, float pixelHeight) {
    SDL_Texture* texture = find(sprite, pixelWidth, pixelHeight);
    if (Source& src = source(sprite.file); !texture && !src.reported) {
        Log::line("render: " + src.error);
        src.reported = true;
    }
    return texture;
}

SDL_Texture* TextureCache::find(const Sprite& sprite, float pixelWidth, float pixelHeight) {
    Source& src = source(sprite.file);
    int step = src.svg ? sizeStep(std::max(pixelWidth, pixelHeight)) : 0;
    auto key = std::make_pair(sprite.file, step);
    if (auto it = textures_.find(key); it != textures_.end()) return it->second;

    SDL_Texture* texture = nullptr;
    if (src.error.empty()) {
        bool wide = pixelWidth >= pixelHeight;  // the longer side gets the step, the other follows
        texture = make(sprite.file, src, wide ? step : 0, wide ? 0 : step);
    }
    if (!texture) return nullptr;
    textures_.emplace(std::move(key), texture);
    return texture;
}

bool TextureCache::preload(const std::vector<SpriteRef>& sprites, float pixelsPerUnit,
                           std::string& error) {
    for (const SpriteRef& s : sprites) {
        if (find(*s, s->size.x * pixelsPerUnit, s->size.y * pixelsPerUnit)) continue;
        error = source(s->file).error;
        return false;
    }
    return true;
}

void TextureCache::setDensity(float density) {
    if (density == density_) return;
    density_ = density;
    clear();
}

void TextureCache::clear() {
    for (auto& [key, texture] : textures_) SDL_DestroyTexture(texture);
    textures_.clear();
}

}  // namespace tn
