#pragma once
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/host/game_host.h"
#include "platform/host/screenshooter.h"

// The driver's commands by name (docs/driver.md), each a function from the command's object
// to what its answer adds.
namespace tn::driver {

// What a command works on.
struct Session {
    GameHost& host;
    Screenshooter* shooter;  // null without --render
    bool quitting = false;
};

using Command = nlohmann::json (*)(Session&, const nlohmann::json&);

const std::map<std::string_view, Command>& commands();

}  // namespace tn::driver
