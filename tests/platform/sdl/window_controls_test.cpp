// What the window does with keys of its own, on SDL's dummy video driver (a display that never
// changes, as a desktop without a window manager): F11 there and back, the back key on a test
// advert.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/host/game_host.h"
#include "platform/sdl/fullscreen_toggle.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/sdl_libraries.h"
#include "platform/sdl/test_ad_overlay.h"
#include "platform/sdl/text_cache.h"

namespace tn {
namespace {

class WindowControls : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        libraries_ = std::make_unique<SdlLibraries>(SDL_INIT_VIDEO);
        ASSERT_TRUE(libraries_->ok()) << libraries_->error();
        window_ = SDL_CreateWindow("test", 0, 0, 1200, 800, SDL_WINDOW_RESIZABLE);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        ASSERT_NE(renderer_, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        libraries_.reset();
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }
    PixelRect view() {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        return letterbox(w, h);
    }
    static SDL_Event key(SDL_Scancode code) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = code;
        return e;
    }

    std::unique_ptr<SdlLibraries> libraries_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

// Full screen and back, twice over: the view fills the window again each time, never shifted.
TEST_F(WindowControls, FullScreenAndBackLeavesTheViewWhereItWas) {
    FullscreenToggle toggle;
    const PixelRect windowed{0, 0, 1200, 800};
    ASSERT_EQ(view(), windowed);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        toggle.toggle(window_);
        SDL_PumpEvents();
        EXPECT_TRUE(SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN);
        toggle.toggle(window_);
        SDL_PumpEvents();
        EXPECT_FALSE(SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN);
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        EXPECT_EQ(w, 1200);
        EXPECT_EQ(h, 800);
        EXPECT_EQ(view(), windowed);
    }
}

// The back key closes the interstitial once its close button shows, as on a phone; before
// that the ad keeps it, and no key ever reaches the game while the ad is up.
TEST_F(WindowControls, BackKeyClosesTheTestInterstitialOnceItsCloseButtonShows) {
    TextCache texts(renderer_, readFont(*diskFiles(), {TN_CONTENT_DIR}));
    for (Uint32 closeAfter : {600000u, 0u}) {
        SCOPED_TRACE(closeAfter);
        auto ads = TestAdService::create();
        TestAdOverlay overlay(*ads, window_, renderer_, texts, closeAfter);
        auto ad = ads->createInterstitial("unit");
        ad->load({});
        ads->pump();
        ASSERT_TRUE(ad->isLoaded());
        ad->show();
        ads->pump();
        ASSERT_TRUE(ads->showing().has_value());
        overlay.draw();

        EXPECT_TRUE(overlay.handle(key(SDL_SCANCODE_SPACE))) << "the game does not hear it";
        EXPECT_TRUE(ads->showing().has_value());
        EXPECT_TRUE(overlay.handle(key(SDL_SCANCODE_ESCAPE)));
        EXPECT_EQ(ads->showing().has_value(), closeAfter > 0);
        EXPECT_FALSE(overlay.handle(key(SDL_SCANCODE_ESCAPE)) && closeAfter == 0)
            << "with the ad gone the key is the game's again";
    }
}

}  // namespace
}  // namespace tn
