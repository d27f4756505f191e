#include "platform/sdl/texture_cache.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <set>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/content/picture_check.h"
#include "engine/core/log.h"
#include "platform/sdl/cpu_renderer.h"
#include "platform/sdl/flat_picture.h"
#include "platform/sdl/pixel_memory.h"
#include "platform/sdl/svg_part.h"
#include "platform/sdl/texture_eviction.h"

namespace tn {
namespace {

// Hands the pages of freed small blocks back to the system (a picture's pixels go back as they
// are freed, see pixel_memory.h): rasterising a scene's pictures leaves glibc's heap holding
// the many small blocks of their parsed shapes. (Other C libraries give them back themselves.)
void giveBackFreedMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

// A texture of the top left `w` x `h` of an RGBA32 surface, copied in bands of rows; each
// band's pixels are handed back as soon as they are in the texture, so that a large picture is
// not held twice over while it is copied. A CPU renderer's texture is pixels in memory, which
// SDL zeroes when it makes them: it is made for writing, those zeros go back unwritten, and the
// bands are written straight in.
SDL_Texture* copiedInBands(SDL_Renderer* renderer, bool cpu, SDL_Surface* s, int w, int h) {
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, s->format->format,
                          cpu ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, w, h);
    void* pixels = nullptr;
    int pitch = 0;
    if (texture && cpu && SDL_LockTexture(texture, nullptr, &pixels, &pitch) == 0)
        PixelMemory::giveBack(pixels, size_t(h) * pitch);
    int rows = std::max(1, int(PixelMemory::kLarge) / s->pitch);
    for (int y = 0; texture && y < h; y += rows) {
        SDL_Rect band{0, y, w, std::min(rows, h - y)};
        const Uint8* from = static_cast<const Uint8*>(s->pixels) + size_t(y) * s->pitch;
        if (pixels) {
            for (int r = 0; r < band.h; ++r)
                std::memcpy(static_cast<Uint8*>(pixels) + size_t(y + r) * pitch,
                            from + size_t(r) * s->pitch, size_t(w) * 4);
        } else if (SDL_UpdateTexture(texture, &band, from, s->pitch) != 0) {
            SDL_DestroyTexture(texture);
            return nullptr;
        }
        PixelMemory::giveBack(from, size_t(band.h) * s->pitch);
    }
    if (pixels) SDL_UnlockTexture(texture);
    return texture;
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer)
    : renderer_(renderer), cpu_(isCpuRenderer(renderer)) {}

TextureCache::~TextureCache() {
    clear();
    // The workers stop after the picture each is making; the cache's end waits for them, so
    // that none is still inside SDL (or holds its surfaces) once the game shuts it down.
    RasterWorkers::waitForAll();
}

int TextureCache::sizeStep(float pixels) {
    // Steps of 2^(k/4), from 8 (k = 12) to 4096 (k = 48), rounded up to whole pixels.
    for (int k = 12; k < 48; ++k) {
        int step = static_cast<int>(std::ceil(std::exp2(k / 4.0)));
        if (pixels <= step) return step;
    }
    return 4096;
}

std::string TextureCache::pictureOf(const Sprite& sprite) {
    return sprite.part.empty() ? sprite.file : sprite.file + " [" + sprite.part + "]";
}

PictureSource& TextureCache::source(const Sprite& sprite) {
    std::string parted;  // a copy only for a part: this runs for every sprite of every frame
    const std::string& picture = sprite.part.empty() ? sprite.file : (parted = pictureOf(sprite));
    auto it = sources_.find(picture);
    if (it != sources_.end()) return it->second;
    PictureSource& src = sources_[picture];
    src.svg = isSvgFile(sprite.file);
    std::optional<std::string> bytes = sprite.files->read(sprite.file);
    if (!bytes || bytes->empty())
        src.error = picture + ": cannot read the picture";
    else if (sprite.part.empty())
        src.bytes = std::move(*bytes);
    else if (std::optional<std::string> part = svgPart(*bytes, sprite.part))
        src.bytes = std::move(*part);
    else
        src.error = picture + ": a part of a picture needs the viewBox of its <svg>";
    if (src.svg && src.error.empty()) {
        src.flat = flatColour(src.bytes);
        src.hash = PictureDiskCache::hash(src.bytes);
    }
    return src;
}

TexturePtr TextureCache::upload(const std::string& file, PictureSource& src, Raster& decoded) {
    if (!decoded.surface) {
        src.error = decoded.error;
        return nullptr;
    }
    SDL_Surface* made = decoded.surface.get();
    TexturePtr texture(made->format->format == SDL_PIXELFORMAT_RGBA32
                           ? copiedInBands(renderer_, cpu_, made, decoded.width, decoded.height)
                           : SDL_CreateTextureFromSurface(renderer_, made));  // a PNG's own
    decoded.surface.reset();
    if (!texture) {
        src.error = file + ": cannot make a texture (" + SDL_GetError() + ")";
        return nullptr;
    }
    // A picture with no see-through pixel is copied as it is (much cheaper on a CPU renderer).
    SDL_SetTextureBlendMode(texture.get(),
                            decoded.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    if (!src.svg) src.bytes.clear();  // decoded once for good
    return texture;
}

void TextureCache::keep(const Key& key, TexturePtr texture, int side, bool standIn) {
    int w = 0, h = 0;
    SDL_QueryTexture(texture.get(), nullptr, nullptr, &w, &h);
    if (auto it = textures_.find(key); it != textures_.end()) drop(it);
    uint64_t bytes = uint64_t(w) * h * 4;
    made_.push_back(texture.get());
    textures_[key] = {std::move(texture), side, bytes, frame_, frame_, standIn};
    bytes_ += bytes;
    trim();  // a big picture coming in lets go of idle ones at once, not a few frames later
    peakBytes_ = std::max(peakBytes_, bytes_);
}

void TextureCache::drop(std::map<Key, Made>::iterator it) {
    bytes_ -= std::min(bytes_, it->second.bytes);
    textures_.erase(it);
}

int TextureCache::longestSide(int shapes, float aspect) {
    double pixels = double(kRasterBudget) / std::max(shapes, 1);
    double side = std::sqrt(pixels * std::max(aspect, 1.0f));
    return static_cast<int>(std::clamp(side, 8.0, 4096.0));
}

RasterSize TextureCache::sizeFor(const PictureSource& src, const Sprite& sprite, float pixelWidth,
                                 float pixelHeight) {
    float longer = std::max(pixelWidth, pixelHeight), shorter = std::min(pixelWidth, pixelHeight);
    if (!src.svg) return {0, 0, 0, 0, 0};
    float aspect = shorter > 0 ? longer / shorter : 1;
    int most = longestSide(sprite.shapes, aspect);
    int step = std::min(sizeStep(longer), most);
    int side = std::clamp(static_cast<int>(std::ceil(longer)), 8, step);
    bool wide = pixelWidth >= pixelHeight;  // the longer side gets the size, the other follows
    int other =
        longer > 0 ? std::max(1, static_cast<int>(std::lround(side * shorter / longer))) : 0;
    return {step, side, step, wide ? side : 0, wide ? 0 : side, other};
}

SDL_Texture* TextureCache::get(const Sprite& sprite, float pixelWidth, float pixelHeight) {
    SDL_Texture* texture = find(sprite, pixelWidth, pixelHeight);
    if (PictureSource& src = source(sprite); !texture && !src.reported) {
        Log::line("render: " + src.error);
        src.reported = true;
    }
    return texture;
}

const SDL_Color* TextureCache::flat(const Sprite& sprite) {
    const PictureSource& src = source(sprite);
    return src.flat ? &*src.flat : nullptr;
}

TextureCache::Made* TextureCache::nearest(const std::string& file, int step) {
    auto above = textures_.lower_bound({file, step});
    if (above != textures_.end() && above->first.first == file) return &above->second;
    if (above == textures_.begin()) return nullptr;
    auto below = std::prev(above);
    return below->first.first == file ? &below->second : nullptr;
}

SDL_Texture* TextureCache::find(const Sprite& sprite, float pixelWidth, float pixelHeight) {
    PictureSource& src = source(sprite);
    RasterSize size = sizeFor(src, sprite, pixelWidth, pixelHeight);
    Key key(pictureOf(sprite), size.step);
    const std::string& picture = key.first;
    auto it = textures_.find(key);
    if (it != textures_.end()) {
        if (it->second.side >= size.side || it->second.side == 0) {
            it->second.drawn = frame_;
            return it->second.texture.get();
        }
        // Grown past its texture within the step: made once more, at the step's top.
        size.other = static_cast<int>(std::lround(double(size.other) * size.top / size.side));
        size.side = size.top;
        (size.width ? size.width : size.height) = size.top;
    }
    if (!src.error.empty()) return nullptr;
    if (background_) {
        if (Made* near = nearest(picture, size.step)) {
            queue(picture, size, false, false);
            near->drawn = frame_;
            return near->texture.get();
        }
    }
    Raster decoded = rasterise(picture, src, size, disk_.get());
    TexturePtr texture = upload(picture, src, decoded);
    if (!texture) return nullptr;
    SDL_Texture* t = texture.get();
    keep(key, std::move(texture), size.side, false);
    return t;
}

bool TextureCache::check(const std::vector<SpriteRef>& sprites, float pixelsPerUnit, float share,
                         std::vector<std::pair<std::string, RasterSize>>& wanted,
                         std::string& error) {
    std::set<Key> seen;
    for (const SpriteRef& s : sprites) {
        PictureSource& src = source(*s);
        if (!src.error.empty()) {
            error = src.error;
            return false;
        }
        if (src.flat) continue;  // nothing to rasterise
        RasterSize size =
            sizeFor(src, *s, s->size.x * pixelsPerUnit * share, s->size.y * pixelsPerUnit * share);
        Key key(pictureOf(*s), size.step);
        if (textures_.count(key) || queued_.count(key) || !seen.insert(key).second) continue;
        wanted.emplace_back(key.first, size);
    }
    return true;
}

bool TextureCache::preload(const std::vector<SpriteRef>& sprites, float pixelsPerUnit,
                           std::string& error) {
    // Rasterised on all cores, uploaded here.
    std::vector<std::pair<std::string, RasterSize>> wanted;
    if (!check(sprites, pixelsPerUnit, 1, wanted, error)) return false;
    std::vector<Raster> decoded(wanted.size());
    RasterWorkers::onAllCores(wanted.size(), [&](size_t i) {
        decoded[i] =
            rasterise(wanted[i].first, sources_.at(wanted[i].first), wanted[i].second, disk_.get());
    });
    for (size_t i = 0; i < wanted.size(); ++i) {
        const auto& [file, size] = wanted[i];
        if (TexturePtr t = upload(file, sources_.at(file), decoded[i]))
            keep({file, size.step}, std::move(t), size.side, false);
    }
    for (const SpriteRef& s : sprites) {
        if (flat(*s) || find(*s, s->size.x * pixelsPerUnit, s->size.y * pixelsPerUnit)) continue;
        error = source(*s).error;
        return false;
    }
    return true;
}

bool TextureCache::preloadLater(const std::vector<SpriteRef>& soon,
                                const std::vector<SpriteRef>& later, float pixelsPerUnit,
                                std::string& error) {
    stopWorkers();
    background_ = true;
    std::vector<std::pair<std::string, RasterSize>> now, standIns;
    if (!check(soon, pixelsPerUnit, 1, now, error) ||
        !check(later, pixelsPerUnit, 0.25f, standIns, error))
        return false;
    // A picture that does not parse is a content error now, not when it is first shown:
    // parsing is cheap next to rasterising at full size. One kept on disk was drawn from
    // these very bytes before.
    for (const auto* group : {&now, &standIns})
        for (const auto& [file, size] : *group) {
            PictureSource& src = sources_.at(file);
            if (disk_ && src.svg && disk_->has(src.hash, size.width, size.height)) continue;
            Raster probe = rasterise(file, src, {8, 8, 8, src.svg ? 8 : 0, 0});
            if (!probe.surface) {
                src.error = probe.error;
                error = probe.error;
                return false;
            }
        }
    // The largest first, so that no big picture starts last and holds everyone up.
    for (auto* group : {&now, &standIns}) {
        std::stable_sort(group->begin(), group->end(), [](const auto& a, const auto& b) {
            return a.second.side > b.second.side;
        });
        for (const auto& [file, size] : *group) queue(file, size, group == &now, group != &now);
    }
    return true;
}

void TextureCache::queue(const std::string& file, RasterSize size, bool soon, bool standIn) {
    if (!queued_.insert({file, size.step}).second) return;  // on its way
    if (soon) ++soonPending_;
    RasterJob job{file, size, soon, standIn, sources_.at(file), {}};
    workers_.add(std::move(job), disk_, static_cast<uint64_t>(budget_ / kBudgetScreens / 4));
}

bool TextureCache::takeFinished() {
    // While the scene's first pictures are on their way its cover is up, still: once a frame
    // has shown it, a frame may as well wait a little for the next ones, rather than leave
    // them for the next frame. The very first frame is never held up.
    const auto until = std::chrono::steady_clock::now() + kSoonWait;
    bool came = false;
    while (true) {
        std::vector<RasterJob> done = workers_.takeDone(soonPending_ > 0 && frame_ > 0, until);
        // A picture's pixels count as held until they are uploaded and let go: the workers
        // start no more while a large one is being copied into its texture.
        uint64_t uploaded = 0;
        for (RasterJob& job : done) {
            if (SDL_Surface* made = job.raster.surface.get())
                uploaded += uint64_t(made->h) * made->pitch;
            came = take(job) || came;
        }
        if (!done.empty()) {
            giveBackFreedMemory();
            workers_.uploaded(uploaded);  // those that rested go on
        }
        if (done.empty() || soonPending_ == 0 || std::chrono::steady_clock::now() >= until)
            return came;
    }
}

bool TextureCache::take(RasterJob& job) {
    Key key(job.file, job.size.step);
    queued_.erase(key);
    if (job.soon) --soonPending_;
    auto it = textures_.find(key);
    if (it != textures_.end() && it->second.side >= job.size.side) return false;  // made meanwhile
    PictureSource& src = sources_.at(job.file);
    if (!job.raster.surface) return false;  // said when it is drawn and made on the spot
    TexturePtr t = upload(job.file, src, job.raster);
    if (!t) return false;
    keep(key, std::move(t), job.size.side, job.standIn);
    return true;
}

void TextureCache::endFrame() {
    ++frame_;
    trim();
}

void TextureCache::trim() {
    if (bytes_ <= budget_) return;
    std::vector<HeldTexture> held;
    std::vector<std::map<Key, Made>::iterator> at;
    held.reserve(textures_.size());
    at.reserve(textures_.size());
    for (auto it = textures_.begin(); it != textures_.end(); ++it) {
        const Made& m = it->second;
        held.push_back({it->first.first, it->first.second, m.bytes, m.drawn, m.since, m.standIn});
        at.push_back(it);
    }
    for (size_t i : TextureEviction::toLetGo(held, budget_, frame_)) drop(at[i]);
}

void TextureCache::keepOnly(const std::vector<SpriteRef>& sprites) {
    std::set<std::string> files;
    for (const SpriteRef& s : sprites) files.insert(pictureOf(*s));
    for (auto it = textures_.begin(); it != textures_.end();) {
        auto next = std::next(it);
        if (!files.count(it->first.first)) drop(it);
        it = next;
    }
}

void TextureCache::stopWorkers() {
    workers_.stop();
    queued_.clear();
    soonPending_ = 0;
}

void TextureCache::setDensity(float density) {
    if (density == density_) return;
    density_ = density;
    clear();
}

void TextureCache::clear() {
    stopWorkers();
    textures_.clear();
    bytes_ = 0;
}

}  // namespace tn
