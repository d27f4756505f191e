#pragma once
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/host/game_host.h"
#include "platform/host/screenshooter.h"

namespace tn {

// The test driver: one JSON command per line in, one JSON answer per line out.
class Driver {
public:
    explicit Driver(GameHost& host, Screenshooter* shooter = nullptr);

    // Reads commands until `quit` or the end of input. Returns the exit status.
    int run(std::istream& in, std::ostream& out);
    // One command line to its answer line (no newline).
    std::string handleLine(const std::string& line);
    bool quitting() const { return quitting_; }

private:
    nlohmann::json handle(const nlohmann::json& cmd);

    GameHost& host_;
    Screenshooter* shooter_;
    bool quitting_ = false;
};

}  // namespace tn
