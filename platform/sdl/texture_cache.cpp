#include "platform/sdl/texture_cache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "engine/content/picture_check.h"
#include "engine/core/log.h"
#include "platform/sdl/flat_picture.h"

namespace tn {
namespace {

// A thread's work, then SDL's memory for that thread: SDL frees a thread's error text only for
// threads it started itself, and a picture that fails to decode sets one.
template <class Work>
auto onWorker(Work work) {
    return [work] {
        work();
        SDL_TLSCleanup();
    };
}

// Whether every pixel of an RGBA32 surface is opaque (false for any other format).
bool isOpaque(const SDL_Surface* s) {
    if (s->format->format != SDL_PIXELFORMAT_RGBA32) return false;
    for (int y = 0; y < s->h; ++y) {
        const Uint8* row = static_cast<const Uint8*>(s->pixels) + size_t(y) * s->pitch;
        for (int x = 0; x < s->w; ++x)
            if (row[x * 4 + 3] != 255) return false;
    }
    return true;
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
    src.svg = isSvgFile(file);
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    if (in) bytes << in.rdbuf();
    if (!in || bytes.str().empty())
        src.error = file + ": cannot read the picture";
    else
        src.bytes = bytes.str();
    if (src.svg && src.error.empty()) {
        src.flat = flatColour(src.bytes);
        src.hash = PictureDiskCache::hash(src.bytes);
    }
    return src;
}

TextureCache::Decoded TextureCache::decode(const std::string& file, const Source& src, Size size,
                                           PictureDiskCache* disk) {
    if (src.svg && disk)
        if (SurfacePtr kept = disk->load(src.hash, size.width, size.height))
            return {std::move(kept), {}};
    SDL_RWops* rw = SDL_RWFromConstMem(src.bytes.data(), static_cast<int>(src.bytes.size()));
    SurfacePtr surface(src.svg ? IMG_LoadSizedSVG_RW(rw, size.width, size.height)
                               : IMG_Load_RW(rw, 0));
    SDL_RWclose(rw);
    if (!surface || surface->w <= 0 || surface->h <= 0)
        return {nullptr, file + ": not a picture that can be drawn (" + IMG_GetError() + ")"};
    if (src.svg && disk) disk->store(src.hash, size.width, size.height, surface.get());
    return {std::move(surface), {}};
}

TexturePtr TextureCache::upload(const std::string& file, Source& src, Decoded decoded) {
    if (!decoded.surface) {
        src.error = decoded.error;
        return nullptr;
    }
    bool opaque = isOpaque(decoded.surface.get());
    TexturePtr texture(SDL_CreateTextureFromSurface(renderer_, decoded.surface.get()));
    decoded.surface.reset();
    if (!texture) {
        src.error = file + ": cannot make a texture (" + SDL_GetError() + ")";
        return nullptr;
    }
    // A picture with no see-through pixel is copied as it is (much cheaper on a CPU renderer).
    SDL_SetTextureBlendMode(texture.get(), opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    if (!src.svg) src.bytes.clear();  // decoded once for good
    return texture;
}

int TextureCache::longestSide(int shapes, float aspect) {
    double pixels = double(kRasterBudget) / std::max(shapes, 1);
    double side = std::sqrt(pixels * std::max(aspect, 1.0f));
    return static_cast<int>(std::clamp(side, 8.0, 4096.0));
}

TextureCache::Size TextureCache::sizeFor(const Source& src, const Sprite& sprite, float pixelWidth,
                                         float pixelHeight) {
    float longer = std::max(pixelWidth, pixelHeight), shorter = std::min(pixelWidth, pixelHeight);
    if (!src.svg) return {0, 0, 0, 0, 0};
    float aspect = shorter > 0 ? longer / shorter : 1;
    int most = longestSide(sprite.shapes, aspect);
    int step = std::min(sizeStep(longer), most);
    int side = std::clamp(static_cast<int>(std::ceil(longer)), 8, step);
    bool wide = pixelWidth >= pixelHeight;  // the longer side gets the size, the other follows
    return {step, side, step, wide ? side : 0, wide ? 0 : side};
}

SDL_Texture* TextureCache::get(const Sprite& sprite, float pixelWidth, float pixelHeight) {
    SDL_Texture* texture = find(sprite, pixelWidth, pixelHeight);
    if (Source& src = source(sprite.file); !texture && !src.reported) {
        Log::line("render: " + src.error);
        src.reported = true;
    }
    return texture;
}

const SDL_Color* TextureCache::flat(const Sprite& sprite) {
    const Source& src = source(sprite.file);
    return src.flat ? &*src.flat : nullptr;
}

SDL_Texture* TextureCache::find(const Sprite& sprite, float pixelWidth, float pixelHeight) {
    Source& src = source(sprite.file);
    Size size = sizeFor(src, sprite, pixelWidth, pixelHeight);
    auto key = std::make_pair(sprite.file, size.step);
    auto it = textures_.find(key);
    if (it != textures_.end()) {
        if (it->second.side >= size.side || it->second.side == 0) return it->second.texture.get();
        // Grown past its texture within the step: made once more, at the step's top.
        size.side = size.top;
        (size.width ? size.width : size.height) = size.top;
    }
    if (!src.error.empty()) return nullptr;
    TexturePtr texture = upload(sprite.file, src, decode(sprite.file, src, size, disk_.get()));
    if (!texture) return nullptr;
    Made& made = textures_[key];
    made = {std::move(texture), size.side};
    return made.texture.get();
}

void TextureCache::keep(const Job& job, TexturePtr texture) {
    textures_[{job.file, job.size.step}] = {std::move(texture), job.size.side};
}

bool TextureCache::jobsFor(const std::vector<SpriteRef>& sprites, float pixelsPerUnit,
                           std::vector<Job>& jobs, std::string& error) {
    std::set<std::pair<std::string, int>> wanted;
    for (const Job& job : jobs) wanted.insert({job.file, job.size.step});
    size_t first = jobs.size();
    for (const SpriteRef& s : sprites) {
        Source& src = source(s->file);
        if (!src.error.empty()) {
            error = src.error;
            return false;
        }
        if (src.flat) continue;  // nothing to rasterise
        Size size = sizeFor(src, *s, s->size.x * pixelsPerUnit, s->size.y * pixelsPerUnit);
        auto key = std::make_pair(s->file, size.step);
        if (!textures_.count(key) && wanted.insert(key).second) jobs.push_back({s->file, size, {}});
    }
    // The largest first, so that no big picture starts last and holds everyone up.
    std::stable_sort(jobs.begin() + static_cast<std::ptrdiff_t>(first), jobs.end(),
                     [](const Job& a, const Job& b) { return a.size.side > b.size.side; });
    return true;
}

bool TextureCache::preload(const std::vector<SpriteRef>& sprites, float pixelsPerUnit,
                           std::string& error) {
    // Rasterised on all cores, uploaded here.
    std::vector<Job> jobs;
    if (!jobsFor(sprites, pixelsPerUnit, jobs, error)) return false;
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < jobs.size(); i = next++)
            jobs[i].decoded =
                decode(jobs[i].file, sources_.at(jobs[i].file), jobs[i].size, disk_.get());
    };
    std::vector<std::thread> helpers;
    size_t cores = std::max(1u, std::thread::hardware_concurrency());
    for (size_t i = 1; i < std::min(cores, jobs.size()); ++i) helpers.emplace_back(onWorker(work));
    work();
    for (auto& t : helpers) t.join();
    for (Job& job : jobs) {
        Source& src = sources_.at(job.file);
        if (TexturePtr t = upload(job.file, src, std::move(job.decoded))) keep(job, std::move(t));
    }
    for (const SpriteRef& s : sprites) {
        if (flat(*s) || find(*s, s->size.x * pixelsPerUnit, s->size.y * pixelsPerUnit)) continue;
        error = source(s->file).error;
        return false;
    }
    return true;
}

bool TextureCache::preloadLater(const std::vector<SpriteRef>& soon,
                                const std::vector<SpriteRef>& later, float pixelsPerUnit,
                                std::string& error) {
    stopWorkers();
    auto work = std::make_shared<Later>();
    if (!jobsFor(soon, pixelsPerUnit, work->jobs, error)) return false;
    work->soon = work->jobs.size();
    if (!jobsFor(later, pixelsPerUnit, work->jobs, error)) return false;
    // A picture that does not parse is a content error now, not when it is first shown:
    // parsing is cheap next to rasterising at full size.
    for (const Job& job : work->jobs) {
        const Source& src = sources_.at(job.file);
        // One kept on disk was drawn from these very bytes before.
        if (disk_ && src.svg && disk_->has(src.hash, job.size.width, job.size.height)) {
            work->sources.push_back(src);
            continue;
        }
        Decoded probe = decode(job.file, src, {8, 8, 8, src.svg ? 8 : 0, 0});
        if (!probe.surface) {
            source(job.file).error = probe.error;
            error = probe.error;
            return false;
        }
        work->sources.push_back(src);
    }
    if (work->jobs.empty()) return true;
    work->disk = disk_;
    later_ = std::move(work);
    auto rasterise = [l = later_] {
        for (size_t i = l->next++; i < l->jobs.size() && !l->stop; i = l->next++) {
            l->jobs[i].decoded =
                decode(l->jobs[i].file, l->sources[i], l->jobs[i].size, l->disk.get());
            std::lock_guard lock(l->mutex);
            l->finished.push_back(i);
        }
    };
    size_t cores = std::max(2u, std::thread::hardware_concurrency());
    for (size_t i = 0; i < std::min(cores - 1, later_->jobs.size()); ++i)
        workers_.emplace_back(onWorker(rasterise));
    return true;
}

void TextureCache::takeFinished() {
    if (!later_) return;
    std::vector<size_t> finished;
    {
        std::lock_guard lock(later_->mutex);
        finished.swap(later_->finished);
    }
    for (size_t i : finished) {
        ++later_->taken;
        if (i < later_->soon) ++later_->soonTaken;
        Job& job = later_->jobs[i];
        if (textures_.count({job.file, job.size.step})) continue;  // made on the spot meanwhile
        if (TexturePtr t = upload(job.file, sources_.at(job.file), std::move(job.decoded)))
            keep(job, std::move(t));
    }
    if (later_->taken == later_->jobs.size()) stopWorkers();  // all in: the workers are done
}

void TextureCache::stopWorkers() {
    if (later_) later_->stop = true;
    for (auto& t : workers_) t.detach();
    workers_.clear();
    later_.reset();  // with the pictures not taken yet
}

void TextureCache::setDensity(float density) {
    if (density == density_) return;
    density_ = density;
    clear();
}

void TextureCache::clear() {
    stopWorkers();
    textures_.clear();
}

}  // namespace tn
