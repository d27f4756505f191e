#pragma once
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/headless/game_host.h"

namespace tn {

class Screenshooter;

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

// Writes the last frame as PNG; provided by a build that renders.
class Screenshooter {
public:
    virtual ~Screenshooter() = default;
    // False with a reason when it cannot.
    virtual bool save(const std::string& file, std::string& error) = 0;
};

}  // namespace tn
