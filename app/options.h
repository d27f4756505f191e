#pragma once
#include <optional>
#include <string>

#include "platform/host/game_host.h"

namespace tn {

enum class Mode { Windowed, Headless, Drive };

struct Options {
    Mode mode = Mode::Windowed;
    HostOptions host;
    bool render = false;
    bool firstFrame = false;    // quit right after the first presented frame
    std::optional<int> frames;  // run that many frames, then quit
    std::string screenshot;     // render the scene to this PNG after the frames, then quit
};

// Parses the command line; on a bad one returns nothing and fills `error`.
std::optional<Options> parseOptions(int argc, char** argv, std::string& error);
const char* usage();

}  // namespace tn
