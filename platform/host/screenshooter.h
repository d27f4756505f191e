#pragma once
#include <string>

namespace tn {

// Writes the host's last frame as PNG; provided by a build that renders.
class Screenshooter {
public:
    virtual ~Screenshooter() = default;
    // False with a reason when it cannot.
    virtual bool save(const std::string& file, std::string& error) = 0;
};

}  // namespace tn
