/*
 * Draws fixture scenes without a window and checks what comes out: pixels of saved screenshots,
 * return codes, error texts and the count of timed frames. The tests build their host options
 * through one helper that points at the fixtures folder. Screenshot tests hand an unstarted host
 * to renderScreenshot, then read the PNG back from disk with SDL_image, so the saving is tested
 * along with the drawing. The others start the host themselves, and where a renderer is needed it
 * is attached before that start.
 */
#include "platform/sdl/offscreen_renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

namespace tn {
namespace {

const std::string kFixtures = std::string(TN_TEST_DIR) + "/platform/sdl/fixtures";

HostOptions room(const char* scene) {
    HostOptions o;
    o.contentDirs = {kFixtures};
    o.scene = scene;
    return o;
}

// The process id in front of the name keeps test runs going on at the same time from writing over
// each other's pictures.
std::string tempPng(const char* name) {
    return (std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + name)).string();
}

SDL_Color pixel(SDL_Surface* s, int x, int y) {
    Uint32 v = 0;
    // Rows are found by pitch, since a row may be padded beyond its pixels. Copying BytesPerPixel
    // bytes serves 3-byte and 4-byte formats alike, whichever the PNG was loaded as.
    std::memcpy(&v, static_cast<Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel,
                s->format->BytesPerPixel);
    SDL_Color c;
    SDL_GetRGBA(v, s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

TEST(OffscreenRenderer, ScreenshotShowsTheScene) {
    GameHost host(room("Window Room"));
    std::string file = tempPng("tn_window_room.png");
    ASSERT_EQ(renderScreenshot(host, file, 2), 0);
    SDL_Surface* shot = IMG_Load(file.c_str());
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 1200);
    EXPECT_EQ(shot->h, 800);
    // The tile at (-3, 1) world units: its teal face; the floor of the wall below y -2.
    struct Probe {
        int x, y;
        SDL_Color color;
    };
    const Probe probes[] = {{300 + 40, 280 + 60, {0x4b, 0xb8, 0xa9, 255}},
                            {100, 750, {0xd9, 0xa0, 0x66, 255}}};
    for (const auto& p : probes) {
        SDL_Color c = pixel(shot, p.x, p.y);
        // A difference of up to 4 passes, so a red of 0x4b (75) accepts 71 to 79.
        EXPECT_NEAR(c.r, p.color.r, 4) << p.x << "," << p.y;
        EXPECT_NEAR(c.g, p.color.g, 4);
        EXPECT_NEAR(c.b, p.color.b, 4);
    }
    SDL_FreeSurface(shot);
}

// 100000 world units a side: SDL's software drawing would ask for the whole of it.
TEST(OffscreenRenderer, SpritesFarLargerThanTheViewDrawOnlyWhatShows) {
    GameHost host(room("Huge Sprite"));
    std::string file = tempPng("tn_huge_sprite.png");
    ASSERT_EQ(renderScreenshot(host, file, 2), 0);
    SDL_Surface* shot = IMG_Load(file.c_str());
    ASSERT_NE(shot, nullptr);
    // The centre and two points near opposite corners. The first element names std::pair so that
    // the type of the braced list can be deduced.
    for (auto [x, y] : {std::pair{600, 400}, {10, 10}, {1190, 790}}) {
        SDL_Color c = pixel(shot, x, y);  // the middle of the tile's teal face, everywhere
        EXPECT_NEAR(c.r, 0x4b, 4) << x << "," << y;
        EXPECT_NEAR(c.g, 0xb8, 4);
        EXPECT_NEAR(c.b, 0xa9, 4);
    }
    SDL_FreeSurface(shot);
}

TEST(OffscreenRenderer, APictureThatCannotBeDrawnIsAContentErrorAtLoad) {
    GameHost host(room("Broken Picture"));
    std::string error;
    EXPECT_FALSE(host.start(error)) << "checked at load, drawn or not";
    EXPECT_NE(error.find("Broken Picture.yaml:5:20: 'art/broken.svg' is not a picture that can be "
                         "drawn"),
              std::string::npos)
        << error;
    // The first host has already had its failed start, so renderScreenshot gets a new one. It
    // answers 2 here, against 0 for a picture written.
    GameHost again(room("Broken Picture"));
    EXPECT_EQ(renderScreenshot(again, tempPng("tn_broken.png"), 1), 2);
}

// Drawn like a window, frames are timed only when asked: a run that never reads them keeps none.
TEST(OffscreenRenderer, FramesDrawnLikeAWindowAreTimedOnlyWhenAsked) {
    for (bool timed : {false, true}) {
        SCOPED_TRACE(timed);
        GameHost host(room("Window Room"));
        OffscreenRenderer pixels(host, 120, 80);
        pixels.drawLikeAWindow();
        if (timed) pixels.timeFrames();
        std::string error;
        ASSERT_TRUE(host.start(error)) << error;
        // Frames under the scene's cover (its pictures still coming) are never timed.
        for (int i = 0; i < 3000 && pixels.playFrames().count() == 0; ++i) host.runFrame();
        // With timing on, the loop ends at the first timed frame. With it off, all 3000 frames
        // run, so a count of zero does not come from stopping early.
        if (timed)
            EXPECT_GT(pixels.playFrames().count(), 0u);
        else
            EXPECT_EQ(pixels.playFrames().count(), 0u);
    }
}

TEST(OffscreenRenderer, SaveSaysWhyItCannotWrite) {
    GameHost host(room("Window Room"));
    OffscreenRenderer shooter(host);
    std::string error;
    ASSERT_TRUE(host.start(error)) << error;
    EXPECT_FALSE(shooter.save("/no/such/folder/shot.png", error));
    EXPECT_NE(error.find("/no/such/folder/shot.png"), std::string::npos);
}

}  // namespace
}  // namespace tn
