#pragma once
#include <optional>
#include <string>

#include "platform/host/game_host.h"

namespace tn {

enum class Mode { Windowed, Headless, Drive, Autoplay };

struct Options {
    Mode mode = Mode::Windowed;
    HostOptions host;
    bool render = false;
    bool firstFrame = false;  // quit right after the first presented frame
    bool untilSeen = false;   // quit at the first frame whose cover is below half opacity
    int windowWidth = 1200, windowHeight = 800;  // the window's size at start
    std::optional<int> frames;                   // run that many frames, then quit
    std::string screenshot;    // render the scene to this PNG after the frames, then quit
    std::string recordFolder;  // --autoplay: every `recordEvery`-th frame kept there as PNG
    int recordEvery = 6;
    std::string frameStatsFile;  // --autoplay: the frame times per room, and the memory
    bool fast = false;           // --autoplay: frames not paced at the display's rate
    bool languageGiven = false;  // --language: the device's languages as given
    bool verbose = false;        // the debug log on standard error
    bool help = false;           // print the usage and stop
};

// Parses the command line; on a bad one returns nothing and fills `error`. Without `--seed`
// the driver starts from seed 1 (a run is repeatable); the other modes from a fresh one, so
// chance differs from launch to launch.
std::optional<Options> parseOptions(int argc, char** argv, std::string& error);
const char* usage();

}  // namespace tn
