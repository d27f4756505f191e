/*
 * Checks clipQuad against a fixed view, then drives QuadBatch through SDL's software renderers,
 * whose target surfaces let the pixels be read back. A batch gets its bounds first and its quads
 * next, back to front; it is then asked what changed since the submitted frame, or told to submit
 * some regions. The drawing tests flush the renderer before they look at a surface, because SDL
 * queues its commands until then.
 */
#include "platform/sdl/quad_batch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

#include "platform/sdl/pixel_memory.h"
#include "platform/sdl/sdl_owners.h"

namespace tn {
namespace {

const SDL_FRect kView{0, 0, 1200, 800};

// Turns a square of side 2 * half about its centre. With y pointing down, positive degrees turn it
// clockwise on screen: around (0, 0) with half 10 and 90 degrees, corner 0 goes from (-10, -10) to
// (10, -10). Only the corners are set, the rest of the Quad stays at its defaults.
Quad turned(float cx, float cy, float half, float degrees) {
    Quad q;
    float c = std::cos(degrees * 3.14159265f / 180), s = std::sin(degrees * 3.14159265f / 180);
    const float local[4][2] = {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
    for (int i = 0; i < 4; ++i)
        q.corners[i] = {cx + local[i][0] * c - local[i][1] * s,
                        cy + local[i][0] * s + local[i][1] * c};
    return q;
}

TEST(ClipQuad, UprightQuadsAreCutToTheBoundsWithTheirTextureCoordinates) {
    struct Case {
        const char* what;
        Quad in;
        bool drawn;
        // Corner 0 and corner 2 of the result, then the texture coordinates that belong to them.
        // They are not read when drawn is false.
        float x0, y0, x1, y1, u0, v0, u1, v1;
    };
    // The coordinates follow the share cut off. "Left half out" spans x -100 to 100 and loses 100
    // of its 200 pixels, so u0 is 0.5. The huge quad starts at x = -4999400, so the view's left
    // edge is at 4999400 / 1e7 = 0.49994 of the texture and its right edge at 5000600 / 1e7 =
    // 0.50006.
    const Case cases[] = {
        {"inside: as it is", rectQuad(10, 20, 100, 50, {}), true, 10, 20, 110, 70, 0, 0, 1, 1},
        {"outside: nothing", rectQuad(1300, 20, 100, 50, {}), false, 0, 0, 0, 0, 0, 0, 0, 0},
        {"touching an edge from outside", rectQuad(-100, 0, 100, 50, {}), false, 0, 0, 0, 0, 0, 0,
         0, 0},
        {"left half out", rectQuad(-100, 0, 200, 100, {}), true, 0, 0, 100, 100, 0.5f, 0, 1, 1},
        // 1e7 pixels a side, centred: the view shows a sliver of the texture's middle.
        {"far larger than the view", rectQuad(-5e6f + 600, -5e6f + 400, 1e7f, 1e7f, {}), true, 0, 0,
         1200, 800, 0.49994f, 0.49996f, 0.50006f, 0.50004f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto q = clipQuad(c.in, kView);
        ASSERT_EQ(q.has_value(), c.drawn);
        // An expected nothing ends here, before q is dereferenced.
        if (!q) continue;
        EXPECT_FLOAT_EQ(q->corners[0].x, c.x0);
        EXPECT_FLOAT_EQ(q->corners[0].y, c.y0);
        EXPECT_FLOAT_EQ(q->corners[2].x, c.x1);
        EXPECT_FLOAT_EQ(q->corners[2].y, c.y1);
        EXPECT_NEAR(q->u0, c.u0, 1e-5);
        EXPECT_NEAR(q->v0, c.v0, 1e-5);
        EXPECT_NEAR(q->u1, c.u1, 1e-5);
        EXPECT_NEAR(q->v1, c.v1, 1e-5);
    }
    // With u running from 1 down to 0, the cut at x = 0 is still halfway along, so u0 drops from 1
    // to 0.5 while u1 keeps its 0.
    Quad flipped = rectQuad(-100, 0, 200, 100, {});
    std::swap(flipped.u0, flipped.u1);
    auto q = clipQuad(flipped, kView);
    ASSERT_TRUE(q);
    EXPECT_NEAR(q->u0, 0.5f, 1e-6) << "a mirrored picture is cut from its other side";
    EXPECT_NEAR(q->u1, 0, 1e-6);
}

// Only whether a quad comes back is checked here, not its corners.
TEST(ClipQuad, TurnedQuadsAreDrawnWholeUnlessFarOutside) {
    EXPECT_TRUE(clipQuad(turned(600, 400, 300, 30), kView)) << "inside";
    EXPECT_TRUE(clipQuad(turned(100, 100, 500, 30), kView)) << "partly out, near the view";
    // This square covers the whole view and is refused all the same: its reach of more than 1e7
    // pixels decides, not whether it overlaps.
    EXPECT_FALSE(clipQuad(turned(600, 400, 1e7f, 30), kView)) << "far beyond the view";
    EXPECT_FALSE(clipQuad(turned(5000, 400, 100, 30), kView)) << "all outside";
    Quad bad = rectQuad(0, 0, 10, 10, {});
    // One corner that is not finite is enough to drop the quad. NaN has a check of its own because
    // every ordered comparison with it is false, so a range test that catches infinity can miss
    // it.
    bad.corners[2].x = std::numeric_limits<float>::infinity();
    EXPECT_FALSE(clipQuad(bad, kView));
    bad.corners[2].x = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(clipQuad(bad, kView));
}

// A quad of a texture made since the last frame may equal one of that frame (the new texture
// at a let-go one's address) and is drawn again all the same; what an opaque quad hides is not
// counted among the pixels a region draws.
TEST(QuadBatch, AFreshTextureCountsAsChangedAndHiddenPixelsAreNotCounted) {
    // Declared in the order they depend on each other: locals are destroyed in reverse, so the
    // batch and the textures go before the renderer, and the renderer before its surface.
    SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, 1200, 800, 32, SDL_PIXELFORMAT_RGBA32));
    RendererPtr r(SDL_CreateSoftwareRenderer(out.get()));
    TexturePtr wall(
        SDL_CreateTexture(r.get(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1200, 800));
    TexturePtr toy(
        SDL_CreateTexture(r.get(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 98, 48));
    // Without blending the wall overwrites what lies under it, which is what makes the first quad
    // of the frame hidden.
    SDL_SetTextureBlendMode(wall.get(), SDL_BLENDMODE_NONE);
    QuadBatch batch(r.get());
    batch.setBounds(kView);
    auto frame = [&] {
        batch.add(nullptr, rectQuad(0, 0, 1200, 800, {250, 244, 232, 255}));  // hidden
        batch.add(wall.get(), rectQuad(0, 0, 1200, 800, {255, 255, 255, 255}));
        batch.add(toy.get(), rectQuad(101, 201, 98, 48, {255, 255, 255, 255}));
    };
    frame();
    batch.submit({{0, 0, 1200, 800}});
    // The submitted frame is the one compared with, so the same quads are added again before
    // changed is asked.
    frame();
    EXPECT_TRUE(batch.changed().empty()) << "the same frame";
    // Naming the toy's texture as fresh makes its quad count as changed, although the quad equals
    // the last frame's.
    const std::vector<SDL_Rect> regions = batch.changed({toy.get()});
    ASSERT_EQ(regions.size(), 1u);
    const SDL_Rect toyBox{100, 200, 100, 50};  // a pixel more all round
    EXPECT_TRUE(SDL_RectEquals(&regions[0], &toyBox));
    // The toy counts with its widened box, 100 * 50 and not 98 * 48, and the wall with the same
    // area: 10000 in all. The hidden fill adds nothing; over the whole view it would have added
    // another 960000.
    EXPECT_DOUBLE_EQ(batch.pixels(regions), 2.0 * 100 * 50) << "the wall and the toy";
    EXPECT_DOUBLE_EQ(batch.pixels({{0, 0, 1200, 800}}), 1200.0 * 800 + 100 * 50);
}

// A CPU renderer scales a copy through a temporary the size of what it draws: a large one goes
// out in bands, which must come out as the copy made whole would (but for a seam's rounding).
// A quad with a clip of its own (a pop-up's frame) colours no pixel outside it, upright or
// turned, whichever region of the frame is drawn, and still fills the clip where it covers it.
TEST(QuadBatch, AClippedQuadIsDrawnOnlyWithinItsClip) {
    constexpr int kW = 200, kH = 100;
    const SDL_FRect clip{40, 20, 100, 50};
    struct Case {
        const char* what;
        Quad quad;
        SDL_Rect region;
    };
    // Each quad covers the clip entirely, so every clip pixel in the region must be coloured. For
    // the turned one, the clip's corners lie at most 50 * 0.866 + 25 * 0.5 = 55.8 from the centre
    // along the square's axes, within its half side of 80.
    const Case cases[] = {
        {"upright, past every side", rectQuad(10, 5, 180, 90, {255, 0, 0, 255}), {0, 0, kW, kH}},
        {"turned, past every side", turned(90, 45, 80, 30), {0, 0, kW, kH}},
        {"turned, a region across the clip's edge", turned(90, 45, 80, 30), {100, 0, 100, kH}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new surface starts zeroed, so a pixel that is still 0 was not drawn.
        SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32));
        RendererPtr renderer(SDL_CreateSoftwareRenderer(target.get()));
        QuadBatch batch(renderer.get());
        batch.setBounds({0, 0, kW, kH});
        batch.add(nullptr, c.quad, &clip);
        batch.submit({c.region});
        SDL_RenderFlush(renderer.get());
        // Both count mistakes: outside the coloured pixels beyond the clip, inside the empty ones
        // within it.
        int outside = 0, inside = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                // The pitch is in bytes, so it is divided by 4 to step in whole pixels.
                const Uint32 px = static_cast<Uint32*>(target->pixels)[y * target->pitch / 4 + x];
                const SDL_Point at{x, y};
                // The clip again in whole pixels, to be kept equal to it. SDL_PointInRect leaves
                // out the right and bottom edges, so x = 140 and y = 70 are already outside.
                const SDL_Rect within{40, 20, 100, 50};
                const SDL_Rect drawn = c.region;
                // Pixels in the clip but not in the region are not judged. In the last case that
                // leaves x 100 to 139 to be filled.
                if (!SDL_PointInRect(&at, &within))
                    outside += px != 0;
                else if (SDL_PointInRect(&at, &drawn))
                    inside += px == 0;
            }
        EXPECT_EQ(outside, 0) << "pixels coloured outside the clip";
        EXPECT_EQ(inside, 0) << "pixels of the clip left empty";
    }
}

// Draws one enlargement twice, through the batch and as a single SDL copy, and compares the two
// surfaces byte by byte.
TEST(QuadBatch, ALargeScaledCopyGoesOutInBandsThatLookLikeItWhole) {
    PixelMemory::install();
    constexpr int kW = 900, kH = 600;
    SurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(0, 150, 100, 32, SDL_PIXELFORMAT_RGBA32));
    // A gradient in three channels makes a shifted or doubled band visible, and alpha 200 brings
    // blending into the comparison. The sums fit a Uint8: x + y reaches 248 at most.
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 150; ++x)
            static_cast<Uint32*>(picture->pixels)[y * picture->pitch / 4 + x] =
                SDL_MapRGBA(picture->format, Uint8(x), Uint8(y * 2), Uint8(x + y), 200);
    struct Case {
        const char* what;
        SDL_FRect to;
    };
    const Case cases[] = {
        {"grown six times, all of it inside", {0, 0, kW, kH}},
        {"grown past the view, off pixels", {-40.5f, -30.25f, kW + 81, kH + 60.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SurfacePtr banded(SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32));
        SurfacePtr whole(SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32));
        RendererPtr br(SDL_CreateSoftwareRenderer(banded.get()));
        RendererPtr wr(SDL_CreateSoftwareRenderer(whole.get()));
        TexturePtr bt(SDL_CreateTextureFromSurface(br.get(), picture.get()));
        TexturePtr wt(SDL_CreateTextureFromSurface(wr.get(), picture.get()));
        // Linear scaling mixes neighbouring texels, so a band's edge depends on texels beyond it;
        // both textures need the same mode to be comparable.
        for (SDL_Texture* t : {bt.get(), wt.get()}) SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        QuadBatch batch(br.get());
        batch.setBounds({0, 0, kW, kH});
        batch.add(bt.get(), rectQuad(c.to.x, c.to.y, c.to.w, c.to.h, {255, 255, 255, 255}));
        {
            // The flush has to stay inside this scope, since that is when the software renderer
            // does the scaling and allocates for it.
            PixelMemory::Drawing drawing;  // its temporaries are kept: they show their size
            batch.submit({{0, 0, kW, kH}});
            SDL_RenderFlush(br.get());
        }
        // A temporary for the whole view would take 900 * 600 * 4 = 2160000 bytes; less than half
        // of that shows that the copy was split.
        EXPECT_LT(PixelMemory::keptBytes(), uint64_t(kW) * kH * 4 / 2);
        PixelMemory::nextFrame();
        PixelMemory::nextFrame();
        // The same copy made whole by SDL, the part inside the view.
        float sx = 150 / c.to.w, sy = 100 / c.to.h;
        // SDL takes the source in whole texels, so both ends are rounded and the size is their
        // difference. In the second case x starts at 40.5 * 150 / 981 = 6.19, so 6, and ends at
        // 143.8, so 144, which gives a width of 138.
        SDL_Rect from{int(std::lround(-c.to.x * sx)), int(std::lround(-c.to.y * sy)), 0, 0};
        from.w = int(std::lround((kW - c.to.x) * sx)) - from.x;
        from.h = int(std::lround((kH - c.to.y) * sy)) - from.y;
        // The destination is cut to the view to match the cut source; in both cases it comes to
        // the full 900 x 600.
        SDL_FRect to{std::max(0.0f, c.to.x), std::max(0.0f, c.to.y), 0, 0};
        to.w = std::min(float(kW), c.to.x + c.to.w) - to.x;
        to.h = std::min(float(kH), c.to.y + c.to.h) - to.y;
        SDL_RenderCopyF(wr.get(), wt.get(), &from, &to);
        SDL_RenderFlush(wr.get());
        int most = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW * 4; ++x) {
                // Each surface is walked by its own pitch, and the bytes are widened to int so
                // that the difference can be negative.
                int a = static_cast<Uint8*>(banded->pixels)[y * banded->pitch + x];
                int b = static_cast<Uint8*>(whole->pixels)[y * whole->pitch + x];
                most = std::max(most, std::abs(a - b));
            }
        EXPECT_LE(most, 6) << "the largest difference in a channel";
    }
}

}  // namespace
}  // namespace tn
