#pragma once
#include <stdexcept>
#include <string>

#include "engine/content/yaml_node.h"

// What is wrong with a content file, and where. The loader turns it into one line
// `file:line:column: what`; a mark with no position (a file that cannot be read) prints the file
// alone.
namespace tn {

struct ContentError : std::runtime_error {
    ContentError(const yaml::Mark& where, const std::string& what)
        : std::runtime_error(what), mark(where) {}
    yaml::Mark mark;  // 0-based
};

[[noreturn]] inline void fail(const yaml::Node& at, const std::string& what) {
    throw ContentError(at.Mark(), what);
}

// `file:line:column: what`, with 1-based line and column.
std::string formatContentError(const std::string& file, const ContentError& e);

}  // namespace tn
