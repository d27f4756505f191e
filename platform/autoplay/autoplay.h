#pragma once
// The game playing itself in its window: the child player goes from the main menu through
// every room to its level-end button and back to the main menu, through a driver on the game
// in this process, and every frame it runs is drawn and presented with a hand where its finger
// is.
#include <cstdint>
#include <string>

#include "platform/host/game_host.h"

namespace tn {

struct AutoplayOptions {
    uint64_t seed = 1;
    int width = 1200, height = 800;  // the window at start
    std::string recordFolder;        // every `recordEvery`-th frame presented kept there as PNG
    int recordEvery = 6;
    std::string frameStatsFile;  // the frame times per room and part, and the memory, at the end
    bool fast = false;           // frames one after the other, not paced at the display's rate
};

// Plays the whole game in a window on `host` (not started yet). Returns the exit status: 0
// once back on the main menu; 1 with one line on standard error naming the place and the step
// when a step was not done in its time, the window was closed or none could be made; 2 for a
// content error.
int runAutoplay(GameHost& host, const AutoplayOptions& options);

}  // namespace tn
