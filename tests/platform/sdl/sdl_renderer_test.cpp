#include "platform/sdl/sdl_renderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace tn {
namespace {

const std::string kArt = std::string(TN_TEST_DIR) + "/platform/sdl/fixtures/art/";
const Bounds kCamera{{-5.25f, -3.5f}, {5.25f, 3.5f}};

SpriteRef sprite(const std::string& file) {
    auto s = std::make_shared<Sprite>();
    s->file = kArt + file;
    return s;
}

// A software renderer on a 300 x 200 surface: the whole of it is the game view.
class SdlRendererTest : public ::testing::Test {
protected:
    SdlRendererTest()
        : surface(SDL_CreateRGBSurfaceWithFormat(0, 300, 200, 32, SDL_PIXELFORMAT_RGBA32)),
          renderer(SDL_CreateSoftwareRenderer(surface)),
          drawer(std::make_unique<SdlRenderer>(renderer, std::string())) {}  // no texts drawn
    ~SdlRendererTest() override {
        drawer.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }

    SDL_Color pixel(int x, int y) const {
        Uint32 v = 0;
        std::memcpy(&v, static_cast<Uint8*>(surface->pixels) + y * surface->pitch + x * 4, 4);
        SDL_Color c;
        SDL_GetRGBA(v, surface->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }

    DrawList tileUnder(Color cover) {
        DrawList list;
        WorldItem& tile = list.world.emplace_back();
        tile.sprite = sprite("tile.svg");
        tile.size = {10.5f, 7};  // the whole view
        list.overlays.push_back({sprite("plum.svg"), cover, -1000});
        return list;
    }

    SDL_Surface* surface;
    SDL_Renderer* renderer;
    std::unique_ptr<SdlRenderer> drawer;
};

void expectNear(SDL_Color c, int r, int g, int b) {
    EXPECT_NEAR(c.r, r, 3);
    EXPECT_NEAR(c.g, g, 3);
    EXPECT_NEAR(c.b, b, 3);
}

TEST_F(SdlRendererTest, AFullCoverIsDrawnAloneAndAsAFilledRectangle) {
    drawer->draw(tileUnder({1, 1, 1, 1}), kCamera);
    expectNear(pixel(150, 100), 0x3a, 0x2b, 0x3e);
    expectNear(pixel(0, 0), 0x3a, 0x2b, 0x3e);
    EXPECT_EQ(drawer->textures().textureCount(), 0u) << "nothing behind it is rasterised";
}

TEST_F(SdlRendererTest, AHalfClearedCoverShowsTheSceneThroughItsTint) {
    drawer->draw(tileUnder({1, 1, 1, 0.5f}), kCamera);
    EXPECT_EQ(drawer->textures().textureCount(), 1u) << "the tile; the flat cover has none";
    // The tile's teal face (#4bb8a9) half under the plum (#3a2b3e).
    expectNear(pixel(150, 100), (0x4b + 0x3a) / 2, (0xb8 + 0x2b) / 2, (0xa9 + 0x3e) / 2);
    drawer->draw(tileUnder({0.5f, 1, 1, 0}), kCamera);
    expectNear(pixel(150, 100), 0x4b, 0xb8, 0xa9);
}

}  // namespace
}  // namespace tn
