#pragma once
#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/assets.h"
#include "platform/sdl/picture_disk_cache.h"
#include "platform/sdl/picture_raster.h"
#include "platform/sdl/raster_workers.h"
#include "platform/sdl/sdl_owners.h"

// The pictures of sprites as textures of one renderer. An SVG is rasterised at the size it
// covers on the screen, bounded by its number of shapes, so that a picture shown at rest is
// copied pixel for pixel; one that grows past that within its size step is made once more at the
// step's top, so a sprite that grows a little does not rasterise on every frame. A PNG is decoded
// once. Textures are kept by (file, size step). A picture of one flat colour gets no texture: it
// is drawn as a filled rectangle.
//
// With background work on (the window), a size not made yet is drawn from the nearest texture of
// the same picture while worker threads make it (raster_workers.h, holding at most a quarter of a
// screen's pixels not uploaded), so a growing pop-up never stalls a frame; only a picture with no
// texture at all is made on the spot. Textures over the budget (a few screens of pixels) are let
// go as texture_eviction.h decides: not drawn for a while, oldest first, and within a few frames
// the smaller sizes a picture has grown out of. One picture's pixels are made by
// picture_raster.h, read back from the disk cache when it has them.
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
    // through takeFinished(): `soon` at their size (what the scene shows once its cover lifts),
    // then `later` (its pop-ups) as stand-ins of a quarter of their side, which a pop-up draws
    // from while it opens and its own sizes are made. Turns background work on.
    bool preloadLater(const std::vector<SpriteRef>& soon, const std::vector<SpriteRef>& later,
                      float pixelsPerUnit, std::string& error);
    bool preloadLater(const std::vector<SpriteRef>& sprites, float pixelsPerUnit,
                      std::string& error) {
        return preloadLater({}, sprites, pixelsPerUnit, error);
    }
    // Uploads what the worker threads have finished (the main thread, once a frame). True when
    // a texture came in: a frame drawn before may have drawn a stand-in for it. While pictures
    // of the `soon` group are on their way it waits for them up to kSoonWait.
    bool takeFinished();
    static constexpr std::chrono::milliseconds kSoonWait{40};
    // After a frame is drawn: lets go of textures over the budget, oldest drawn first.
    void endFrame();
    // Lets go of the textures of every picture not among `sprites` (a new scene's).
    void keepOnly(const std::vector<SpriteRef>& sprites);

    // Rasterised pictures are also kept on (and read from) disk there; none: only in memory.
    void setDiskCache(std::shared_ptr<PictureDiskCache> disk) { disk_ = std::move(disk); }
    // The screen's size in output pixels: the budget is kBudgetScreens of them.
    void setScreenPixels(double pixels) { budget_ = pixels * 4 * kBudgetScreens; }
    static constexpr double kBudgetScreens = 1.5;

    // Output pixels per window point. A change drops every texture: they are made again at the
    // new density as they are drawn.
    void setDensity(float density);
    // Drops every texture (the renderer lost them).
    void clear();
    // Background workers alive in the process. A scene change never waits for them (the old
    // ones finish the picture each is making, on copies of their own); the cache's end does.
    static int workersRunning() { return RasterWorkers::alive(); }
    size_t textureCount() const { return textures_.size(); }
    uint64_t textureBytes() const { return bytes_; }
    uint64_t peakTextureBytes() const { return peakBytes_; }
    // The textures made since the last call, to be drawn again wherever they show (one may take
    // the address of one let go).
    std::vector<const SDL_Texture*> takeMade() { return std::exchange(made_, {}); }
    bool loadingLater() const { return !queued_.empty(); }
    // Whether pictures of the `soon` group of preloadLater() are still on the workers.
    bool loadingSoon() const { return soonPending_ > 0; }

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
    using Key = std::pair<std::string, int>;  // picture (pictureOf), size step
    struct Made {
        TexturePtr texture;
        int side = 0;  // 0: a PNG, whatever its size
        uint64_t bytes = 0;
        uint64_t drawn = 0;    // the frame it was last drawn in
        uint64_t since = 0;    // the frame it was made in
        bool standIn = false;  // a pop-up's warm-up: kept while its scene lasts
    };

    // The cache's name for the picture `sprite` shows: its file, and the part if it has one.
    static std::string pictureOf(const Sprite& sprite);
    PictureSource& source(const Sprite& sprite);
    static RasterSize sizeFor(const PictureSource& src, const Sprite& sprite, float pixelWidth,
                              float pixelHeight);
    SDL_Texture* find(const Sprite& sprite, float pixelWidth, float pixelHeight);
    // The texture of `file` nearest to `step` in size, larger ones first; null when none.
    Made* nearest(const std::string& file, int step);
    TexturePtr upload(const std::string& file, PictureSource& src, Raster& decoded);
    // Uploads a finished job's picture; true when it made a texture.
    bool take(RasterJob& job);
    void keep(const Key& key, TexturePtr texture, int side, bool standIn);
    void drop(std::map<Key, Made>::iterator it);
    // Lets go of textures not drawn for a while, oldest first, until they fit the budget (see
    // texture_eviction.h).
    void trim();
    // Hands a job to the workers, starting one if fewer run than there are cores to spare.
    void queue(const std::string& file, RasterSize size, bool soon, bool standIn);
    // The pictures of `sprites` not made yet, once per size, checked; false with `error` for a
    // picture that cannot be read or drawn.
    bool check(const std::vector<SpriteRef>& sprites, float pixelsPerUnit, float share,
               std::vector<std::pair<std::string, RasterSize>>& wanted, std::string& error);
    // Tells the workers to stop after the picture each is making and lets them go: a scene
    // change or the game's end never waits for a rasteriser.
    void stopWorkers();

    SDL_Renderer* renderer_;
    bool cpu_;  // textures in memory (see cpu_renderer.h)
    std::shared_ptr<PictureDiskCache> disk_;
    RasterWorkers workers_;
    std::set<Key> queued_;  // on the workers, not taken yet
    int soonPending_ = 0;
    bool background_ = false;
    float density_ = 1;
    double budget_ = 1200.0 * 800 * 4 * kBudgetScreens;
    uint64_t frame_ = 0, bytes_ = 0, peakBytes_ = 0;
    std::vector<const SDL_Texture*> made_;
    std::map<std::string, PictureSource> sources_;
    std::map<Key, Made> textures_;
};

}  // namespace tn
