#pragma once
// Collects the debug-log lines written while it lives, with standard error silenced.
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace tn::test {

class LogCapture {
public:
    LogCapture() {
        Log::setEcho(false);
        id_ = Log::addListener([this](const std::string& line) { lines.push_back(line); });
    }
    ~LogCapture() {
        Log::removeListener(id_);
        Log::setEcho(true);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines;

private:
    int id_ = 0;
};

}  // namespace tn::test
