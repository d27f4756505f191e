// Texts kept for drawing: a counting number makes a new text each frame, and the ones it left
// behind must not pile up, while a text drawn every frame stays the one texture.
#include "platform/sdl/text_cache.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/host/game_host.h"
#include "platform/sdl/sdl_libraries.h"
#include "platform/sdl/sdl_owners.h"

namespace tn {
namespace {

TEST(TextCache, ACountingNumberKeepsFewIdleTextsAndAStillOneItsTexture) {
    SdlLibraries libraries(0);
    const std::string font = readFont(*diskFiles(), {TN_CONTENT_DIR});
    if (!libraries.ok() || font.empty()) GTEST_SKIP() << "no SDL_ttf or no Andika font";
    SurfacePtr canvas(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32));
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(canvas.get());
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    {
        TextCache texts(renderer, font);
        const int pixelSize = 96;  // a tablet's loading screen
        const TextCache::Texture title = texts.get("Loading", pixelSize, 0, TextAlignment::Center);
        ASSERT_NE(title.texture, nullptr);
        const uint64_t perText = uint64_t(title.width) * title.height * 4;
        for (int percent = 0; percent <= 100; ++percent) {
            EXPECT_EQ(texts.get("Loading", pixelSize, 0, TextAlignment::Center).texture,
                      title.texture)
                << "drawn every frame, it is never made again";
            texts.get("Loading: " + std::to_string(percent) + "%", pixelSize, 0,
                      TextAlignment::Center);
            texts.endFrame();
        }
        // The two drawn in the last frame, and the idle ones up to the bound (each idle one is
        // at least as large as the title).
        EXPECT_LE(texts.textureCount(), 2 + TextCache::kIdleBytes / perText);
        EXPECT_GT(texts.textureCount(), 2u) << "some idle ones are kept to be drawn again";
    }
    SDL_DestroyRenderer(renderer);
}

}  // namespace
}  // namespace tn
