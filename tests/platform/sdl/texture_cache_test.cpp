#include "platform/sdl/texture_cache.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <tuple>

#include "platform/sdl/texture_eviction.h"

namespace tn {
namespace {

const std::string kArt = std::string(TN_TEST_DIR) + "/platform/sdl/fixtures/art/";

SpriteRef sprite(const std::string& file, Vec2 size = {2, 2}) {
    auto s = std::make_shared<Sprite>();
    s->file = file;
    s->size = size;
    return s;
}

// A software renderer on a surface: no video driver needed.
class TextureCacheTest : public ::testing::Test {
protected:
    TextureCacheTest()
        : surface(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32)),
          renderer(SDL_CreateSoftwareRenderer(surface)),
          cache(std::make_unique<TextureCache>(renderer)) {}
    ~TextureCacheTest() override {
        cache.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }

    SDL_Surface* surface;
    SDL_Renderer* renderer;
    std::unique_ptr<TextureCache> cache;
};

struct BadPicture {
    std::string file;
    std::string error;
};

TEST_F(TextureCacheTest, PreloadNamesThePictureThatCannotBeDrawn) {
    const BadPicture cases[] = {
        {kArt + "missing.svg", kArt + "missing.svg: cannot read the picture"},
        {kArt + "missing.png", kArt + "missing.png: cannot read the picture"},
        {kArt + "broken.svg", kArt + "broken.svg: not a picture that can be drawn"},
        {kArt + "truncated.png", kArt + "truncated.png: not a picture that can be drawn"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        std::string error;
        EXPECT_FALSE(cache->preload({sprite(kArt + "tile.svg"), sprite(c.file)}, 100, error));
        EXPECT_EQ(error.substr(0, c.error.size()), c.error);
        EXPECT_EQ(error.find('\n'), std::string::npos);
        EXPECT_EQ(cache->get(*sprite(c.file), 10, 10), nullptr);  // never a blank sprite
    }
}

TEST_F(TextureCacheTest, LaterPicturesAreCheckedAtOnceAndArriveFromTheWorkers) {
    for (const auto& bad : {kArt + "missing.svg", kArt + "broken.svg", kArt + "truncated.png"}) {
        std::string error;
        EXPECT_FALSE(cache->preloadLater({sprite(kArt + "tile.svg"), sprite(bad)}, 100, error))
            << bad;
        EXPECT_EQ(error.substr(0, bad.size()), bad);
    }
    cache->clear();
    // Nothing made yet: what is drawn is made on the spot, never blank.
    std::string error;
    ASSERT_TRUE(cache->preloadLater({sprite(kArt + "tile.svg")}, {}, 100, error)) << error;
    EXPECT_NE(cache->get(*sprite(kArt + "wall.svg"), 50, 50), nullptr);
}

// Wait for the workers, taking in what they made.
void settle(TextureCache& cache) {
    for (int i = 0; i < 2000 && cache.loadingLater(); ++i) {
        cache.takeFinished();
        SDL_Delay(1);
    }
    EXPECT_FALSE(cache.loadingLater());
}

int widthOf(SDL_Texture* t) {
    int w = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &w, nullptr);
    return w;
}

TEST_F(TextureCacheTest, APopUpDrawsFromItsStandInWhileItsOwnSizeIsMade) {
    std::string error;
    // The tile is shown at once (at its size), the arrow later (a stand-in of a quarter side).
    ASSERT_TRUE(cache->preloadLater({sprite(kArt + "tile.svg")},
                                    {sprite(kArt + "arrow.svg", {3, 1})}, 100, error))
        << error;
    EXPECT_TRUE(cache->loadingSoon());
    settle(*cache);
    EXPECT_FALSE(cache->loadingSoon());
    EXPECT_EQ(cache->textureCount(), 2u);
    EXPECT_EQ(widthOf(cache->get(*sprite(kArt + "tile.svg"), 200, 200)), 200);
    // The arrow opens: the stand-in this frame, its own size from the workers a little later.
    EXPECT_EQ(widthOf(cache->get(*sprite(kArt + "arrow.svg"), 300, 100)), 75);
    EXPECT_TRUE(cache->loadingLater());
    settle(*cache);
    EXPECT_EQ(widthOf(cache->get(*sprite(kArt + "arrow.svg"), 300, 100)), 300);
    EXPECT_EQ(cache->textureCount(), 3u);
}

TEST_F(TextureCacheTest, AScenesFirstPicturesComeInOneFrameThoughMadeOneAtATime) {
    // A screen so small that every picture is over what may be held unuploaded: the workers
    // make them one at a time, and the frame under the cover waits for them all.
    cache->setScreenPixels(16 * 16);
    std::vector<SpriteRef> soon;
    for (const char* file : {"tile.svg", "wall.svg", "arrow.svg"})
        soon.push_back(sprite(kArt + file));
    std::string error;
    ASSERT_TRUE(cache->preloadLater(soon, {}, 25, error)) << error;
    cache->endFrame();  // the cover shown
    cache->takeFinished();
    EXPECT_FALSE(cache->loadingSoon());
    EXPECT_EQ(cache->textureCount(), soon.size());
}

TEST_F(TextureCacheTest, AnOpaquePictureRoundedUpARowIsCutToItsDrawnSizeAndCopiedOpaque) {
    // The wall (3:2) comes out of the rasteriser a row taller at these sizes, that row mostly
    // see-through.
    for (int w : {1200, 2400}) {
        SDL_Texture* t = cache->get(*sprite(kArt + "wall.svg"), float(w), w * 2 / 3.0f);
        ASSERT_NE(t, nullptr);
        int tw = 0, th = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
        SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
        SDL_GetTextureBlendMode(t, &mode);
        EXPECT_EQ(tw, w);
        EXPECT_EQ(th, w * 2 / 3);
        EXPECT_EQ(mode, SDL_BLENDMODE_NONE) << w;
    }
}

// The colour of the pixel at `x`, `y` of the test's surface.
SDL_Color pixelAt(SDL_Surface* s, int x, int y) {
    SDL_Color c{0, 0, 0, 0};
    Uint32 p = static_cast<const Uint32*>(s->pixels)[y * s->pitch / 4 + x];
    SDL_GetRGBA(p, s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

TEST_F(TextureCacheTest, APartOfAPictureIsThatPartAtItsOwnSize) {
    // The tile's top left quarter holds its white circle; where the circle lies in that
    // quarter, the whole tile shows its yellow bar.
    auto whole = sprite(kArt + "tile.svg");
    auto quarter = std::make_shared<Sprite>(*sprite(kArt + "tile.svg"));
    quarter->part = "0 0 100 100";
    for (const auto& [s, r, g, b] : {std::tuple{whole, 242, 183, 5}, {quarter, 255, 255, 255}}) {
        SDL_Texture* t = cache->get(*s, 64, 64);
        ASSERT_NE(t, nullptr);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, t, nullptr, nullptr);
        SDL_Color c = pixelAt(surface, 45, 45);
        EXPECT_EQ(std::tuple(int(c.r), int(c.g), int(c.b)), std::tuple(r, g, b)) << s->part;
    }
    EXPECT_EQ(cache->textureCount(), 2u) << "the part is a picture of its own";
}

TEST_F(TextureCacheTest, AnEndWhileWorkersRunWaitsForThemAndASceneChangeDoesNot) {
    std::vector<SpriteRef> big;
    for (const char* file : {"tile.svg", "wall.svg", "arrow.svg"})
        big.push_back(sprite(kArt + file));
    std::string error;
    ASSERT_TRUE(cache->preloadLater(big, {}, 2000, error)) << error;
    EXPECT_GT(TextureCache::workersRunning(), 0);
    ASSERT_TRUE(cache->preloadLater(big, {}, 1900, error)) << error;  // a new scene's start
    EXPECT_GT(TextureCache::workersRunning(), 0);
    cache.reset();  // the game ends: no worker may be left inside SDL
    EXPECT_EQ(TextureCache::workersRunning(), 0);
}

TEST_F(TextureCacheTest, TexturesNotDrawnForAWhileGoOldestFirstOverTheBudget) {
    cache->setScreenPixels(8000);  // a budget of one and a half such screens: 48000 bytes
    EXPECT_NE(cache->get(*sprite(kArt + "tile.svg"), 100, 100), nullptr);  // 40000 bytes
    EXPECT_NE(cache->get(*sprite(kArt + "wall.svg"), 60, 60), nullptr);    // 60 x 40
    for (uint64_t frame = 0; frame < 2 * TextureEviction::kKeepFrames; ++frame) {
        if (frame == 10) cache->get(*sprite(kArt + "wall.svg"), 60, 60);       // the tile is older
        ASSERT_NE(cache->get(*sprite(kArt + "arrow.svg"), 150, 50), nullptr);  // 30000
        cache->endFrame();
    }
    EXPECT_LE(cache->textureBytes(), 48000u);
    EXPECT_EQ(cache->peakTextureBytes(), 40000u + 9600u + 30000u);
    EXPECT_EQ(cache->textureCount(), 2u) << "the tile went; the wall fits beside the arrow";
    EXPECT_EQ(cache->textureBytes(), 9600u + 30000u);
    // A new scene: the pictures it does not hold go at once.
    cache->keepOnly({sprite(kArt + "arrow.svg")});
    EXPECT_EQ(cache->textureCount(), 1u);
    EXPECT_EQ(cache->textureBytes(), 30000u);
    // A picture coming in over the budget lets go of idle ones at once.
    for (uint64_t frame = 0; frame <= TextureEviction::kKeepFrames; ++frame) cache->endFrame();
    EXPECT_NE(cache->get(*sprite(kArt + "tile.svg"), 100, 100), nullptr);
    EXPECT_EQ(cache->textureBytes(), 40000u) << "the arrow, idle, went as the tile came";
}

// A picture growing through its sizes (a pop-up opening) lets go of those it has outgrown
// within a few frames, not after the idle wait; two sprites of one picture drawn at two sizes
// keep both, a smaller size drawn after a larger one is no leftover, and nor is a size the
// picture rested at before it grew.
TEST_F(TextureCacheTest, SizesAPictureHasGrownOutOfGoWithinAFewFramesOverTheBudget) {
    cache->setScreenPixels(8000);  // a budget of 48000 bytes
    const SpriteRef tile = sprite(kArt + "tile.svg");
    const SpriteRef wall = sprite(kArt + "wall.svg");
    auto frames = [&](uint64_t count, std::initializer_list<float> tileSizes) {
        for (uint64_t i = 0; i < count; ++i) {
            for (float side : tileSizes) ASSERT_NE(cache->get(*tile, side, side), nullptr);
            cache->endFrame();
        }
    };
    ASSERT_NE(cache->get(*wall, 60, 60), nullptr);  // 9600 bytes, drawn once and left idle
    frames(2, {100});                               // 40000
    frames(2, {100, 150});                          // 90000 more: over the budget
    EXPECT_EQ(cache->textureCount(), 3u) << "both sizes drawn in these frames";
    frames(TextureEviction::kOutgrownFrames + 1, {150});
    EXPECT_EQ(cache->textureCount(), 2u) << "the smaller size went; the idle wall waits";
    EXPECT_EQ(cache->textureBytes(), 9600u + 90000u);
    frames(TextureEviction::kOutgrownFrames + 1, {100});  // shrinking back: the larger one stays
    EXPECT_EQ(cache->textureCount(), 3u);

    cache->keepOnly({tile});
    frames(TextureEviction::kPassingFrames, {100});  // at rest, then picked up and grown
    frames(TextureEviction::kOutgrownFrames + 1, {150});
    EXPECT_EQ(cache->textureCount(), 2u) << "the size it rests at stays for its way back";
}

TEST_F(TextureCacheTest, RasterisesAtTheDrawnSizeAndOnceMoreAtTheTopOfItsStep) {
    std::string error;
    ASSERT_TRUE(
        cache->preload({sprite(kArt + "tile.svg"), sprite(kArt + "arrow.svg", {3, 1})}, 100, error))
        << error;
    EXPECT_EQ(cache->textureCount(), 2u);
    auto size = [&](const std::string& file, float w, float h) {
        int tw = 0, th = 0;
        SDL_QueryTexture(cache->get(*sprite(kArt + file), w, h), nullptr, nullptr, &tw, &th);
        return std::make_pair(tw, th);
    };
    EXPECT_EQ(size("tile.svg", 200, 200), std::make_pair(200, 200));  // pixel for pixel
    auto [w, h] = size("arrow.svg", 300, 100);
    EXPECT_EQ(w, 300);
    EXPECT_NEAR(h, 100, 1);                // the aspect of its viewBox
    EXPECT_EQ(cache->textureCount(), 2u);  // both were made at load

    // Smaller within its step: the same one.
    EXPECT_EQ(size("tile.svg", 190, 190), std::make_pair(200, 200));
    // Grown within its step: made once more at the step's top (the rasteriser rounds up), then
    // kept for the whole step.
    EXPECT_NEAR(size("tile.svg", 205, 205).first, TextureCache::sizeStep(200), 1);
    EXPECT_NEAR(size("tile.svg", 210, 210).first, TextureCache::sizeStep(200), 1);
    EXPECT_EQ(cache->textureCount(), 2u);
    cache->get(*sprite(kArt + "tile.svg"), 400, 400);  // another step
    EXPECT_EQ(cache->textureCount(), 3u);

    cache->setDensity(2);  // another screen: made again as they are drawn
    EXPECT_EQ(cache->textureCount(), 0u);
}

// Rasterising time grows with pixels times shapes: a busy picture gets fewer pixels.
TEST_F(TextureCacheTest, BusyPicturesAreRasterisedWithinTheBudget) {
    const std::pair<int, float> cases[] = {{0, 1},      {1, 1},    {16, 1},
                                           {115, 1.5f}, {1000, 1}, {10000, 3}};
    for (auto [shapes, aspect] : cases) {
        int side = TextureCache::longestSide(shapes, aspect);
        EXPECT_LE(double(side) * side / aspect * std::max(shapes, 1),
                  TextureCache::kRasterBudget * 1.01)
            << shapes;
        EXPECT_GE(side, std::min(4096, TextureCache::longestSide(shapes + 1, aspect))) << shapes;
    }
    EXPECT_EQ(TextureCache::longestSide(1, 1), 4096);
    auto busy = std::make_shared<Sprite>(*sprite(kArt + "tile.svg"));
    busy->shapes = 1000;
    int w = 0, h = 0;
    SDL_QueryTexture(cache->get(*busy, 4000, 4000), nullptr, nullptr, &w, &h);
    EXPECT_LE(w, TextureCache::longestSide(1000, 1) + 1);
    EXPECT_GT(w, 100);
}

TEST(TextureCacheSizeStep, RoundsUpToQuarterOctaves) {
    const std::pair<float, int> cases[] = {{0, 8},       {8, 8},       {9, 10},    {100, 108},
                                           {107, 108},   {108, 108},   {109, 128}, {1024, 1024},
                                           {1025, 1218}, {5000, 4096}, {-3, 8}};
    for (auto [pixels, step] : cases) EXPECT_EQ(TextureCache::sizeStep(pixels), step) << pixels;
}

}  // namespace
}  // namespace tn
