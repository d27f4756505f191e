#pragma once
#include <optional>
#include <string>

#include "platform/headless/game_host.h"

namespace tn {

enum class Mode { Windowed, Headless, Drive };

struct Options {
    Mode mode = Mode::Windowed;
    HostOptions host;
    bool render = false;
    std::optional<int> frames;  // run that many frames, then quit
};

// Parses the command line; on a bad one returns nothing and fills `error`.
std::optional<Options> parseOptions(int argc, char** argv, std::string& error);
const char* usage();

}  // namespace tn
