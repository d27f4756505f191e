#include "platform/sdl/sdl_renderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace tn {
namespace {

const std::string kArt = std::string(TN_TEST_DIR) + "/platform/sdl/fixtures/art/";
// 10.5 x 7 units has the surface's 3:2 shape, so a picture of that size fills it, at 300 / 10.5,
// about 28.6, pixels a unit.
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
    // The drawer goes first, while the renderer its textures belong to still exists; the surface
    // goes last because the renderer draws into it.
    ~SdlRendererTest() override {
        drawer.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }

    SDL_Color pixel(int x, int y) const {
        Uint32 v = 0;
        std::memcpy(
            &v,
            static_cast<Uint8*>(surface->pixels) + ptrdiff_t(y) * surface->pitch + ptrdiff_t(x) * 4,
            4);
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
    // The corner too, so that a cover stopping short of the edges fails.
    expectNear(pixel(0, 0), 0x3a, 0x2b, 0x3e);
    EXPECT_EQ(drawer->textures().textureCount(), 0u) << "nothing behind it is rasterised";
}

TEST_F(SdlRendererTest, AHalfClearedCoverShowsTheSceneThroughItsTint) {
    drawer->draw(tileUnder({1, 1, 1, 0.5f}), kCamera);
    EXPECT_EQ(drawer->textures().textureCount(), 1u) << "the tile; the flat cover has none";
    // The tile's teal face (#4bb8a9) half under the plum (#3a2b3e).
    expectNear(pixel(150, 100), (0x4b + 0x3a) / 2, (0xb8 + 0x2b) / 2, (0xa9 + 0x3e) / 2);
    // At alpha 0 the cover adds nothing, whatever its tint, and no trace of the half mix drawn
    // before may remain.
    drawer->draw(tileUnder({0.5f, 1, 1, 0}), kCamera);
    expectNear(pixel(150, 100), 0x4b, 0xb8, 0xa9);
}

// The next frame is drawn only where it differs, and must come out as the same pixels as that
// frame drawn whole: on an output that keeps its pixels (a CPU renderer's window), and on one
// whose pixels are gone after each present (a GPU's back buffer), drawn through a canvas.
TEST(SdlRendererRedraw, AFrameDrawnWhereItChangedEqualsItDrawnWhole) {
    auto item = [](const char* file, Vec2 at, Vec2 size, float turn = 0, float alpha = 1) {
        WorldItem w;
        w.sprite = sprite(file);
        w.center = at, w.size = size, w.rotation = turn, w.color = {1, 1, 1, alpha};
        return w;
    };
    const WorldItem wall = item("wall.svg", {0, 0}, {10.5f, 7});  // the view, pixel for pixel
    const WorldItem clearWall = item("wall.svg", {0, 0}, {10.5f, 7}, 0, 0.6f);
    const WorldItem stretched = item("tile.svg", {0, 0}, {10.5f, 7});  // square, drawn 3:2
    auto frame = [&](std::vector<WorldItem> world, float dim = 0) {
        DrawList list;
        list.world = std::move(world);
        if (dim > 0) list.overlays.push_back({sprite("plum.svg"), {1, 1, 1, dim}, -1000});
        return list;
    };
    struct Case {
        const char* what;
        DrawList before, after;
        bool inPart;  // the far corner is left as it was
    };
    const Case cases[] = {
        {"a turned arrow swings", frame({wall, item("arrow.svg", {1, 0}, {2, 3}, 10)}),
         frame({wall, item("arrow.svg", {1, 0}, {2, 3}, 14)}), true},
        {"a tile grows over a see-through wall, under a dimming layer",
         frame({clearWall, item("tile.svg", {-1, 1}, {2, 2})}, 0.4f),
         frame({clearWall, item("tile.svg", {-1, 1}, {2.3f, 2.3f})}, 0.4f), true},
        {"an arrow goes away",
         frame({wall, item("arrow.svg", {-2, 1}, {2, 3}), item("tile.svg", {2, -1}, {2, 2})}),
         frame({wall, item("tile.svg", {2, -1}, {2, 2})}), true},
        {"a stretched picture under what moved is drawn again whole",
         frame({stretched, item("tile.svg", {1, 1}, {1, 1})}),
         frame({stretched, item("tile.svg", {1.2f, 1}, {1, 1})}), false},
        {"the dimming layer fades", frame({wall}, 0.5f), frame({wall}, 0.3f), false},
        // Their common bounds hold the far corner; each is drawn again on its own.
        {"two arrows apart swing",
         frame({wall, item("arrow.svg", {4.3f, 3.2f}, {1, 1}, 10),
                item("arrow.svg", {-4.9f, -2.8f}, {1, 1}, 10)}),
         frame({wall, item("arrow.svg", {4.3f, 3.2f}, {1, 1}, 14),
                item("arrow.svg", {-4.9f, -2.8f}, {1, 1}, 14)}),
         true},
    };
    const Uint32 poison = 0xff00ff00;
    for (bool keeps : {true, false})
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            SCOPED_TRACE(keeps ? "the output keeps its pixels" : "the output loses its pixels");
            // The canvas has the renderer's first texture format; SDL blends into each format
            // with rounding of its own, so the output has that format too.
            Uint32 format = keeps ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_ARGB8888;
            SurfacePtr partial(SDL_CreateRGBSurfaceWithFormat(0, 300, 200, 32, format));
            SurfacePtr whole(SDL_CreateRGBSurfaceWithFormat(0, 300, 200, 32, format));
            RendererPtr pr(SDL_CreateSoftwareRenderer(partial.get()));
            RendererPtr wr(SDL_CreateSoftwareRenderer(whole.get()));
            SdlRenderer p(pr.get(), std::string(), keeps), w(wr.get(), std::string());
            // Textures made at once and kept: the second frame is the one that is drawn in part.
            p.draw(c.after, kCamera);
            p.draw(c.before, kCamera);
            if (!keeps) {  // the canvas made, then holding the frame on screen
                p.draw(c.after, kCamera, false);
                p.draw(c.before, kCamera, false);
            }
            SDL_RenderFlush(pr.get());
            auto* corner = static_cast<Uint32*>(partial->pixels);
            if (keeps)
                *corner = poison;
            else
                SDL_FillRect(partial.get(), nullptr, poison);  // nothing of the last frame is left
            EXPECT_TRUE(p.draw(c.after, kCamera, false));
            EXPECT_FALSE(p.draw(c.after, kCamera, false)) << "nothing changed, nothing drawn";
            w.draw(c.after, kCamera);
            SDL_RenderFlush(pr.get());
            SDL_RenderFlush(wr.get());
            EXPECT_EQ(*corner == poison, keeps && c.inPart);
            *corner = *static_cast<Uint32*>(whole->pixels);
            int differing = 0;
            for (int y = 0; y < 200; ++y)
                differing +=
                    std::memcmp(
                        static_cast<Uint8*>(partial->pixels) + ptrdiff_t(y) * partial->pitch,
                        static_cast<Uint8*>(whole->pixels) + ptrdiff_t(y) * whole->pitch,
                        size_t(300) * 4) != 0;
            EXPECT_EQ(differing, 0) << "rows that differ";
        }
}

// A picture that comes in (its texture made for this frame) is drawn where it shows, not with
// the whole frame again: on both kinds of output.
TEST(SdlRendererRedraw, APictureThatComesInIsDrawnWhereItShows) {
    auto item = [](const char* file, Vec2 at, Vec2 size) {
        WorldItem w;
        w.sprite = sprite(file);
        w.center = at, w.size = size;
        return w;
    };
    DrawList before, after;
    before.world = {item("wall.svg", {0, 0}, {10.5f, 7})};
    after.world = {before.world[0], item("tile.svg", {1, 1}, {2, 2})};
    for (bool keeps : {true, false}) {
        SCOPED_TRACE(keeps ? "the output keeps its pixels" : "the output loses its pixels");
        SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, 300, 200, 32, SDL_PIXELFORMAT_ARGB8888));
        RendererPtr r(SDL_CreateSoftwareRenderer(out.get()));
        SdlRenderer drawer(r.get(), std::string(), keeps);
        drawer.draw(before, kCamera);
        drawer.draw(before, kCamera, false);  // a canvas held, on the output that loses pixels
        SDL_RenderFlush(r.get());
        auto* corner = static_cast<Uint32*>(out->pixels);
        const Uint32 poison = 0xff00ff00, wall = *corner;
        *corner = poison;
        uint64_t textures = drawer.textures().textureCount();
        EXPECT_TRUE(drawer.draw(after, kCamera, false));
        SDL_RenderFlush(r.get());
        EXPECT_EQ(drawer.textures().textureCount(), textures + 1) << "the tile's, made now";
        // The canvas is copied whole, the wall's corner with it.
        EXPECT_EQ(*corner, keeps ? poison : wall);
        SDL_Color c;
        Uint32 at = static_cast<Uint32*>(out->pixels)[88 * 300 + 161];  // the tile's lower left
        SDL_GetRGBA(at, out->format, &c.r, &c.g, &c.b, &c.a);
        expectNear(c, 0x4b, 0xb8, 0xa9);  // its teal face
    }
}

}  // namespace
}  // namespace tn
