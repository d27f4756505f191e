#pragma once
#include <optional>

#include "platform/host/game_host.h"

#if defined(__ANDROID__)
// On a phone SDL's activity loads the library `main` and calls its SDL_main: SDL's header
// makes the program's main() that function.
#include <SDL_main.h>
#endif

// The desktop game: a resizable high-DPI window, vsync, the mixer, mouse, touch and keys.
namespace tn {

struct WindowOptions {
    bool firstFrame = false;         // quit right after the first frame is presented
    bool untilSeen = false;          // quit at the first frame the scene shows through its cover
    std::optional<int> frames;       // run that many frames without vsync, then print their times
    int width = 1200, height = 800;  // the window at start
};

// Starts the host (its first scene and pictures load before the window shows) and runs it
// until the window closes or the game quits. Returns the exit status: 0, 2 for a content
// error, 1 when no window can be made.
int runWindowed(GameHost& host, const WindowOptions& options);

}  // namespace tn
