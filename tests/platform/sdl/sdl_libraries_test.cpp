#include "platform/sdl/sdl_libraries.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

namespace tn {
namespace {

std::string hint(const char* name) {
    const char* value = SDL_GetHint(name);
    return value ? value : "(not set)";
}

// What SDL's activity reads on a phone: the back key reaches the game, and a resizable window
// stays landscape instead of turning with the device.
TEST(SdlLibraries, SetThePhonesHintsBeforeAnyWindow) {
    SDL_ResetHints();
    SdlLibraries libraries(0);
    ASSERT_TRUE(libraries.ok()) << libraries.error();
    EXPECT_EQ(hint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON), "1");
    EXPECT_EQ(hint(SDL_HINT_ORIENTATIONS), "LandscapeLeft LandscapeRight");
}

}  // namespace
}  // namespace tn
