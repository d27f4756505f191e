#pragma once
#include <yaml-cpp/yaml.h>

#include <stdexcept>
#include <string>

// What is wrong with a content file, and where. The loader turns it into one line
// `file:line:column: what`; a mark with no position (a file that cannot be read) prints the file
// alone.
namespace tn {

struct ContentError : std::runtime_error {
    ContentError(const YAML::Mark& where, const std::string& what)
        : std::runtime_error(what), mark(where) {}
    YAML::Mark mark;  // 0-based, as yaml-cpp gives it
};

[[noreturn]] inline void fail(const YAML::Node& at, const std::string& what) {
    throw ContentError(at.Mark(), what);
}

// `file:line:column: what`, with 1-based line and column.
std::string formatContentError(const std::string& file, const ContentError& e);

}  // namespace tn
