#pragma once
#include <SDL.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/assets.h"
#include "platform/sdl/picture_disk_cache.h"
#include "platform/sdl/sdl_owners.h"

// The pictures of sprites as textures of one renderer. An SVG is rasterised at the size it
// covers on the screen, bounded by its number of shapes, so that a picture shown at rest is
// copied pixel for pixel; one that grows past that within its size step is made once more at the
// step's top, so a sprite that grows a little does not rasterise on every frame. A PNG is decoded
// once. Textures are kept by (file, size step). A picture of one flat colour gets no texture: it
// is drawn as a filled rectangle.
namespace tn {

class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture for `sprite` drawn `pixelWidth` x `pixelHeight` output pixels large, or null
    // when its file cannot be read or decoded (said once per file in the log).
    SDL_Texture* get(const Sprite& sprite, float pixelWidth, float pixelHeight);
    // The colour of a picture that is one flat colour (see flat_picture.h); null otherwise.
    const SDL_Color* flat(const Sprite& sprite);
    // Makes the texture of every sprite at its own size at `pixelsPerUnit`. False, with one line
    // `file: what is wrong` for the first picture that cannot be made.
    bool preload(const std::vector<SpriteRef>& sprites, float pixelsPerUnit, std::string& error);
    // The same checks at once, but the pictures are rasterised on worker threads and come in
    // through takeFinished(): `soon` first (what the scene shows once its cover lifts), then
    // `later` (its pop-ups), so that its first frame need not wait for them. A picture drawn
    // before it came in is made on the spot.
    bool preloadLater(const std::vector<SpriteRef>& soon, const std::vector<SpriteRef>& later,
                      float pixelsPerUnit, std::string& error);
    bool preloadLater(const std::vector<SpriteRef>& sprites, float pixelsPerUnit,
                      std::string& error) {
        return preloadLater({}, sprites, pixelsPerUnit, error);
    }
    // Uploads what the worker threads have finished (the main thread, once a frame).
    void takeFinished();

    // Rasterised pictures are also kept on (and read from) disk there; none: only in memory.
    void setDiskCache(std::shared_ptr<PictureDiskCache> disk) { disk_ = std::move(disk); }

    // Output pixels per window point. A change drops every texture: they are made again at the
    // new density as they are drawn.
    void setDensity(float density);
    // Drops every texture (the renderer lost them).
    void clear();
    size_t textureCount() const { return textures_.size(); }
    bool loadingLater() const { return !workers_.empty(); }
    // Whether pictures of the `soon` group of preloadLater() are still on the workers.
    bool loadingSoon() const { return later_ && later_->soonTaken < later_->soon; }

    // The size an SVG is rasterised at for `pixels` on its longer side: the next quarter
    // octave, at least 8 and at most 4096.
    static int sizeStep(float pixels);
    // Rasterising costs about one pass over the pixels per shape, so a picture's pixels times
    // its shapes stay within this budget (6 to 9 s in the worst case a file may ask for; the
    // game's busiest picture still gets 2650 x 1770, sharp on a 2560-wide tablet).
    static constexpr double kRasterBudget = 1 << 29;
    // The longer side an SVG of `shapes` is rasterised at, at most, for its longer side
    // `aspect` times its shorter.
    static int longestSide(int shapes, float aspect);

private:
    struct Source {
        bool svg = false;
        std::optional<SDL_Color> flat;
        uint64_t hash = 0;  // of the bytes: an SVG's name on disk
        std::string bytes;  // the file, kept for SVGs to rasterise at other sizes
        std::string error;  // why it cannot be drawn; empty when it can
        bool reported = false;
    };
    struct Size {
        int step;           // the cache's key: the size step of the longer side
        int side;           // the longer side rasterised (at most the step)
        int top;            // the longer side at the top of the step, within the budget
        int width, height;  // `side` on the longer; 0 on the other keeps the aspect
    };
    struct Made {
        TexturePtr texture;
        int side = 0;  // 0: a PNG, whatever its size
    };
    struct Decoded {
        SurfacePtr surface;
        std::string error;
    };
    Source& source(const std::string& file);
    static Size sizeFor(const Source& src, const Sprite& sprite, float pixelWidth,
                        float pixelHeight);
    SDL_Texture* find(const Sprite& sprite, float pixelWidth, float pixelHeight);
    // Safe on any thread: reads only the source's bytes (and the disk cache, when given).
    static Decoded decode(const std::string& file, const Source& src, Size size,
                          PictureDiskCache* disk = nullptr);
    TexturePtr upload(const std::string& file, Source& src, Decoded decoded);
    struct Job {
        std::string file;
        Size size;
        Decoded decoded;
    };
    void keep(const Job& job, TexturePtr texture);
    // The pictures of `sprites` not made yet, once per size; false with `error` for a picture
    // that cannot be read.
    bool jobsFor(const std::vector<SpriteRef>& sprites, float pixelsPerUnit, std::vector<Job>& jobs,
                 std::string& error);
    // Tells the workers to stop after the picture each is making and lets them go: a scene
    // change or the game's end never waits for a rasteriser. They touch nothing but their own
    // `Later`, which they keep alive.
    void stopWorkers();

    struct Later {
        std::vector<Job> jobs;
        std::vector<Source> sources;  // copies: the workers never touch the cache's own
        std::atomic<size_t> next{0};
        std::mutex mutex;
        std::vector<size_t> finished;
        size_t taken = 0;      // finished jobs uploaded (or dropped)
        size_t soon = 0;       // the first jobs: the `soon` group
        size_t soonTaken = 0;  // of them, uploaded (or dropped)
        std::atomic<bool> stop{false};
        std::shared_ptr<PictureDiskCache> disk;
    };
    std::shared_ptr<Later> later_;  // shared with the workers, which may outlast the cache
    std::vector<std::thread> workers_;

    SDL_Renderer* renderer_;
    std::shared_ptr<PictureDiskCache> disk_;
    float density_ = 1;
    std::map<std::string, Source> sources_;
    std::map<std::pair<std::string, int>, Made> textures_;
};

}  // namespace tn
